// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/rules.h"

#include <algorithm>

#include "core/saturate.h"
#include "core/text_layout.h"

namespace hpm {

namespace {

// One less than the number of digits, stopping at 3: 45 gives 1 and 12345 still gives 3. Zero and
// negative divisors give 0.
int divisor_size(int32_t divisor) {
    if (divisor >= 1000)
        return 3;
    if (divisor >= 100)
        return 2;
    if (divisor >= 10)
        return 1;
    return 0;
}

int quotient_size(int32_t dividend, int32_t divisor) {
    // Invalid sums never reach the answer phase; a zero divisor is only guarded against.
    if (divisor == 0)
        return 0;
    // The division keeps its fraction and the steps go up to 4, one further than divisor_size: 864
    // / 12 = 72 gives 1, and 120000 / 12 = 10000 gives 4.
    const float r = static_cast<float>(dividend) / static_cast<float>(divisor);
    if (r >= 1e4f)
        return 4;
    if (r >= 1000)
        return 3;
    if (r >= 100)
        return 2;
    if (r >= 10)
        return 1;
    return 0;
}

}  // namespace

bool classic_algorithm_on(const Settings& st) {
    return st.klassiek_algoritme != 0;
}

bool div_buttons_on(const Settings& st) {
    return st.div_buttons != 0;
}

bool classic_view(const Settings& st) {
    return classic_algorithm_on(st) && !div_buttons_on(st);
}

bool constraints_apply(const Session& s) {
    const Settings& st = s.settings;
    // The comparison is strict: with aanvang_beperkingen at 5, sum 6 is the first one under the
    // constraints.
    return !classic_algorithm_on(st) && st.constraints >= 1 && st.constraints <= 3 &&
           s.sum_index > st.aanvang_beperkingen;
}

bool erbij_disabled_at_set_up(const Session& s) {
    return s.demo_mode != 1 && (classic_view(s.settings) || constraints_apply(s));
}

int leading_place(int64_t rest, int32_t divisor) {
    if (divisor == 0)
        return 0;
    const double q = static_cast<double>(rest) / static_cast<double>(divisor);
    if (q >= 1000)
        return 3;
    if (q >= 100)
        return 2;
    if (q >= 10)
        return 1;
    return 0;
}

int16_t minimum_bites(const std::array<int32_t, 4>& place_counts, const Settings& st) {
    if (div_buttons_on(st))
        return 1;
    // Counts the places in use, not the presses: a quotient of 203 has counts 3, 0, 2, 0 and needs
    // two bites. A quotient of 0 needs none.
    return static_cast<int16_t>(
        std::count_if(place_counts.begin(), place_counts.end(), [](int32_t c) { return c >= 1; }));
}

int64_t classic_bite_limit(int64_t rest, int32_t divisor, int place) {
    const int64_t unit = powers_of_ten[static_cast<size_t>(std::clamp(place, 0, 3))];
    // Both divisions drop their remainder: rest 1000, divisor 7 and place 1 give 142, then 14
    // tens, so 140. A place above the quotient's leading digit gives 0.
    return divisor == 0 ? 0 : (rest / divisor) / unit * unit;
}

int sum_efficiency_of(int min_bites, int step_count) {
    if (step_count < 1)
        return 100;
    // Both counts become doubles before dividing, so 3 bites at the least in 4 steps give 75
    // rather than 0.
    const int64_t e =
        round_half_even(static_cast<double>(min_bites) / static_cast<double>(step_count) * 100.0);
    return saturate<int16_t>(e);
}

int difficulty_of(const SumRecord& sum, const Settings& st) {
    // min_bites must already be filled in by decompose_quotient. For 864 : 12 this gives 2 + 1 + 1
    // = 4. With div_buttons on min_bites is always 1 and says nothing about the sum, so the
    // quotient's size takes its place: 1 + 1 + 2 = 4.
    if (!div_buttons_on(st))
        return sum.min_bites + divisor_size(sum.divisor) + 1;
    return quotient_size(sum.dividend, sum.divisor) + divisor_size(sum.divisor) + 2;
}

}  // namespace hpm
