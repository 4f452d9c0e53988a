// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/action_words.h"

#include <gtest/gtest.h>

#include <vector>

#include "replay/replay.h"

namespace hpm::klas {
namespace {

// The padding is part of a code: " tgr  " and "  tgr " differ only in where the spaces stand, and
// only the second is worded as classic. So "somaf" without its last space is unknown, and an
// unknown code is quoted back as it came, even when empty.
TEST(ActionWords, EachCodeInTheSupervisorsWords) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"   1x ", u"1 x gedrukt"},
        {u"   >9 ", u"tiende keer op dezelfde knop, geweigerd"},
        {u" tgr  ", u"hap te groot, geweigerd"},
        {u"  tgr ", u"hap te groot, geweigerd (klassiek)"},
        {u"  co3 ", u"hap te klein (beperking 3)"},
        {u"  qnh ", u"fout quotiënt"},
        {u"somaf ", u"som klaar, rest goed"},
        {u"somaf", u"onbekende code \"somaf\""},
        {u"", u"onbekende code \"\""},
    };
    for (const auto& [code, words] : cases) {
        EXPECT_EQ(action_words(QStringView(code)), QStringView(words))
            << QString::fromUtf16(code).toStdString();
    }
}

// The lists are compared in order, so which button comes first counts as much as which buttons are
// there.
TEST(ReplayButtons, EachCodeIsReplayedOnTheButtonsThatRecordIt) {
    using B = MachineButton;
    using C = ActionCode;
    // For a tenth press, last_factor is the place of a factor button that moves to the front, with
    // the others following in rising order: 2 gives 100, 1, 10. With -1 nothing moves.
    const struct {
        C code;
        int last_factor;
        std::vector<B> buttons;
    } cases[] = {
        {C::press_1000, -1, {B::fac_1000}},
        {C::tenth_press, -1, {B::fac_1, B::fac_10, B::fac_100}},
        {C::tenth_press, 1, {B::fac_10, B::fac_1, B::fac_100}},
        {C::tenth_press, 2, {B::fac_100, B::fac_1, B::fac_10}},
        // "1000 x" is never refused for a tenth press; its place leaves the order alone.
        {C::tenth_press, 3, {B::fac_1, B::fac_10, B::fac_100}},
        {C::empty_bite, 0, {B::herstel, B::eraf, B::erbij}},
        {C::too_large_refused,
         0,
         {B::eraf, B::erbij, B::fac_1000, B::fac_100, B::fac_10, B::fac_1}},
        {C::too_little_kept, -1, {B::erbij}},
        {C::constraint_4, -1, {B::eraf}},
        {C::could_be_larger, -1, {B::eraf}},
        {C::mend_too_large, -1, {B::herstel}},
        {C::not_finished, -1, {B::somaf}},
        {C::wrong_rest, -1, {B::OK}},
        {C::sum_done, -1, {B::OK}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(replay_buttons(c.code, c.last_factor), c.buttons)
            << static_cast<int>(c.code) << " after " << c.last_factor;
    }
    // The yes or no that goes with a code stands in its table entry, apart from the buttons.
    // Mended and kept must differ here, and a plain bite has no reply at all.
    EXPECT_EQ(action_code_entry(C::too_large_mended).reply, ActionReply::yes);
    EXPECT_EQ(action_code_entry(C::too_large_kept).reply, ActionReply::no);
    EXPECT_EQ(action_code_entry(C::bite_off).reply, ActionReply::none);
}

}  // namespace
}  // namespace hpm::klas
