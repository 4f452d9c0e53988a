// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every window, and every control in it, lies on the screen, at every size the pupil makes the
// windows, and assistive technology is told each control's true place in the screen's pixels:
// the test runs on whatever screen it is given (the test list runs it on 1024x768 and 1366x768,
// at scale factors 1 and 1.5, and at 2 on a screen twice the smaller size).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "ui/accessibility.h"
#include "ui/zoom.h"
#include "ui_support.h"

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace hpm {
namespace {

using testing::QtWorld;
using testing::sign_in;
using testing::write_file;

// Where assistive technology must be told a widget is: its place in the screen's pixels.
QRect true_place(QWidget* w) {
    QScreen* screen = w->window()->windowHandle()->screen();
    return screen_rect(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()), screen->geometry().topLeft(),
                       w->window()->windowHandle()->devicePixelRatio());
}

void expect_told_place(QWidget* w, const std::string& name) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(i, nullptr) << name;
    // A check box is told as its clickable part (box and caption), which starts where the
    // widget does; everything else as the whole widget.
    const QRect told = i->rect();
    const QRect place = true_place(w);
    EXPECT_EQ(told.topLeft(), place.topLeft()) << name;
    EXPECT_TRUE(place.contains(told)) << name << " told " << ::testing::PrintToString(told)
                                      << " is " << ::testing::PrintToString(place);
    if (i->role() != QAccessible::CheckBox && i->role() != QAccessible::RadioButton) {
        EXPECT_EQ(told, place) << name;
    }
}

void expect_on_screen(QtWorld& world, const WindowModel& model) {
    QWidget* window = world.host.window_widget(model.name);
    ASSERT_NE(window, nullptr) << model.name.toStdString();
    ASSERT_TRUE(window->isVisible()) << model.name.toStdString();
    const QRect screen = window->screen()->availableGeometry();
    const std::string name = model.name.toStdString();
    EXPECT_LE(window->width(), screen.width()) << name;
    EXPECT_LE(window->height(), screen.height()) << name;
    expect_told_place(window, name);
    for (const Control* c : model.controls()) {
        if (c->kind == ControlKind::menu_item)
            continue;
        QWidget* w =
            window->objectName() == c->name ? window : window->findChild<QWidget*>(c->name);
        if (w == nullptr || !w->isVisibleTo(window) || w == window)
            continue;
        const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
        EXPECT_TRUE(screen.contains(global)) << name << " " << c->name.toStdString();
        // Not cut off by the panel it lies on either.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << name << " " << c->name.toStdString();
        expect_told_place(w, name + " " + c->name.toStdString());
    }
}

TEST(ScreenFit, EveryWindowAndControlIsOnTheScreen) {
    QtWorld world;
    write_file(world.dir.filePath(QStringLiteral("help1.hpm")), "Zo begin je\r\n");
    write_file(world.dir.filePath(QStringLiteral("janVri.ini")), testing::returning_jan_ini);
    Program& p = *world.program;
    p.launch();
    sign_in(p, QStringLiteral("Jan"), QStringLiteral("de Vries"), QStringLiteral("bestaandbut"));
    world.host.refresh();
    expect_on_screen(world, p.model(WindowId::aanmeldfrm));
    for (const char* item : {"instel", "result", "subhelp", "info"}) {
        p.choose_menu(QString::fromLatin1(item));
        world.host.refresh();
        ASSERT_NE(p.front(), &p.model(WindowId::aanmeldfrm)) << item;
        expect_on_screen(world, *p.front());
        // The last button of each of these windows closes it ("Annuleren", "Sluiten", "Ok").
        p.press(p.front()->controls().back()->name);
        world.host.refresh();
    }
    p.press(QStringLiteral("startbut"));
    world.host.refresh();
    expect_on_screen(world, p.model(WindowId::hpm1));
    p.press(QStringLiteral("fac_1"));
    p.press(QStringLiteral("eraf"));
    p.press(QStringLiteral("somaf"));
    world.host.refresh();
    expect_on_screen(world, p.model(WindowId::hpm1));
}

TEST(ScreenFit, AtEverySizeTheMachineWindowFitsAndIsAsBigAsItCanBe) {
    QtWorld world;
    Program& p = *world.program;
    open_machine_window(world);
    for (const int wanted : {100, 150, 250}) {
        world.host.set_zoom(wanted);
        world.host.refresh();
        QWidget* window = world.host.window_widget(QStringLiteral("hpm1"));
        ASSERT_NE(window, nullptr);
        const QSize screen = window->screen()->availableGeometry().size();
        const int shown = world.host.zoom_shown();
        EXPECT_LE(shown, wanted);
        expect_on_screen(world, p.model(WindowId::hpm1));
        // The panels at their design size, and only as much smaller than asked as the screen
        // makes them: one step of 5 % more would not fit.
        auto* panel = window->findChild<QWidget*>(QStringLiteral("Panel3D2"));
        ASSERT_NE(panel, nullptr);
        EXPECT_NEAR(panel->width(), 4560 / 15.0 * shown / 100, 1) << wanted;
        if (shown < wanted) {
            const QRect used(panel->mapTo(window, QPoint(0, 0)), panel->size());
            EXPECT_GT(std::max(double(used.right() + used.left()) / screen.width(),
                               double(used.bottom() + 30) / screen.height()) *
                          (shown + 5) / shown,
                      1.0)
                << wanted;
        }
    }
    world.host.set_zoom(zoom_smallest);
}

}  // namespace
}  // namespace hpm
