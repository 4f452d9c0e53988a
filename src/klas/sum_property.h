// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace hpm::klas {

// What every sum of a set may be asked to have, beside the digit ranges.
enum class SumProperty {
    none,
    two_digit_divisor,        // a divisor of 10 to 99
    three_non_zero_digits,    // a quotient with at least three digits that are not 0
    tens_or_hundreds_5_to_9,  // a quotient whose tens or hundreds digit is 5 to 9
    units_not_0,              // a quotient whose units digit is not 0
    zero_between_non_zero,    // a quotient with a 0 digit between two digits that are not
    rest_not_0,               // a rest that is not 0
};

bool has_property(SumProperty property, int32_t dividend, int32_t divisor);

}  // namespace hpm::klas
