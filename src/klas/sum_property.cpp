// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/sum_property.h"

#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace hpm::klas {

bool has_property(SumProperty property, int32_t dividend, int32_t divisor) {
    // Tested before the division, so a zero divisor answers false for every property, none
    // included.
    if (divisor <= 0 || dividend < 0)
        return false;
    const int32_t quotient = dividend / divisor;
    // The quotient's digits, units first.
    std::vector<int> digits;
    // 4235 : 7 = 605 gives 5, 0, 6, so index 1 is the tens and 2 the hundreds. A quotient of 0
    // gives no digits at all, hence the size checks below.
    for (int32_t q = quotient; q > 0; q /= 10) digits.push_back(q % 10);
    switch (property) {
        case SumProperty::none:
            return true;
        case SumProperty::two_digit_divisor:
            return divisor >= 10 && divisor <= 99;
        case SumProperty::three_non_zero_digits:
            return std::count_if(digits.begin(), digits.end(), [](int d) { return d != 0; }) >= 3;
        case SumProperty::tens_or_hundreds_5_to_9:
            return (digits.size() > 1 && digits[1] >= 5) || (digits.size() > 2 && digits[2] >= 5);
        case SumProperty::units_not_0:
            return !digits.empty() && digits[0] != 0;
        // The top digit is never 0, so only a digit below the 0 needs looking for: 605 has the
        // property, 600 and 650 do not. The loop leaves out the units and the top digit.
        case SumProperty::zero_between_non_zero:
            // The lowest and highest digits that are not 0 enclose a 0.
            for (size_t i = 1; i + 1 < digits.size(); ++i)
                if (digits[i] == 0 &&
                    std::any_of(digits.begin(), digits.begin() + static_cast<qsizetype>(i),
                                [](int d) { return d != 0; }))
                    return true;
            return false;
        case SumProperty::rest_not_0:
            return dividend % divisor != 0;
    }
    // Reached only by a value outside the enum.
    return false;
}

}  // namespace hpm::klas
