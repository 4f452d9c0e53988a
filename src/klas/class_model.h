// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "klas/pupil_record.h"

namespace hpm::klas {

// The problem set the trainer would load for a pupil: init.ini's sommenbestand.
struct ProblemSet {
    QString file_name;
    bool found = false;
    int sum_count = 0;
    // The numbers of the sums the trainer works, in order: those its skip rule lets through.
    std::vector<int> valid_sums;
};

ProblemSet read_class_problem_set(const QString& folder);

// One row of the class overview, worked out from the pupil's files.
struct PupilSummary {
    int valid_done = 0;            // valid sums before volgende_som
    int valid_total = 0;           // valid sums of the problem set
    bool own_problem_set = false;  // the pupil's sommenbestand is not the class's
    int completed = 0;             // somcnteff - 1, never below 0
    int sessions = 0;
    QString last_session;  // the text after "sessie gestart op: " of the last whole session
    int wrong_answers = 0;
    int steps = 0;
    int min_bites = 0;
    std::optional<int> mean_seconds_tenths;  // mean sum duration in tenths of a second
    bool long_ago = false;                   // the log has not changed for more than two weeks
    bool scores_falling = false;  // accscore or eff1score below each of the two sessions before
    // The computer a session of the pupil runs on right now, and the sum it is at, from the
    // pupil's lock ("LOKAAL-07, som 5 (3 gemaakt)"); empty when nobody works at the pupil.
    // Filled in by load_class, which reads the folder.
    QString working_now;
};

struct Pupil {
    PupilRecord record;
    PupilSummary summary;
};

struct ClassModel {
    QString folder;
    ProblemSet problem_set;
    std::vector<Pupil> pupils;  // in the order of pupil_order
};

// The pupils' keys: every KEY.ini of the folder except init.ini, in name order. Whether a file
// is a pupil's is decided when it is read (hele_naam).
QStringList candidate_keys(const QString& folder);

PupilSummary summarise(const PupilRecord& pupil, const ProblemSet& set, const QDateTime& now);

// Reads the class in parallel. progress(done, total) is called from the reading threads.
ClassModel load_class(const QString& folder, const QDateTime& now,
                      const std::function<void(int, int)>& progress = {});

// Names in Dutch order, then keys.
void sort_pupils(std::vector<Pupil>& pupils);

// Seconds as hours and minutes: "1 u 05 min".
QString hours_minutes(int64_t seconds);
// Tenths as a number with one decimal and a decimal comma: 125 -> "12,5".
QString tenths_text(int tenths);

// What the class's files look like now (names, sizes, times of every .ini, .log and .dat, and
// of the problem set; the names and contents of the pupils' locks, so a session that starts,
// moves on to another sum or ends shows under "Nu bezig"): a change means reading again. A
// lock's time, which its session renews every minute, and other files do not count.
QString folder_signature(const QString& folder, const QString& problem_set_file = {});

}  // namespace hpm::klas
