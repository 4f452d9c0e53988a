// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start_window_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "ui/twips.h"
#include "ui_support.h"

namespace hpm {
namespace {

using testing::QtWorld;

// Drives the sign-in window's real widgets with simulated clicks and keys, then checks what the
// widgets show and what the program did. The fixture's constructor launches the program, refreshes
// the host and looks the window up, in that order, so a test starts from the window as it has just
// opened. The lookup helper records a failure for an absent control, and the click and type
// helpers also refuse one that is hidden or disabled. Message boxes are answered from the world's
// queue and recorded, so a test can read their texts afterwards.
class AanmeldfrmTest : public ::testing::Test {
  protected:
    AanmeldfrmTest() {
        world.program->launch();
        world.host.refresh();
        // ASSERT_NE cannot be used in a constructor, so a window that was not found stays null
        // here and the first test checks for it.
        window = world.window("aanmeldfrm");
    }
    template <typename T = QWidget>
    T* get(const char* name) {
        // findChild matches the type as well as the name, so a widget of another class also gives
        // null. A function that returns a value can only use the non-fatal EXPECT_NE; a caller
        // that has to stop must test the pointer itself, as click and type do.
        T* w = world.control<T>("aanmeldfrm", name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A click as the pupil makes it: only on a control that can be seen and used.
    void click(const char* name) {
        auto* b = get<QPushButton>(name);
        ASSERT_NE(b, nullptr);
        // A fatal assertion leaves only this helper, not the test that called it: the test goes on
        // with its failure recorded.
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name << " cannot be clicked";
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void type(const char* name, const QString& text) {
        auto* e = get<QLineEdit>(name);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->isVisible() && e->isEnabled()) << name << " cannot be typed in";
        // The keys go straight to this widget whether or not it has the focus, so typing here
        // proves nothing about focus; the keyboard test covers that.
        QTest::keyClicks(e, text);
    }

    QtWorld world;
    QWidget* window = nullptr;
};

TEST_F(AanmeldfrmTest, OpensTitledMaximizedWithEveryControlInItsInitialState) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Welkom bij de Hapmolen (8.0)"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::white));
    // 8.25 is exact in binary, so comparing for equality is sound.
    EXPECT_EQ(window->font().pointSizeF(), 8.25);
    EXPECT_TRUE(window->font().bold());
    EXPECT_TRUE(window->font().families().contains(QStringLiteral("MS Sans Serif")));

    // The model is the list to check against: a control added there without a widget of the same
    // name fails here. Menu items are QActions, which are not widgets, so they need a search of
    // their own.
    for (const Control* c : world.program->model(WindowId::aanmeldfrm).controls()) {
        QObject* found = c->kind == ControlKind::menu_item
                             ? static_cast<QObject*>(window->findChild<QAction*>(c->name))
                             : static_cast<QObject*>(window->findChild<QWidget*>(c->name));
        EXPECT_NE(found, nullptr) << c->name.toStdString();
    }

    EXPECT_TRUE(get("vnaamtxt")->isEnabled());
    // QWidget::focusWidget gives the window's own focus child even while the window is not active,
    // so no activation is needed here.
    EXPECT_EQ(window->focusWidget(), get("vnaamtxt"));
    EXPECT_EQ(get<QLineEdit>("vnaamtxt")->text(), QString());
    for (const char* off :
         {"vnaamklaarbut", "anaamtxt", "anaamklaarbut", "bestaandbut", "nieuwbut", "startbut"}) {
        EXPECT_FALSE(get(off)->isEnabled()) << off;
    }
    EXPECT_TRUE(get("demobut")->isEnabled());
    EXPECT_FALSE(get<QPushButton>("bestaandbut")->isChecked());
    EXPECT_EQ(get<QPushButton>("startbut")->text(), QStringLiteral("Start de Hapmolen !"));
    EXPECT_EQ(get<QPushButton>("stopbut")->text(), QStringLiteral("HPM Stoppen"));
    EXPECT_EQ(get<QLabel>("Panel3D_date")->text(), QStringLiteral("Gestart: 09:00:00"));
    // A label's colour follows its button: grey beside the disabled bestaandbut, black beside the
    // enabled demobut.
    EXPECT_EQ(get<QLabel>("bestaandlab")->palette().color(QPalette::WindowText),
              QColor(128, 128, 128));
    EXPECT_EQ(get<QLabel>("demobutlab")->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("result"))->isEnabled());
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("instel"))->isEnabled());
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("einde"))->isEnabled());

    // The figures are in twips and relative to the panels' parent, so centring that parent in the
    // window does not change them. The second panel starts at 2865, which is 135 below the end of
    // the first (240 + 2490 = 2730).
    EXPECT_EQ(get("Panel3D_naam")->geometry(), tw_rect(240, 240, 9105, 2490));
    EXPECT_EQ(get("Panel3D_start")->geometry(), tw_rect(240, 2865, 9105, 1635));
    EXPECT_EQ(get("Panel3D1")->geometry(), tw_rect(240, 5535, 9105, 855));
    EXPECT_EQ(get("startbut")->size(), tw_rect(0, 0, 8800, 800).size());
    // The block of panels sits in the middle of the window.
    QWidget* naam = get("Panel3D_naam");
    const QPoint block = naam->parentWidget()->mapTo(window, QPoint(0, 0));
    const QRect area = get("Panel3D_main")->geometry();
    // QRect::right() is left + width - 1, and an odd remainder cannot be halved evenly, hence the
    // tolerance. A block 600 wide in an area of 1000 has 200 on its left and 199 on its right.
    EXPECT_NEAR(block.x() - area.left(), area.right() - (block.x() + naam->parentWidget()->width()),
                2);
}

