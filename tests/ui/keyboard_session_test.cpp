// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole session with the keyboard alone: every key goes to the widget that has the focus,
// as it would at a real keyboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "ui_support.h"

namespace hpm {
namespace {

using testing::QtWorld;
using testing::sign_in;
using testing::write_file;

class Keyboard {
  public:
    explicit Keyboard(QtWorld& world) : world_(world) {}

    QWidget* focus() const { return QApplication::focusWidget(); }
    QString focus_name() const { return focus() == nullptr ? QString() : focus()->objectName(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_NE(focus(), nullptr);
        QTest::keyClick(focus(), k, modifiers);
        world_.clock.now += 1;
    }
    void type(const QString& text) {
        ASSERT_NE(focus(), nullptr);
        QTest::keyClicks(focus(), text);
    }
    // Tab until the named control has the focus; fails after a round through the window.
    void tab_to(const char* name) {
        for (int i = 0; i < 40 && focus_name() != QLatin1String(name); ++i) key(Qt::Key_Tab);
        ASSERT_EQ(focus_name(), QString::fromLatin1(name));
    }
    void wait_active(QWidget* window) {
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

  private:
    QtWorld& world_;
};

TEST(KeyboardSession, SignInWorkASumWithBitesAnswerGoOnAndStop) {
    QtWorld world;
    write_file(world.dir.filePath(QStringLiteral("sommen.hpm")), "14,7\r\n21,7\r\n");
    Keyboard kb(world);
    world.program->launch();
    world.host.refresh();
    kb.wait_active(world.window("aanmeldfrm"));

    // Enter in a name box is its "klaar" button.
    ASSERT_EQ(kb.focus_name(), QStringLiteral("vnaamtxt"));
    kb.type(QStringLiteral("Jan"));
    kb.key(Qt::Key_Return);
    ASSERT_EQ(kb.focus_name(), QStringLiteral("anaamtxt"));
    kb.type(QStringLiteral("de Vries"));
    kb.key(Qt::Key_Return);
    kb.tab_to("nieuwbut");
    kb.key(Qt::Key_Space);
    ASSERT_EQ(kb.focus_name(), QStringLiteral("startbut"));
    kb.key(Qt::Key_Return);
    QWidget* machine = world.window("hpm1");
    kb.wait_active(machine);

    // The sum opens on its first button; Enter bites, and the focus stays for the next bite.
    ASSERT_EQ(kb.focus_name(), QStringLiteral("fac_1"));
    kb.key(Qt::Key_Return);
    kb.key(Qt::Key_Return);
    kb.tab_to("eraf");
    kb.key(Qt::Key_Return);
    kb.tab_to("somaf");
    kb.key(Qt::Key_Return);
    // The digits typed next go into the answer box, after every answer too.
    EXPECT_EQ(kb.focus_name(), QStringLiteral("Text1"));
    kb.type(QStringLiteral("3"));
    kb.key(Qt::Key_Return);
    EXPECT_EQ(machine->findChild<QLabel*>(QStringLiteral("Label8"))->text(),
              QStringLiteral("Fout. Probeer nog eens!"));
    EXPECT_EQ(kb.focus_name(), QStringLiteral("Text1"));
    kb.type(QStringLiteral("2"));
    kb.key(Qt::Key_Return);
    EXPECT_EQ(kb.focus_name(), QStringLiteral("Text1"));
    kb.type(QStringLiteral("0"));
    world.dialogs.answers.push_back(true);  // "Goed! Klik op [ja] voor volgende som"
    kb.key(Qt::Key_Return);
    EXPECT_EQ(world.session.sum_index, 2);
    EXPECT_EQ(kb.focus_name(), QStringLiteral("fac_1"));

    // F1 opens the help, Escape closes it, and the focus is back on the sum.
    write_file(world.dir.filePath(QStringLiteral("help2.hpm")), "Zo werkt het\r\n");
    kb.key(Qt::Key_F1);
    QWidget* help = world.window("helpfrm");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    kb.wait_active(machine);

    kb.tab_to("stop");
    kb.key(Qt::Key_Return);  // no answer queued: "Nee"
    EXPECT_FALSE(world.program->ended());
    world.dialogs.answers.push_back(true);
    kb.key(Qt::Key_Return);
    EXPECT_TRUE(world.program->ended());
    EXPECT_EQ(testing::run_until_quit(), 0);
    EXPECT_TRUE(QFile::exists(world.dir.filePath(QStringLiteral("janVri.log"))));
}

TEST(KeyboardSession, TheSettingsDialogsDemoSpeedBarIsInTheTabOrder) {
    QtWorld world;
    write_file(world.dir.filePath(QStringLiteral("janVri.ini")), testing::returning_jan_ini);
    Program& p = *world.program;
    p.launch();
    sign_in(p, QStringLiteral("Jan"), QStringLiteral("de Vries"), QStringLiteral("bestaandbut"));
    p.choose_menu(QStringLiteral("instel"));
    world.host.refresh();
    Keyboard kb(world);
    QWidget* dialog = world.window("instfrm");
    kb.wait_active(dialog);
    kb.tab_to("demospeedscroll");
    const Control& bar =
        *world.program->model(WindowId::instfrm).find(QStringLiteral("demospeedscroll"));
    const int before = bar.value;
    // The bar stands at one end here: of the two arrows, one moves it.
    kb.key(Qt::Key_Left);
    kb.key(Qt::Key_Right);
    kb.key(Qt::Key_Right);
    EXPECT_NE(bar.value, before);
}

}  // namespace
}  // namespace hpm
