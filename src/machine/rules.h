// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "core/session.h"

namespace hpm {

// The rules of a sum under the settings: which checks run, how the bites are shown, what the
// sum asks at the least. The checks, the worksheet, the set-up and the demo ask here, and so
// will anything else that judges a sum.

// The value of one press of each factor button: units, tens, hundreds, thousands.
inline constexpr std::array<int64_t, 4> powers_of_ten{1, 10, 100, 1000};

// How the machine reads its flags: any non-zero value is on. div_buttons is never normalised and
// may hold 1; read this way every combination of settings runs exactly one of the two bite checks.
bool classic_algorithm_on(const Settings& st);
bool div_buttons_on(const Settings& st);

// The classic algorithm with one factor button per bite: the rest display, the bar and the
// worksheet shorten bites with dots, and the classic check replaces the bite-size check.
bool classic_view(const Settings& st);

// The constraint rules apply to the current sum.
bool constraints_apply(const Session& s);
// The set-up rule that disables "Hap erbij" for the current sum.
bool erbij_disabled_at_set_up(const Session& s);

// The place (0 units .. 3 thousands) of the leading digit of rest / divisor; 0 for a divisor of 0.
int leading_place(int64_t rest, int32_t divisor);

// The fewest bites the sum can be done in, from the count of each place in its quotient: one
// per place that occurs, or one in all when any bite may be built at once.
int16_t minimum_bites(const std::array<int32_t, 4>& place_counts, const Settings& st);

// The largest bite the classic algorithm expects at the place: the rest's quotient cut to
// that place (0 for a divisor of 0).
int64_t classic_bite_limit(int64_t rest, int32_t divisor, int place);

// The score of a sum done in step_count bites: its fewest bites as a percentage of them (100 for
// no bites at all).
int sum_efficiency_of(int min_bites, int step_count);

// How hard the sum counts for the time norm and the difficulty total: its fewest bites (or the
// size of its quotient when any bite may be built at once) and the size of its divisor.
int difficulty_of(const SumRecord& sum, const Settings& st);

}  // namespace hpm