TEST_F(AanmeldfrmTest, TheCaptionlessControlsAreNamedAfterTheirLabels) {
    EXPECT_EQ(get("vnaamtxt")->accessibleName(), QStringLiteral("Type hier je voornaam in:"));
    EXPECT_EQ(get("anaamtxt")->accessibleName(), QStringLiteral("Type hier je achternaam in:"));
    EXPECT_EQ(get("nieuwbut")->accessibleName(),
              QStringLiteral("Klik op deze knop als je voor het eerst met de HPM werkt"));
    EXPECT_EQ(get("bestaandbut")->accessibleName(),
              QStringLiteral("Klik op deze knop als je al eerder met de HPM hebt gewerkt"));
    EXPECT_EQ(get("demobut")->accessibleName(),
              QStringLiteral("Klik op deze knop als je eerst een demo wilt zien"));
    // A button with a caption of its own goes by that caption.
    EXPECT_EQ(get("stopbut")->accessibleName(), QStringLiteral("HPM Stoppen"));
}

TEST_F(AanmeldfrmTest, ANewPupilSignsInByTypingAndClicking) {
    type("vnaamtxt", QStringLiteral("Jan"));
    EXPECT_TRUE(get("vnaamklaarbut")->isEnabled());
    click("vnaamklaarbut");
    EXPECT_EQ(window->focusWidget(), get("anaamtxt"));
    type("anaamtxt", QStringLiteral("de Vries"));
    click("anaamklaarbut");
    EXPECT_EQ(get<QLabel>("nieuwlab")->palette().color(QPalette::WindowText), QColor(Qt::black));
    click("nieuwbut");
    EXPECT_TRUE(get<QPushButton>("startbut")->isEnabled());
    EXPECT_EQ(window->focusWidget(), get("startbut"));
    EXPECT_FALSE(get("nieuwbut")->isEnabled());
    // Jan de Vries becomes janVri: the "de" leaves no trace in the file name.
    EXPECT_TRUE(QFile::exists(world.dir.filePath(QStringLiteral("janVri.ini"))));
    EXPECT_TRUE(world.dialogs.shown.empty());
}

