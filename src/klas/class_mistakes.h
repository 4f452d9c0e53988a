// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <array>
#include <vector>

#include "klas/class_model.h"
#include "klas/class_table.h"
#include "klas/trail.h"

namespace hpm::klas {

// What goes wrong for the whole class: the refused or clumsy moves of the pupils' trails, and
// the sums that went wrong most. The tab "Fouten", the print and --csv zetten show the same.

// How often a kind of move was made, and by how many pupils (each who made it at least once).
struct MoveCount {
    int pupils = 0;
    int times = 0;
    // One pupil's moves of the kind.
    void add_pupil(int moves) {
        times += moves;
        pupils += moves > 0 ? 1 : 0;
    }
};

struct MoveTotals {
    MoveCount ever;
    MoveCount this_week;
};

struct SumTrouble {
    int sum_number = 0;
    int dividend = 0;
    int divisor = 0;
    int count = 0;  // refused or clumsy moves and wrong answers, over every pupil
};

struct ClassMistakes {
    std::array<MoveTotals, move_kinds> moves{};
    std::vector<SumTrouble> worst_sums;  // at most ten, most first
};

// "This week" is Monday to Sunday of now's week; a sum counts in it when the session it was
// made in started then (a sum that does not pair with its log counts in all weeks only).
ClassMistakes class_mistakes(const ClassModel& model, const QDateTime& now);

// The moves that occurred: Zet, Leerlingen, Keer, Leerlingen deze week, Keer deze week.
TextTable class_moves_table(const ClassMistakes& mistakes);
// Som, Deeltal : deler, Keer fout.
TextTable worst_sums_table(const ClassMistakes& mistakes);

// --csv zetten: Zet; Leerlingen; Keer; Deze week (the times this week), every kind of move.
QByteArray moves_csv(const ClassModel& model, const QDateTime& now);

}  // namespace hpm::klas
