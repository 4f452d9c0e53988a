// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

#include "machine/action_codes.h"

namespace hpm::klas {

// A completed sum's block as the session log holds it (the lines sum_lines() gives: the
// heading, a group of lines for every accepted bite, then the trails of the answer phase),
// taken apart into the actions it records.

// One recorded action.
struct LoggedAction {
    int seconds = 0;  // the time item
    QString code;     // six characters, blanks included
    int line = 0;     // the line of the sum's block that holds the code, 0 for the heading
    ActionCode action = ActionCode::press_1;
};

// Why a block is not one the trainer writes.
enum class SumFaultKind {
    no_lines,
    heading_unreadable,
    no_codes,
    bite_incomplete,
    bite_times_unreadable,
    bite_codes_unreadable,
    bite_counts_differ,  // a bite's times and codes
    unexpected_code,
    answers_unreadable,
    answer_times_unreadable,
    answer_codes_unreadable,
    answer_counts_differ,
    not_closed,
};
struct SumFault {
    SumFaultKind kind = SumFaultKind::no_lines;
    int line = 0;  // in the block, 0-based
    QString code;  // the code it names, for unexpected_code
};
// In Dutch, as the replay gives it for the sum.
QString sum_fault_text(const SumFault& fault);

struct LoggedSum {
    QString heading;
    bool colon_style = true;
    int dividend = 0;
    int divisor = 0;
    std::vector<LoggedAction> actions;  // none when the block has a fault
    struct Lines {
        int first = 0;
        int count = 0;
    };
    std::vector<Lines> bites;  // the lines each accepted bite added, in order
    Lines answers;             // the two trail lines after the last bite
    std::optional<SumFault> fault;
};

// Whether the block ends with the answer phase's closing "somaf ", as a completed sum's does;
// the replay reads the machine's block of a sum still in progress without it.
enum class SumEnd { closed, open };

LoggedSum read_logged_sum(const QStringList& lines, SumEnd end = SumEnd::closed);

// The groups of lines that are not empty, from the line `from` on, as a blank line parts them:
// a bite's worksheet lines, or the answer phase's trails.
std::vector<LoggedSum::Lines> line_groups(const QStringList& lines, int from);

// The pieces of the block's shape that the replay reads the machine's own trails with, as it
// goes: trail lines after a bite's first line, and the answer-phase trails, stand after this
// many blanks; a code is this wide.
inline constexpr int trail_indent = 34;
inline constexpr int code_width = 6;

// Whether the code ends an accepted bite ("Hap eraf", "Hap erbij").
bool is_bite_end(ActionCode code);

// The time items of a trail ("12s 3s "), appended to out; false when the text is not one.
bool read_time_items(QStringView text, std::vector<int>& out);

// Reads the group lines[first, first + count) that an accepted bite added: its times and codes,
// the last of which ends the bite, appended to out. `base` is the line of the block lines[0]
// stands at; `first_bite` tells the sum's first bite, with its wider gap before the codes.
std::optional<SumFault> read_logged_bite(const QStringList& lines, int first, int count, int base,
                                         bool first_bite, std::vector<LoggedAction>& out);

}  // namespace hpm::klas