TEST_F(AanmeldfrmTest, ANewPupilSignsInAndStartsWithTheKeyboardAlone) {
    // QApplication::focusWidget() is null while no window of the program is active, so the keys
    // would have no target.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The target is looked up again for each call, so keys land where the last step left the
    // focus. When text is given the key is ignored, which is why those calls pass Key_unknown.
    const auto keys = [](Qt::Key key, const QString& text = {}) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        if (text.isEmpty()) {
            QTest::keyClick(target, key);
        } else {
            QTest::keyClicks(target, text);
        }
    };
    ASSERT_EQ(QApplication::focusWidget(), get("vnaamtxt"));
    keys(Qt::Key_unknown, QStringLiteral("Jan"));
    // Tab skips disabled controls, so it stops at vnaamklaarbut only because the typed name has
    // enabled it.
    keys(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), get("vnaamklaarbut"));
    keys(Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), get("anaamtxt"));
    keys(Qt::Key_unknown, QStringLiteral("de Vries"));
    keys(Qt::Key_Tab);
    keys(Qt::Key_Return);  // Enter clicks a focused button as Space does
    keys(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), get("bestaandbut"));
    keys(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), get("nieuwbut"));
    keys(Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), get("startbut"));
    keys(Qt::Key_Return);
    QWidget* machine = world.window("hpm1");
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(machine->isVisible());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(AanmeldfrmTest, AnEmptyFirstNameIsRefusedAndTheOptionsMenuFollowsTheSignIn) {
    // Two spaces are enough to enable the button, as click() demands, but count as no name once it
    // is clicked.
    type("vnaamtxt", QStringLiteral("  "));
    click("vnaamklaarbut");
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_EQ(world.dialogs.shown[0].text, QStringLiteral("Je hebt je voornaam niet ingevuld"));
    EXPECT_FALSE(get("vnaamklaarbut")->isEnabled());
    EXPECT_EQ(window->focusWidget(), get("vnaamtxt"));

    // The menu's items are worked out as the menu opens, before the pupil sees them.
    auto* opties = window->findChild<QMenu*>(QStringLiteral("opties"));
    ASSERT_NE(opties, nullptr);
    // Emitting the signal runs its handlers without putting the menu on the screen. Nobody has
    // signed in, so instel has to stay disabled.
    Q_EMIT opties->aboutToShow();
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("instel"))->isEnabled());
}

TEST_F(AanmeldfrmTest, StoppingAsksAndEndsOnlyOnJa) {
    // No answer is queued for this first click, and the program has to take that as a no.
    click("stopbut");
    EXPECT_FALSE(world.program->ended());
    EXPECT_TRUE(window->isVisible());
    world.dialogs.answers.push_back(true);
    click("stopbut");
    EXPECT_TRUE(world.program->ended());
    EXPECT_FALSE(window->isVisible());
    // Ending has to reach the event loop as a quit too; 1 here would mean that it did not come in
    // time.
    EXPECT_EQ(testing::run_until_quit(), 0);
    ASSERT_EQ(world.dialogs.shown.size(), 2u);
    EXPECT_EQ(world.dialogs.shown[1].text, QStringLiteral("Wil je echt stoppen met de Hapmolen ?"));
}

TEST_F(AanmeldfrmTest, TheAboutWindowOpensModalWithoutAWindowOfItsOwn) {
    // trigger() returns while the about window is still open, so the test can go on to click its
    // button.
    window->findChild<QAction*>(QStringLiteral("info"))->trigger();
    QWidget* about = world.window("aboutfrm");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
    auto* ok = world.control<QPushButton>("aboutfrm", "aboutok");
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(world.program->is_open(WindowId::aboutfrm));
}

TEST_F(AanmeldfrmTest, TheFocusedControlHasAFrameAndADownRibbonLooksDown) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    auto* frame = window->findChild<QWidget*>(QStringLiteral("focus_mark"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    const QRect control(focused->mapTo(window, QPoint(0, 0)), focused->size());
    // The frame has to enclose the control with at least 2 pixels to spare on each side, both
    // measured in the window's coordinates.
    EXPECT_TRUE(frame->geometry().contains(control.adjusted(-2, -2, 2, 2)));
    const QImage drawn = frame->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(1, frame->height() / 2), QColor(0, 0, 160));
    // This mirrors the pixel taken on the left: in a frame 100 wide they are columns 1 and 98.
    EXPECT_EQ(drawn.pixelColor(frame->width() - 2, frame->height() / 2), QColor(0, 0, 160));

    auto* demo = get<QPushButton>("demobut");
    // Each call draws the button anew, so the two colours show it before and after the click.
    const auto centre = [demo] {
        const QImage image = demo->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    const QColor up = centre();
    click("demobut");
    ASSERT_TRUE(demo->isChecked());
    const QColor down = centre();
    // Lightness runs from 0 to 255, so the two states have to differ by well over a third of the
    // scale.
    EXPECT_GT(std::abs(up.lightness() - down.lightness()), 100);
}

}  // namespace
}  // namespace hpm
