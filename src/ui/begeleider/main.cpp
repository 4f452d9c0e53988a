// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// hapmolen-begeleider: the supervisor's program. Wiring only: a task of the command line runs
// without a window (without even a GUI unless it draws), everything else opens the class
// overview.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "core/command_line.h"
#include "klas/command_line.h"
#include "task_table.h"
#include "ui/qt_translations.h"
#include "window.h"

namespace {

// Turns a command line into one exit status. The arguments are parsed before an application object
// exists, so help, version and usage errors end without starting one. Otherwise main creates the
// application, finds the class folder, and then either opens the window or checks the folder and
// pupil and runs the task. Problems met on the way go to stderr through complain, with the
// program's name in front.
void complain(const QString& text) {
    hpm::print_text(stderr, QStringLiteral("hapmolen-begeleider: ") + text + QLatin1Char('\n'));
}

// Read from argv because QCoreApplication::arguments() needs an application object. The loop
// starts at 1 to skip the program's own name.
QStringList arguments_of(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// School scripts call the drawing tasks from a terminal or a scheduler without a screen.
void choose_offscreen_without_display() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // An empty variable counts as unset, and a platform chosen by the caller is left alone. This
    // must run before the QApplication is constructed, which is when Qt reads the variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

}  // namespace

int main(int argc, char** argv) {
    using hpm::klas::Command;
    const hpm::klas::TaskTable& tasks = hpm::begeleider::task_table();
    Command command = hpm::klas::parse_command_line(arguments_of(argc, argv), tasks);
    switch (command.kind) {
        case Command::Kind::help:
            hpm::print_text(stdout, hpm::klas::help_text(tasks));
            return hpm::klas::exit_ok;
        case Command::Kind::version:
            hpm::print_text(stdout, hpm::klas::version_text());
            return hpm::klas::exit_ok;
        case Command::Kind::wrong:
            complain(command.error + QStringLiteral(" Zie hapmolen-begeleider --help."));
            return hpm::klas::exit_usage;
        case Command::Kind::window:
        case Command::Kind::task:
            break;
    }

    std::unique_ptr<QCoreApplication> app;
    if (command.kind == Command::Kind::task && !command.task->draws) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        // Not for the window: offscreen it would run without anyone seeing it.
        if (command.kind == Command::Kind::task)
            choose_offscreen_without_display();
        app = std::make_unique<QApplication>(argc, argv);
        hpm::install_dutch_qt_translations(app.get());
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Hapmolen"));
    QCoreApplication::setApplicationName(QStringLiteral("hapmolen-begeleider"));

    QString problem;
    // applicationDirPath() needs the application object, so this cannot move above its
    // construction.
    const QString folder = hpm::klas::chosen_class_folder(
        command.map, QCoreApplication::applicationDirPath(), &problem);
    // The window is opened even with a folder problem and is handed the text; only a task can end
    // on it below.
    if (command.kind == Command::Kind::window)
        return hpm::begeleider::run_window(folder, problem);
    // A task that needs no class folder runs despite the problem. One that does need it ends with
    // the status it names for this case itself.
    if (!problem.isEmpty() && command.task->needs_class_folder) {
        complain(problem);
        return command.task->unusable_folder_status;
    }
    command.invocation.folder = folder;
    if (!command.invocation.pupil.isEmpty()) {
        problem = hpm::klas::unknown_pupil_problem(folder, command.invocation.pupil);
        if (!problem.isEmpty()) {
            complain(problem);
            return hpm::klas::exit_failed;
        }
    }
    QString message;
    // The message does not decide the status: a task may return success and still have something
    // to say on stderr.
    const int status = command.task->run(command.invocation, &message);
    if (!message.isEmpty())
        complain(message);
    return status;
}
