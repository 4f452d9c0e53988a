// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/action_codes.h"

#include <gtest/gtest.h>

#include "machine/trail.h"

namespace hpm {
namespace {

TEST(ActionCodes, TheTrailHoldsEachCodeAsItsRowSpellsItAndReadsItBack) {
    Session s;
    QString trail;
    // Runs over the whole table in one session, so the trail must also keep the codes in the order
    // they were recorded.
    for (const ActionCodeEntry& e : action_code_table) {
        const QString code =
            QString::fromUtf16(e.code.data(), static_cast<qsizetype>(e.code.size()));
        record_action(s, e.id);
        trail += code;
        EXPECT_EQ(action_code_named(code), e.id) << code.toStdString();
    }
    EXPECT_EQ(s.machine.code_trail, trail);
    // Each recorded action adds exactly six characters to the time trail, whatever its code.
    EXPECT_EQ(s.machine.time_trail.size(), 6 * qsizetype{action_code_table.size()});
}

TEST(ActionCodes, CharactersTheMachineNeverWritesAreNoCode) {
    // Near misses: the lookup compares the whole text, so missing blanks or one different
    // character give no value.
    for (const char* text : {"", "somaf", " somaf", "  1x  ", "  CO1 ", "her_3 ", "   1x  "})
        EXPECT_FALSE(action_code_named(QString::fromLatin1(text)).has_value()) << text;
}

}  // namespace
}  // namespace hpm
