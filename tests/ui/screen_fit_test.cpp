// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every window, and every control in it, lies on the screen: the test runs on whatever screen
// it is given (the test list runs it on 1024x768 at scale factors 1 and 1.5, and at 2 on a
// screen twice that size).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "ui_support.h"

namespace hpm {
namespace {

using testing::QtWorld;
using testing::sign_in;
using testing::write_file;

void expect_on_screen(QtWorld& world, const WindowModel& model) {
    QWidget* window = world.host.window_widget(model.name);
    ASSERT_NE(window, nullptr) << model.name.toStdString();
    ASSERT_TRUE(window->isVisible()) << model.name.toStdString();
    const QRect screen = window->screen()->availableGeometry();
    const std::string name = model.name.toStdString();
    EXPECT_LE(window->width(), screen.width()) << name;
    EXPECT_LE(window->height(), screen.height()) << name;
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

}  // namespace
}  // namespace hpm
