#pragma once

#include "machine.h"

namespace hpm {

// Appends the time item of action_seconds to time_trail and the six-character code to
// code_trail.
void record_action(Session& s, const QString& code);
// The time item: action seconds rounded (halves to even), "0000" pattern, then "s ".
QString time_item(double seconds);

int check_empty_bite(Machine& m);  // 1 refused, 2 a bite exists
enum class BiteButton { eraf, erbij };
int check_bite_size(Machine& m, BiteButton button);  // 0, 1, 2, 6 (eraf); 0, 3, 4, 5 (erbij)
int check_classic_bite(Machine& m);                  // 0, 1, 2
int check_constraints(Machine& m);                   // 0, 1..4
void refuse_tenth_press(Machine& m, int place);
int check_sum_finished(Machine& m);     // 0 finished, 1 refused
int check_quotient_answer(Machine& m);  // 1 right, 0 wrong, -1 empty
int check_rest_answer(Machine& m);      // 1 right, 0 wrong, -1 empty

// A bite of `multiplier` x divisor, and the quotient it gives taken off or put back, stay within
// 32 bits (and so does the rest they leave).
bool bite_in_range(const Session& s, int64_t multiplier);
// Refuses the bite being built as too large, as a bite far beyond the rest is refused.
void refuse_out_of_range(Machine& m);
// Raises a counter by one; it stops at the top instead of wrapping.
void count_one(int& counter);

void discard_bite(Machine& m);
void close_refused_step(Machine& m, const QString& code);
// Merges the two trails with the last three worksheet lines into sum_trail_text.
void flush_trails(Machine& m);

}  // namespace hpm
