// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "app/program.h"
#include "core/class_folder.h"
#include "core/command_line.h"
#include "core/paths.h"
#include "core/ports.h"
#include "core/session.h"
#include "disk_sync.h"
#include "process_alive.h"
#include "pupil/pupil_lock.h"
#include "qt_host.h"
#include "qt_ports.h"
#include "single_instance.h"
#include "startup_preload.h"
#include "ui/qt_translations.h"

namespace {

hpm::CommandLineGrammar trainer_command_line() {
    return {QStringLiteral("hapmolen"), {{QStringLiteral("--map"), 1}}, 0};
}

// The trainer remembers no folder: a pupil's computer always starts in the class's folder.
hpm::ClassFolder trainer_class_folder(const hpm::ParsedCommandLine& command_line) {
    return hpm::find_class_folder({command_line.value(QStringLiteral("--map")), QString(),
                                   hpm::system_conf_file(),
                                   QCoreApplication::applicationDirPath()});
}

QString source_text(const hpm::ClassFolder& folder) {
    switch (folder.source) {
        case hpm::ClassFolderSource::command_line:
            return QStringLiteral("gegeven met --map");
        case hpm::ClassFolderSource::remembered:
            return QStringLiteral("de laatst geopende map");
        case hpm::ClassFolderSource::conf_file:
            return QStringLiteral("uit ") + QDir::toNativeSeparators(hpm::system_conf_file());
        case hpm::ClassFolderSource::executable_folder:
            break;
    }
    return QStringLiteral("de map van het programma");
}

// The help ends with the folder this very start would use, so an administrator sees at once
// whether the configuration file is read.
QString help_text(const hpm::ClassFolder& folder) {
    const QString conf = QDir::toNativeSeparators(hpm::system_conf_file());
    QString without_map = QStringLiteral("Zonder --map is de klasmap de map van het programma.\n");
    if (!conf.isEmpty()) {
        without_map = QStringLiteral(
                          "Zonder --map is de klasmap de map die de regel klasmap=\n"
                          "noemt in ") +
                      conf + QStringLiteral(", en anders de map van het programma.\n");
    }
    return QStringLiteral(
               "Gebruik: hapmolen [--map MAP]\n"
               "\n"
               "De Hapmolen: oefenen met de staartdeling met happen.\n"
               "\n"
               "  --map MAP    werk met de klasmap MAP\n"
               "  --help       toon deze hulp en stop\n"
               "  --version    toon de versie en stop\n"
               "\n"
               "Ook de opties van Qt, zoals -platform en -style, zijn toegestaan.\n\n") +
           without_map + QStringLiteral("\nKlasmap: ") + folder.folder + QStringLiteral(" (") +
           source_text(folder) + QStringLiteral(")\n");
}

// --help, --version and a wrong command line are answered before the window system is
// started, so they work over a remote shell without a screen as well.
int answer_without_window(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    // Read again from Qt's arguments, which are right in every encoding (on Windows they come
    // from the wide-character command line).
    const hpm::ParsedCommandLine command_line =
        hpm::parse_command_line(QCoreApplication::arguments(), trainer_command_line(),
                                hpm::UnknownOptions::pass_qt_options);
    switch (command_line.action) {
        case hpm::CommandLineAction::show_help:
            hpm::print_text(stdout, help_text(trainer_class_folder(command_line)));
            break;
        case hpm::CommandLineAction::show_version:
            hpm::print_text(
                stdout, QStringLiteral("Hapmolen ") + hpm::program_version() + QLatin1Char('\n'));
            break;
        case hpm::CommandLineAction::refuse:
            hpm::print_text(stderr,
                            hpm::command_line_refusal(trainer_command_line(), command_line));
            break;
        case hpm::CommandLineAction::run:
            break;
    }
    return hpm::command_line_exit_status(command_line.action);
}

}  // namespace

int main(int argc, char** argv) {
    QStringList raw_arguments;
    for (int i = 0; i < argc; ++i) {
        raw_arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const hpm::ParsedCommandLine first_look = hpm::parse_command_line(
        raw_arguments, trainer_command_line(), hpm::UnknownOptions::pass_qt_options);
    if (first_look.action != hpm::CommandLineAction::run) {
        return answer_without_window(argc, argv);
    }

    // Started first, so the session's seconds count from the program's start.
    hpm::QtClock clock;
    QApplication app(argc, argv);
    hpm::install_dutch_qt_translations(&app);
    // Fonts and image plugins are loaded while the folder is checked and the first window is
    // built.
    const hpm::StartupPreload preload;
    // Every way out goes through the program's own end; a window going away is not one.
    QApplication::setQuitOnLastWindowClosed(false);

    // Qt has taken its own options out of the arguments by now.
    const hpm::ParsedCommandLine command_line =
        hpm::parse_command_line(QCoreApplication::arguments(), trainer_command_line());
    if (command_line.action == hpm::CommandLineAction::refuse) {
        hpm::print_text(stderr, hpm::command_line_refusal(trainer_command_line(), command_line));
        return hpm::command_line_exit_status(command_line.action);
    }

    hpm::QtDialogs dialogs;
    hpm::Session session;
    session.program_folder = trainer_class_folder(command_line).folder;
    const QString problem = hpm::class_folder_problem(session.program_folder);
    if (!problem.isEmpty()) {
        hpm::print_text(stderr, QStringLiteral("hapmolen: ") + problem + QLatin1Char('\n'));
        dialogs.message(hpm::Icon::warning, problem);
        return 1;
    }
    hpm::share_new_files_with_group(session.program_folder);
    const QString point = QLocale::system().decimalPoint();
    if (!point.isEmpty())
        session.decimal_separator = point.front();
    hpm::use_disk_sync(session);

    hpm::SingleInstanceLock lock(session.program_folder);
    if (!lock.acquire()) {
        dialogs.message(hpm::Icon::info, QStringLiteral("HPM is al gestart !"));
        return 0;
    }

    // Made before the program and gone after it, so every way out leaves no lock behind.
    hpm::SessionLock pupil_lock(hpm::LockOwner::this_process(QStringLiteral("hapmolen")),
                                &hpm::process_is_alive);
    session.pupil_lock = &pupil_lock;
    // A lock from another computer counts as left behind once it is not rewritten for a few
    // minutes, so a session that is merely idle keeps rewriting its own.
    QTimer lock_refresh;
    lock_refresh.setInterval(std::chrono::minutes(1));
    QObject::connect(&lock_refresh, &QTimer::timeout,
                     [&pupil_lock] { (void)pupil_lock.refresh(); });
    lock_refresh.start();

    hpm::QtHost host;
    hpm::Program* running = nullptr;
    hpm::QtPacer pacer([&host] { host.refresh(); },
                       [&running] { return running != nullptr && running->ended(); });
    hpm::Program program(session, clock, dialogs, pacer, host);
    running = &program;
    host.attach(program);

    program.launch();
    if (program.ended())
        return 0;
    host.refresh();
    return QApplication::exec();
}
