// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include <gtest/gtest.h>

#include "support/fake_ports.h"
#include "support/quiet_ports.h"

namespace hpm {
namespace {

// The wiring finds each window of the table under its own id, and its model carries the name
// the views and the scenarios know it by.
TEST(Program, EveryWindowOfTheTableIsItsOwn) {
    Session s;
    testing::FakeClock clock;
    testing::FakeDialogs dialogs;
    testing::FakePacer pacer(clock);
    testing::QuietHost host;
    Program program(s, clock, dialogs, pacer, host);
    for (const WindowInfo& w : window_table) {
        EXPECT_EQ(program.model(w.id).name, QLatin1String(w.name));
        EXPECT_EQ(&program.window(w.id).model(), &program.model(w.id));
        EXPECT_EQ(find_window(QLatin1String(w.name)), &w);
    }
    EXPECT_EQ(find_window(QStringLiteral("Hpm1")), nullptr);
}

}  // namespace
}  // namespace hpm
