// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/workshop_leave.h"

#include <gtest/gtest.h>

#include "support/fake_ports.h"

namespace hpm::klas {
namespace {

// "Wijzigingen opslaan?": Ja saves (and stays when the save does not succeed), Nee drops,
// Annuleren stays; nothing edited asks nothing.
TEST(WorkshopLeave, AsksBeforeEditsAreLost) {
    const struct {
        bool edited;
        std::optional<Reply> reply;  // none: no question
        bool saved;
        bool leaves;
        int saves, drops;
    } cases[] = {
        {false, std::nullopt, true, true, 0, 0},     {true, Reply::ja, true, true, 1, 0},
        {true, Reply::ja, false, false, 1, 0},       {true, Reply::nee, true, true, 0, 1},
        {true, Reply::annuleren, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        testing::FakeDialogs dialogs;
        if (c.reply)
            dialogs.replies.push_back(*c.reply);
        int saves = 0;
        int drops = 0;
        const bool leaves = may_leave(
            dialogs, c.edited,
            [&] {
                ++saves;
                return c.saved;
            },
            [&] { ++drops; });
        EXPECT_EQ(leaves, c.leaves);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(drops, c.drops);
        EXPECT_EQ(dialogs.texts(),
                  c.reply ? QStringList{QStringLiteral("Wijzigingen opslaan?")} : QStringList{});
    }
}

}  // namespace
}  // namespace hpm::klas
