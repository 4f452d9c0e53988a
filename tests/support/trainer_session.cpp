// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A trainer without a screen, for the tests of one class folder shared by several computers:
// the whole program, with this process's own pupil lock, as a second desktop would run it.
//
//   trainer_session FOLDER FIRST_NAME SURNAME
//
// It signs the returning pupil in and starts work. Every message box is printed on one line as
// "message TEXT" (line breaks as "|"); then "working" once work has started, "not working" when
// the sign-in did not go through, or "ended" when the program ended. While working it waits for a
// line on standard input: "stop" stops the session the pupil's way (the stop menu, answered "Ja"),
// so the pupil's files are written.
//
//   trainer_session FOLDER FIRST_NAME SURNAME --repeat MACHINE_ID
//
// Signs the pupil in and leaves the start window again, over and over, saying nothing, until it
// is killed: the sign-in of a computer whose unique id is MACHINE_ID, for the tests that kill a
// trainer at any moment of it.

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/program.h"
#include "core/session.h"
#include "pupil/pupil_lock.h"
#include "support/fake_ports.h"
#include "support/quiet_ports.h"
#include "ui/process_alive.h"

namespace {

using namespace hpm;

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Every message box shown since the last call, one line each.
void say_messages(testing::FakeDialogs& dialogs) {
    for (const testing::ShownMessage& m : dialogs.shown) {
        if (!m.question)
            say(QStringLiteral("message ") + QString(m.text).replace(crlf, QStringLiteral("|")));
    }
    dialogs.shown.clear();
}

// The sign-in of a returning pupil, up to the start of work when start is true.
void sign_in(Program& program, const QStringList& args, bool start) {
    program.launch();
    program.type(QStringLiteral("vnaamtxt"), args[2]);
    program.press(QStringLiteral("vnaamklaarbut"));
    program.type(QStringLiteral("anaamtxt"), args[3]);
    program.press(QStringLiteral("anaamklaarbut"));
    program.press(QStringLiteral("bestaandbut"));
    if (start && !program.ended() && program.is_open(WindowId::aanmeldfrm))
        program.press(QStringLiteral("startbut"));
}

[[noreturn]] void sign_in_for_ever(const QStringList& args) {
    LockOwner owner = LockOwner::this_process(QStringLiteral("trainer_session"));
    owner.machine_id = args[5].toUtf8();
    for (bool told = false;; told = true) {
        Session session;
        session.program_folder = args[1];
        SessionLock lock(owner, &process_is_alive);
        session.pupil_lock = &lock;
        testing::QuietClock clock;
        testing::QuietDialogs dialogs;
        testing::QuietPacer pacer(clock);
        testing::QuietHost host;
        Program program(session, clock, dialogs, pacer, host);
        sign_in(program, args, false);
        if (!told)
            say(QStringLiteral("signing in"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 6 && args[4] == u"--repeat")
        sign_in_for_ever(args);
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: trainer_session FOLDER FIRST_NAME SURNAME [--repeat ID]\n");
        return 2;
    }
    Session session;
    session.program_folder = args[1];
    SessionLock lock(LockOwner::this_process(QStringLiteral("trainer_session")), &process_is_alive);
    session.pupil_lock = &lock;
    testing::QuietClock clock;
    testing::FakeDialogs dialogs;
    testing::QuietPacer pacer(clock);
    testing::QuietHost host;
    Program program(session, clock, dialogs, pacer, host);

    sign_in(program, args, true);
    say_messages(dialogs);
    if (program.ended() || !program.is_open(WindowId::hpm1)) {
        say(program.ended() ? QStringLiteral("ended") : QStringLiteral("not working"));
        return 0;
    }
    say(QStringLiteral("working"));
    for (std::string line; std::getline(std::cin, line);) {
        if (line == "stop") {
            dialogs.answers.push_back(true);  // "Wil je echt stoppen met de Hapmolen ?"
            program.choose_menu(QStringLiteral("einde"));
            say_messages(dialogs);
            break;
        }
    }
    say(program.ended() ? QStringLiteral("ended") : QStringLiteral("still working"));
    return 0;
}
