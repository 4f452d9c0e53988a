// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace hpm::klas {

// The twenty counters of a step row, in the row's order.
inline constexpr int step_row_counts = 20;
// The refused or clumsy moves are the counters from the first "Herstel" on; the six before
// them are the presses and bites every sum needs.
inline constexpr int first_move_count = 6;
inline constexpr int move_kinds = step_row_counts - first_move_count;

// Dutch names of the refused or clumsy moves, in the step row's order.
const std::array<QString, move_kinds>& move_kind_labels();

using MoveCounts = std::array<int, move_kinds>;

// One completed sum of the action trail: its header line and what its step rows count.
struct TrailSum {
    QString key_field;  // the key as the header writes it, trailing blanks removed
    // The settings the sum was worked with, as the header records them.
    int constraints = 0;
    int quotient_weergave = 0;
    int somweergave = 0;
    int klassiek_algoritme = 0;
    int tijdslimiet = 0;
    int aanvang_beperkingen = 0;
    int div_buttons = 0;
    int vermenigvuldigbalk = 0;
    int sum_number = 0;
    int dividend = 0;
    int divisor = 0;
    int min_bites = 0;
    int steps = 0;
    int wrong_quotients = 0;
    int wrong_rests = 0;
    int seconds = 0;
    int rows_read = 0;  // step rows that followed the header
    // Counted from rows 1..steps and, when steps is below 15, row steps+1 once: the moves
    // after the last step are still pending and every filler row repeats them.
    MoveCounts moves{};
};

// A line the trail reader skipped, and why; worded by trail_fault_text.
enum class TrailFaultKind {
    unreadable,        // torn off, or neither a header nor a step row
    step_without_sum,  // a step row before any header
};
struct TrailFault {
    TrailFaultKind kind = TrailFaultKind::unreadable;
    int line = 0;  // from 1
    bool operator==(const TrailFault&) const = default;
};
// In Dutch, as the supervisor reads it beside the pupil's name.
QString trail_fault_text(const TrailFault& fault);

struct Trail {
    std::vector<TrailSum> sums;
    int skipped_lines = 0;
    std::vector<TrailFault> faults;  // the first few skipped lines
};

// The action trail from the bytes of a pupil's .dat file. A line that is neither a whole
// header nor a whole step row is skipped; everything around it counts.
Trail parse_trail(QByteArrayView bytes);

}  // namespace hpm::klas
