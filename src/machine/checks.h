// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "machine.h"
#include "machine/action_codes.h"

namespace hpm {

// What each check found. The values keep the numbers the checks returned before they had
// names, as the test tables state them; nothing computes with them.
enum class EmptyBiteCheck { refused = 1, has_bite = 2 };
EmptyBiteCheck check_empty_bite(Machine& m);

enum class BiteButton { eraf, erbij };
enum class BiteSizeCheck {
    fits = 0,
    too_large_undone = 1,  // eraf: the pupil took the "herstellen" offer; the bite is gone
    too_large_kept = 2,    // eraf: kept against the advice; "Hap eraf" is disabled
    too_small_undone = 3,  // erbij: the rest would go below zero, the bite is undone
    too_small_kept = 4,    // erbij: kept against the advice
    too_much_on = 5,       // erbij: the rest would pass the dividend; refused
    far_too_large = 6,     // eraf: a million or more beyond the rest; refused
};
BiteSizeCheck check_bite_size(Machine& m, BiteButton button);
// True when the check took the bite away, so the step goes no further.
bool bite_discarded(BiteSizeCheck result);

enum class ClassicCheck { fits = 0, could_be_bigger = 1, too_large = 2 };
ClassicCheck check_classic_bite(Machine& m);

// The rules are numbered from the mildest; the first of the strongest that applies refuses.
enum class ConstraintCheck { met = 0, rule_1 = 1, rule_2 = 2, rule_3 = 3, rule_4 = 4 };
ConstraintCheck check_constraints(Machine& m);

void refuse_tenth_press(Machine& m, int place);

enum class SumFinishedCheck { finished = 0, not_yet = 1 };
SumFinishedCheck check_sum_finished(Machine& m);

enum class AnswerCheck { right = 1, wrong = 0, empty = -1 };
AnswerCheck check_quotient_answer(Machine& m);
AnswerCheck check_rest_answer(Machine& m);

// A bite of `multiplier` x divisor, and the quotient it gives taken off or put back, stay within
// 32 bits (and so does the rest they leave).
bool bite_in_range(const Session& s, int64_t multiplier);
// Refuses the bite being built as too large, as a bite far beyond the rest is refused.
void refuse_out_of_range(Machine& m);
// Raises a counter by one; it stops at the top instead of wrapping.
void count_one(int& counter);
// Raises a counter that the sum and the step both keep.
void count_both(MachineState& st, int BiteCounts::*counter);

void discard_bite(Machine& m);
void close_refused_step(Machine& m, ActionCode code);

}  // namespace hpm
