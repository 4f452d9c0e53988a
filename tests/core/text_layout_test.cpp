// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hpm {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in;
        int64_t out;
    };
    // The last input is exact: doubles of this size are closer together than a half, so it is a
    // true tie and goes down to the even 1e15.
    const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2}, {-0.5, 0},
                          {-1.5, -2}, {-2.5, -2}, {2.4, 2}, {2.6, 3},
                          {-2.6, -3}, {0.0, 0},   {7.0, 7}, {1e15 + 0.5, 1000000000000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(round_half_even(c.in), c.out) << c.in;
    }
}

// Converting a double that does not fit to an integer is undefined in C++, so such values have to
// be caught before the cast.
TEST(RoundHalfEven, ClampsWhatDoesNotFitAndReadsNanAsZero) {
    EXPECT_EQ(round_half_even(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(round_half_even(-1e300), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(round_half_even(std::numeric_limits<double>::infinity()),
              std::numeric_limits<int64_t>::max());
    EXPECT_EQ(round_half_even(std::nan("")), 0);
}

// The width is a minimum and the sign counts towards it: "-42" in 5 gets two spaces. A width of
// zero or less adds nothing.
TEST(Alignment, PadsToTheWidthAndNeverCuts) {
    EXPECT_EQ(right_aligned(42, 5), QStringLiteral("   42"));
    EXPECT_EQ(right_aligned(-42, 5), QStringLiteral("  -42"));
    EXPECT_EQ(left_aligned(42, 5), QStringLiteral("42   "));
    EXPECT_EQ(right_aligned(1234567, 3), QStringLiteral("1234567"));
    EXPECT_EQ(left_aligned(QStringLiteral("abcdef"), 2), QStringLiteral("abcdef"));
    EXPECT_EQ(right_aligned(QStringLiteral("x"), 0), QStringLiteral("x"));
    EXPECT_EQ(right_aligned(QStringLiteral("x"), -3), QStringLiteral("x"));
}

// Rounding comes first, with halves to even: 12.5 gives 0012 and 13.5 gives 0014. The sign is not
// one of the four digits.
TEST(ZeroPadded4, FourDigitsAtLeastWithTheSignInFront) {
    EXPECT_EQ(zero_padded4(12), QStringLiteral("0012"));
    EXPECT_EQ(zero_padded4(0), QStringLiteral("0000"));
    EXPECT_EQ(zero_padded4(12.5), QStringLiteral("0012"));
    EXPECT_EQ(zero_padded4(13.5), QStringLiteral("0014"));
    EXPECT_EQ(zero_padded4(-3), QStringLiteral("-0003"));
    EXPECT_EQ(zero_padded4(123456), QStringLiteral("123456"));
    // The clamped minimum has no positive counterpart in int64_t, so its digits cannot come from
    // plainly negating it.
    EXPECT_EQ(zero_padded4(-1e300), QStringLiteral("-9223372036854775808"));
}

}  // namespace
}  // namespace hpm
