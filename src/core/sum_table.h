// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <functional>
#include <vector>

#include "ports.h"
#include "session.h"

namespace hpm {

// The largest number of sums a problem set may hold; further lines are not read.
inline constexpr int max_sum_lines = 32767;

// What a problem set holds, line by line: line n is sum n. A line that is not two whole
// numbers in the 32-bit range, separated by a comma, a semicolon or blanks, becomes a record
// with the reason (LineFault); blank lines after the last sum are not counted, lines past
// max_sum_lines are not read. A file of which more than half of the first 100 lines are no
// sum, or that holds binary data there, is no problem set: it gives no records.
struct SumSet {
    std::vector<SumRecord> records;
    bool too_many_lines = false;  // lines past max_sum_lines were left out
    bool not_a_problem_set = false;
};
SumSet read_sum_set(QByteArrayView bytes);

// The reason, in Dutch, for the supervisor ("geen getal", "lege regel" ...); empty for a sum.
QString line_fault_text(LineFault fault);

enum class SumSetLoad { loaded, not_a_problem_set };

// Reads the problem set at s.problem_set_path into s.sum_table and sets s.sum_count, and
// s.maxsomeff when it is 0. Lines past max_sum_lines are left out, with a message. A file that
// cannot be read loads no sums, with a message. A file that is no problem set loads no sums
// either, with the message that says so; the program then ends without a further word.
SumSetLoad load_sum_table(Session& s, Dialogs& dialogs);
// The same for a set already read (read_sum_set): it becomes the session's, with the same
// messages; s.problem_set_path names it in them.
SumSetLoad take_sum_set(Session& s, Dialogs& dialogs, SumSet set);

// From s.sum_index on, skips the sums that fail the validity rule (passes A, B and C), each
// with its message, and unreadable lines, one message for each run of them; every skipped line
// lowers s.maxsomeff unless lower_maxsomeff is false (the demo). When the passes end on a sum
// that no bite can finish, they run again from there. On return s.sum_index names a sum that
// passed or is greater than s.sum_count.
// A watcher, when given, is told of every sum skipped, one call per sum, with its number and
// the first line of its message, so a checker can follow the walk without the message boxes.
using SkipWatcher = std::function<void(int sum_index, const QString& first_line)>;
void advance_to_valid_sum(Session& s, Dialogs& dialogs, bool lower_maxsomeff = true,
                          const SkipWatcher& watcher = {});

}  // namespace hpm
