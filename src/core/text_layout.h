// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace hpm {

// Layout helpers for the worksheet, the trail and the log. A text longer than its field is
// written whole, never cut.

// Rounds to the nearest whole number, halves to the even neighbour (0.5 -> 0, 1.5 -> 2).
// Values beyond the 64-bit range are clamped.
int64_t round_half_even(double value);

// The plain decimal text of value, right-aligned (blanks on the left) in width characters.
QString right_aligned(int64_t value, int width);
QString right_aligned(const QString& text, int width);
// Left-aligned (blanks on the right) in width characters.
QString left_aligned(int64_t value, int width);
QString left_aligned(const QString& text, int width);
// value rounded (halves to even) and written with at least four digits, zero-padded ("0012").
// A negative value is written with its minus sign in front of the four digits ("-0003").
QString zero_padded4(double value);

}  // namespace hpm
