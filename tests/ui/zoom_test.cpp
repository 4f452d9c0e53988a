// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/zoom.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "ui/twips.h"
#include "ui_support.h"

namespace hpm {
namespace {

using testing::QtWorld;
using testing::sign_in;

TEST(Zoom, StepsStayWithinTheRange) {
    const struct {
        int from;
        int in;
        int out;
    } cases[] = {{100, 125, 100}, {125, 150, 100}, {160, 175, 150}, {150, 175, 125},
                 {240, 250, 225}, {250, 250, 225}, {40, 125, 100},  {900, 250, 225}};
    for (const auto& c : cases) {
        EXPECT_EQ(zoom_in(c.from), c.in) << c.from;
        EXPECT_EQ(zoom_out(c.from), c.out) << c.from;
    }
    EXPECT_EQ(clamp_zoom(99), 100);
    EXPECT_EQ(clamp_zoom(251), 250);
}

TEST(Zoom, TheLargestSizeThatFits) {
    // The machine window needs 640x470 pixels at its design size.
    const QSize design(640, 470);
    EXPECT_EQ(fitting_zoom(250, 100, design, QSize(1366, 740)), 157);
    EXPECT_EQ(fitting_zoom(150, 100, design, QSize(1366, 740)), 150);
    // Measured while drawn at 200 %: the same window.
    EXPECT_EQ(fitting_zoom(250, 200, design * 2, QSize(1366, 740)), 157);
    // Never below the design, even on a screen too small for it.
    EXPECT_EQ(fitting_zoom(250, 100, design, QSize(600, 400)), 100);
    EXPECT_EQ(fitting_zoom(175, 100, QSize(), QSize(600, 400)), 175);
}

TEST(Zoom, TheKeysMakeTheWindowsBiggerAndSmallerAndTheComputerRemembers) {
    store_zoom(100);
    QtWorld world;
    open_machine_window(world);
    const auto key = [&world](Qt::Key k, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        QWidget* window = world.window("hpm1");
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->focusWidget() != nullptr ? window->focusWidget() : window, k, mods);
        QTest::qWait(1);  // the new size is drawn after the key's own handling
    };
    const auto rest_font = [&world] {
        return world.control<QLabel>("hpm1", "Label1")->font().pointSizeF();
    };

    key(Qt::Key_Plus);
    EXPECT_EQ(world.host.zoom_wanted(), 125);
    EXPECT_EQ(stored_zoom(), 125);
    EXPECT_DOUBLE_EQ(rest_font(), 13.5 * 1.25);
    EXPECT_EQ(world.control<QWidget>("hpm1", "Panel3D2")->width(), px(4560));
    EXPECT_EQ(px(4560), 380);
    key(Qt::Key_Equal);
    EXPECT_EQ(world.host.zoom_wanted(), 150);
    // Smaller is a step down from the size shown, which the screen may have kept below the
    // size asked for.
    const int shown = world.host.zoom_shown();
    key(Qt::Key_Minus);
    EXPECT_EQ(world.host.zoom_wanted(), zoom_out(shown));
    // The window drawn anew goes on where the old one was: the keyboard on the first button.
    EXPECT_EQ(QApplication::focusWidget(), world.control<QWidget>("hpm1", "fac_1"));
    key(Qt::Key_0);
    EXPECT_EQ(world.host.zoom_wanted(), 100);
    EXPECT_DOUBLE_EQ(rest_font(), 13.5);
    key(Qt::Key_Minus);
    EXPECT_EQ(world.host.zoom_wanted(), 100);
    EXPECT_EQ(stored_zoom(), 100);
    // The next start of the program on this computer has the size the pupil chose last.
    key(Qt::Key_Plus);
    EXPECT_EQ(world.host.zoom_wanted(), 125);
    QtHost later;
    EXPECT_EQ(later.zoom_wanted(), 125);
    world.host.set_zoom(100);
}

}  // namespace
}  // namespace hpm
