// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/session_control.h"

#include <gtest/gtest.h>

namespace hpm {
namespace {

// Checks how the level and the two marks in the session follow from the pupil's settings,
// including values outside the normal flags and results that do not fit in 16 bits.
TEST(SessionControl, LevelFromConstraintsClassicAndFactorButtons) {
    const struct {
        // The rows fit these rules: c when d is -1, 5 when k is -1 and d is 0, and otherwise c + 1
        // + d - 4 x k. So 2, -1, 1 gives 2 + 1 + 1 + 4 = 8, and 0, 1, 0 gives 1 - 4 = -3.
        int c, k, d, level;
    } cases[] = {
        // The normal flags: c + 1, c, 5, c.
        {0, 0, 0, 1},
        {3, 0, 0, 4},
        {2, 0, 0, 3},
        {0, 0, -1, 0},
        {3, 0, -1, 3},
        {2, -1, 0, 5},
        {0, -1, 0, 5},
        {3, -1, 0, 5},
        {2, -1, -1, 2},
        {0, -1, -1, 0},
        // Values a pupil file can hold unnormalised.
        {0, 0, 1, 2},
        {2, -1, 1, 8},
        {5, 0, 0, 6},
        {0, 1, 0, -3},
        {0, 2, -1, 0},
        // 4 x k leaves 16 bits; the level saturates at the ends of the range.
        {0, -32768, 1, 32767},
        {0, 32767, 0, -32768},
        {32767, 0, 0, 32767},
        {32767, -1, 0, 5},
        {-32768, 0, -32768, -32768},
        {0, -32768, 0, 32767},
    };
    for (const auto& c : cases) {
        Settings st;
        st.constraints = static_cast<int16_t>(c.c);
        st.klassiek_algoritme = static_cast<int16_t>(c.k);
        st.div_buttons = static_cast<int16_t>(c.d);
        EXPECT_EQ(compute_level(st), c.level) << c.c << " " << c.k << " " << c.d;
    }
}

TEST(SessionControl, MarksOnlyForMinusOne) {
    const struct {
        // A plus stands for exactly -1; other values, such as 1 and 2, give a minus.
        int quotient, bar;
        const char* marks;
    } cases[] = {{-1, -1, "++"}, {0, -1, "-+"}, {-1, 0, "+-"}, {1, 2, "--"}};
    for (const auto& c : cases) {
        Session s;
        s.settings.quotient_weergave = static_cast<int16_t>(c.quotient);
        s.settings.vermenigvuldigbalk = static_cast<int16_t>(c.bar);
        s.settings.constraints = 2;
        set_level_and_marks(s);
        // Constraints of 2 give level 3, as in the table above, whatever the two mark settings
        // are.
        EXPECT_EQ(s.level, 3);
        EXPECT_EQ(s.quotient_mark + s.bar_mark, QString::fromLatin1(c.marks));
    }
}

}  // namespace
}  // namespace hpm
