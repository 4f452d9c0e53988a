// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A program on a temporary program folder, shown through the real Qt host, for tests that
// click real widgets. The clock and the message boxes are the fakes: the boxes answer from a
// queue, so no test waits for a person.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/program.h"
#include "support/fake_ports.h"
#include "support/files.h"
#include "ui/qt_host.h"

namespace hpm::testing {

// Runs the event loop the way main does after the program has ended: 0 when the program's quit
// arrives, 1 when it has not come within five seconds.
inline int run_until_quit() {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    return QCoreApplication::exec();
}

// The INI of Jan de Vries, a pupil who has worked before and is at the first sum.
inline constexpr char returning_jan_ini[] =
    "[instellingen]\r\nhele_naam=jan de vries\r\ndefaultoverwrite=1\r\n"
    "[sommen]\r\nvolgende_som=1\r\n";

// Signs a pupil in through the name steps of the sign-in window and takes `choice` there:
// "bestaandbut" for a pupil who has worked before, "nieuwbut" for a new one.
inline void sign_in(Program& p, const QString& first, const QString& last, const QString& choice) {
    p.type(QStringLiteral("vnaamtxt"), first);
    p.press(QStringLiteral("vnaamklaarbut"));
    p.type(QStringLiteral("anaamtxt"), last);
    p.press(QStringLiteral("anaamklaarbut"));
    p.press(choice);
}

struct QtWorld {
    QtWorld() : pacer(clock) {
        session.program_folder = QDir::toNativeSeparators(dir.path());
        write_file(dir.filePath(QStringLiteral("init.ini")),
                   "[instellingen]\r\nconstraints=0\r\nquotient_weergave=-1\r\nsomweergave=-1\r\n"
                   "klassiek_algoritme=0\r\ntijdslimiet=1200\r\naanvang_beperkingen=9\r\n"
                   "lijst_links=-1\r\ndiv_buttons=0\r\nvermenigvuldigbalk=-1\r\n"
                   "demo_snelheid=1\r\nsommenbestand=sommen.hpm\r\ndefaultoverwrite=1\r\n");
        write_file(dir.filePath(QStringLiteral("sommen.hpm")), "1000,7\r\n100,7\r\n");
        program = std::make_unique<Program>(session, clock, dialogs, pacer, host);
        host.attach(*program);
    }

    QWidget* window(const char* name) const {
        return host.window_widget(QString::fromLatin1(name));
    }
    template <typename T = QWidget>
    T* control(const char* window_name, const char* name) const {
        QWidget* w = window(window_name);
        return w == nullptr ? nullptr : w->findChild<T*>(QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    Session session;
    FakeClock clock;
    FakeDialogs dialogs;
    FakePacer pacer;
    QtHost host;
    std::unique_ptr<Program> program;
};

// A new pupil signed in and at work: the machine window shown on its first sum.
inline void open_machine_window(QtWorld& world, const QString& first = QStringLiteral("Jan"),
                                const QString& last = QStringLiteral("de Vries")) {
    Program& p = *world.program;
    p.launch();
    sign_in(p, first, last, QStringLiteral("nieuwbut"));
    p.press(QStringLiteral("startbut"));
    world.host.refresh();
}

}  // namespace hpm::testing
