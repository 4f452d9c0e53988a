#pragma once

#include <QByteArrayView>
#include <vector>

#include "ports.h"
#include "session.h"

namespace hpm {

// The largest number of sums a problem set may hold; further lines are not read.
inline constexpr int max_sum_lines = 32767;

// Reads the problem set at s.problem_set_path into s.sum_table and sets s.sum_count, and
// s.maxsomeff when it is 0. Line n is sum n. A line that is not two whole numbers in the
// 32-bit range becomes a bad_line record; empty lines after the last sum are not counted.
// Lines past max_sum_lines are left out, with a message. A file that cannot be read loads
// no sums, with a message.
void load_sum_table(Session& s, Dialogs& dialogs);

// The same rules on the bytes of a problem set, for whoever checks a set without loading it.
struct SumTableRead {
    std::vector<SumRecord> records;  // line n is records[n - 1]
    bool too_many_lines = false;     // lines past max_sum_lines were left out
};
SumTableRead parse_sum_table(QByteArrayView bytes);
// Makes a read problem set the session's, as loading the file does.
void install_sum_table(Session& s, Dialogs& dialogs, SumTableRead read);

// From s.sum_index on, skips the sums that fail the validity rule (passes A, B and C), each
// with its message; every skip lowers s.maxsomeff unless lower_maxsomeff is false (the demo).
// On return s.sum_index names a sum that passed or is greater than s.sum_count.
void advance_to_valid_sum(Session& s, Dialogs& dialogs, bool lower_maxsomeff = true);

}  // namespace hpm
