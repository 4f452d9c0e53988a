// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/session.h"
#include "machine/machine_window.h"

namespace hpm {

// What a pupil who cannot see the screen is told of the machine window. The screen shows the
// sum, the bite and the rest in columns and boxes; a screen reader reads a control only when it
// gets the keyboard, so the machine's state is told in short sentences as it changes.

// The facts those sentences are made of, taken after every event.
struct SpokenState {
    bool sum_shown = false;  // a sum stands on the board
    int sum_index = 0;
    double sum_start_time = 0;  // two set-ups of the same sum are two sums
    int64_t dividend = 0;
    int64_t divisor = 0;
    int64_t bite_multiplier = 0;
    int64_t rest = 0;
    int bites_off = 0;
    int bites_on = 0;
    QString prompt;               // the message line, when it asks or answers
    QString scores;               // the four scores, when they show
    QString answer;               // the demo's answer in the place of the time score
    bool answering = false;       // the answer box is out
    double last_action_time = 0;  // moves with every button the machine handles
};

SpokenState spoken_state(const Session& s, const MachineWindow& w);

// The sentences for what changed from `before` to `now`, in the order they are to be said.
QStringList spoken_changes(const SpokenState& before, const SpokenState& now);

// A line of the worksheet as it is read: its meaning, not its columns ("eraf 120, over 37,
// 30 keer"). `row` counts from 0.
QString worksheet_row_text(const QStringList& rows, int row);

// The heading of the sum as it is read ("157 gedeeld door 4, quotiënt 39").
QString sum_heading_text(const QString& heading);

}  // namespace hpm
