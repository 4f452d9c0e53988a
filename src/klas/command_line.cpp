// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/command_line.h"
#include "klas/output_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <cstdio>

#include "core/class_folder.h"
#include "core/command_line.h"
#include "core/paths.h"
#include "core/text_file.h"
#include "klas/class_mistakes.h"
#include "klas/class_model.h"
#include "klas/csv.h"
#include "klas/pupil_record.h"

namespace hpm::klas {

namespace {

// Turns the arguments of the supervisor's program into one Command, and supplies the help text,
// the choice of class folder and two ready tasks. Parsing runs in stages: a task that takes the
// rest of the line is cut off first, the shared grammar parses what stands before it, and the
// given options are then gathered and checked against the chosen task. Nothing is run here: the
// Command carries a pointer to its Task, with the values in the Invocation that the task's run
// function gets later. The tasks report trouble through an exit status and a Dutch message, where
// an empty message means success.
const QString settings_key = QStringLiteral("klasmap");

// Reading and remembering the folder both go through here, so they use the same store. QSettings
// cannot be copied; returning it works because the object is built directly in the caller's place.
QSettings user_settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Hapmolen"),
                     QStringLiteral("hapmolen-begeleider"));
}

}  // namespace

// The returned Command points into tasks, so the table must outlive it and must not be changed
// while the Command is in use. On an error the first problem found is the one reported.
Command parse_command_line(const QStringList& arguments, const TaskTable& tasks) {
    Command c;
    // Returns a copy of c as filled so far, so a wrong Command may already hold a map, a task or
    // values; only kind and error count then.
    auto wrong = [&](const QString& why) {
        c.kind = Command::Kind::wrong;
        c.error = why;
        return c;
    };
    const QString map_option = QStringLiteral("--map");
    const QString pupil_option = QStringLiteral("--leerling");
    const QString overview_option = QStringLiteral("--overzicht");
    // Matches the whole argument exactly, and yields null for anything that is no task's option.
    auto find_task = [&](const QString& option) -> const Task* {
        const auto t = std::find_if(tasks.begin(), tasks.end(),
                                    [&](const Task& task) { return task.option == option; });
        return t == tasks.end() ? nullptr : &*t;
    };
    // Names the values as the help does, for instance "Na --csv hoort klas|sommen|zetten BESTAND."
    auto values_wanted = [](const Task& t) {
        return QStringLiteral("Na %1 hoort %2.")
            .arg(t.option, t.value_names.join(QLatin1Char(' ')));
    };

    // The trainer's rules: --help and --version first, Qt's own options passed over (Qt takes
    // them when the window starts), a value never starts with a dash, "--name=value" for one.
    CommandLineGrammar grammar;
    grammar.program = QStringLiteral("hapmolen-begeleider");
    grammar.options = {{map_option, 1}, {pupil_option, 1}, {overview_option, 0}};
    // Tasks that take the rest stay out of the grammar, because the loop below removes them before
    // the grammar sees the line.
    for (const Task& t : tasks)
        if (!t.takes_rest)
            grammar.options.append({t.option, static_cast<int>(t.value_names.size())});
    // A task that takes the rest of the line takes it as it stands, options and all.
    QStringList head = arguments;
    QList<GivenOption> rest;
    // The first such task ends the search, and everything after it becomes its values. With "--map
    // X --advies jan --help" the head is "--map X" and the values are "jan" and "--help", so that
    // --help does not ask for help. Other options must therefore come before the task.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const Task* t = find_task(arguments[i]);
        if (t != nullptr && t->takes_rest) {
            head = arguments.first(i);
            rest.append({t->option, arguments.mid(i + 1)});
            break;
        }
    }
    // The arguments come without the program's name, so it is put in front again for the shared
    // parser.
    const ParsedCommandLine parsed = hpm::parse_command_line(
        QStringList{grammar.program} + head, grammar, UnknownOptions::pass_qt_options);
    switch (parsed.action) {
        case CommandLineAction::show_help:
            c.kind = Command::Kind::help;
            return c;
        case CommandLineAction::show_version:
            c.kind = Command::Kind::version;
            return c;
        case CommandLineAction::refuse:
            // Only a missing value and an unwanted or misplaced inline value get a message of
            // their own; other faults, and options not matched here, fall through to the unknown
            // argument below.
            if (parsed.fault == CommandLineFault::missing_value ||
                parsed.fault == CommandLineFault::inline_value) {
                if (parsed.fault_at == map_option)
                    return wrong(QStringLiteral("Na --map hoort een map."));
                if (parsed.fault_at == pupil_option)
                    return wrong(
                        QStringLiteral("Na --leerling hoort de sleutel van een leerling."));
                if (parsed.fault_at == overview_option)
                    return wrong(QStringLiteral("Na --overzicht hoort niets."));
                if (const Task* t = find_task(parsed.fault_at))
                    return wrong(values_wanted(*t));
            }
            return wrong(QStringLiteral("Onbekend argument: %1").arg(parsed.fault_at));
        case CommandLineAction::run:
            break;
    }

    bool has_pupil = false;
    bool has_overview = false;
    // The cut-off task comes last, as it did on the line, and goes through the same checks as the
    // others. A repeated --map or --leerling is no error: the last one counts.
    for (const GivenOption& given : parsed.given + rest) {
        if (given.name == overview_option) {
            has_overview = true;
            c.invocation.overview_only = true;
            continue;
        }
        if (given.name == map_option) {
            c.map = given.values.value(0);
            continue;
        }
        if (given.name == pupil_option) {
            has_pupil = true;
            c.invocation.pupil = given.values.value(0);
            continue;
        }
        const Task* task = find_task(given.name);
        if (task == nullptr)
            return wrong(QStringLiteral("Onbekend argument: %1").arg(given.name));
        // This also refuses the same task given twice.
        if (c.task != nullptr)
            return wrong(QStringLiteral("Geef één opdracht tegelijk (%1 en %2).")
                             .arg(c.task->option, task->option));
        c.kind = Command::Kind::task;
        c.task = task;
        c.invocation.values = given.values;
        // A task may leave check empty, and calling an empty std::function throws.
        if (task->check) {
            const QString problem = task->check(c.invocation.values);
            if (!problem.isEmpty())
                return wrong(problem);
        }
    }
    // An option that belongs with some tasks only says which.
    auto belongs = [&](const QString& option, bool Task::*takes) {
        // The member pointer picks which flag of the tasks to look at, so one function serves both
        // options and the message follows the table.
        QStringList with;
        for (const Task& t : tasks)
            if (t.*takes)
                with << t.option;
        if (with.isEmpty())
            return wrong(QStringLiteral("%1 hoort bij geen opdracht.").arg(option));
        return wrong(
            QStringLiteral("%1 hoort bij %2.").arg(option, with.join(QStringLiteral(" of "))));
    };
    // These checks wait until the loop is over, because --leerling and --overzicht may stand
    // before their task on the line.
    if (has_pupil && (c.task == nullptr || !c.task->takes_pupil))
        return belongs(pupil_option, &Task::takes_pupil);
    if (has_overview && (c.task == nullptr || !c.task->takes_overview))
        return belongs(overview_option, &Task::takes_overview);
    // Reached only for a task that accepts both options, since the checks above have returned for
    // the others.
    if (has_pupil && has_overview)
        return wrong(QStringLiteral("Geef --leerling of --overzicht, niet allebei."));
    return c;
}

QString help_text(const TaskTable& tasks) {
    QStringList lines = {
        QStringLiteral("Gebruik: hapmolen-begeleider [--map MAP] [opdracht]"),
        QString(),
        QStringLiteral("Zonder opdracht opent het venster met het klasoverzicht."),
        QString(),
    };
    auto add = [&](const QString& usage, const QString& help) {
        QString line = QStringLiteral("  ") + usage;
        // Keeps at least one space between usage and help. "--map MAP" with its indent is 11
        // characters and is padded to 30; "--csv klas|sommen|zetten BESTAND" comes to 34 and gets
        // a single space, so its help starts further right.
        line = line.size() < 30 ? line.leftJustified(30) : line + QLatin1Char(' ');
        lines << line + help;
    };
    add(QStringLiteral("--map MAP"),
        QStringLiteral("de klasmap (anders de laatst geopende map, dan de map van de Hapmolen)"));
    for (const Task& t : tasks) {
        add(t.option + QLatin1Char(' ') + t.value_names.join(QLatin1Char(' ')), t.help);
        if (t.takes_pupil)
            add(QStringLiteral("  --leerling SLEUTEL"),
                QStringLiteral("met %1: alleen deze leerling").arg(t.option));
        if (t.takes_overview)
            add(QStringLiteral("  --overzicht"),
                QStringLiteral("met %1: alleen het klasoverzicht").arg(t.option));
    }
    add(QStringLiteral("--help"), QStringLiteral("deze hulp"));
    add(QStringLiteral("--version"), QStringLiteral("de versie"));
    lines << QString()
          << QStringLiteral(
                 "Alleen de werkplaats schrijft in de klasmap. CSV-bestanden zijn UTF-8 met")
          << QStringLiteral(
                 "puntkomma's, zoals een Nederlandse spreadsheet ze zonder vragen opent.")
          << QStringLiteral(
                 "Afsluitstatus: 0 gelukt, 1 mislukt (zie de melding), 2 verkeerde opdracht.");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString version_text() {
    return QStringLiteral("hapmolen-begeleider ") + program_version() + QLatin1Char('\n');
}

QString remembered_class_folder() {
    // A setting that was never written gives an invalid QVariant, whose text is empty.
    return user_settings().value(settings_key).toString();
}

void remember_class_folder(const QString& folder) {
    // The destructor of this local object writes the change out when the function returns.
    QSettings s = user_settings();
    s.setValue(settings_key, folder);
}

// The candidates go in order of preference, with --map first and the remembered folder next.
// problem is assigned on every call, so it must not be null and an earlier message does not
// linger.
QString chosen_class_folder(const QString& map, const QString& executable_folder,
                            QString* problem) {
    const ClassFolder found =
        find_class_folder({map, remembered_class_folder(), system_conf_file(), executable_folder});
    *problem = class_folder_problem(found.folder);
    return found.folder;
}

QString unknown_pupil_problem(const QString& folder, const QString& key) {
    // A key with a slash or backslash is turned down before any path is made of it, since "../jan"
    // would name a file outside the class folder.
    const bool is_file = !key.contains(QLatin1Char('/')) && !key.contains(QLatin1Char('\\')) &&
                         QFileInfo(join_path(folder, key + QStringLiteral(".ini"))).isFile();
    // An INI file that exists but is no pupil's gets the same message as a missing one.
    if (is_file && read_pupil_ini(join_path(folder, key + QStringLiteral(".ini"))).is_pupil)
        return {};
    return QStringLiteral("Er is geen leerling met de sleutel \"%1\" in de klasmap %2.")
        .arg(key, QDir::toNativeSeparators(folder));
}

decltype(Task::run) printing_text(TextWork work) {
    // The function returned owns work, so it does not depend on the caller's copy. The status is
    // that of work alone.
    return [work = std::move(work)](const Invocation& in, QString* message) {
        QString text;
        const int status = work(in, &text, message);
        print_text(stdout, text);
        return status;
    };
}

Task csv_task() {
    return {
        .option = QStringLiteral("--csv"),
        .value_names = {QStringLiteral("klas|sommen|zetten"), QStringLiteral("BESTAND")},
        .help = QStringLiteral(
            "een regel per leerling, per gemaakte som of per soort zet (- : de standaarduitvoer)"),
        .check =
            [](const QStringList& values) {
                // Indexing is allowed here because the grammar asks for as many values as
                // value_names has, so two are present.
                if (values[0] == QLatin1String("klas") || values[0] == QLatin1String("sommen") ||
                    values[0] == QLatin1String("zetten"))
                    return QString();
                return QStringLiteral(
                           "Na --csv hoort \"klas\", \"sommen\" of \"zetten\", niet \"%1\".")
                    .arg(values[0]);
            },
        .run =
            [](const Invocation& in, QString* message) {
                const QString& table = in.values[0];
                // The check has let only three names through, so the other branch has just "klas"
                // and "zetten" to tell apart.
                if (table == QLatin1String("sommen")) {
                    // Every row needs one pupil only: the class is read a few pupils at a time.
                    *message = write_output(in.values[1], [&](ByteSink& sink) {
                        write_folder_sums_csv(in.folder, sink);
                    });
                } else {
                    // One moment is taken for both loading the class and making the moves table,
                    // so the two cannot disagree about the time.
                    const QDateTime now = QDateTime::currentDateTime();
                    // A row per pupil needs the summaries only; the moves need the trails.
                    const ClassModel model =
                        load_class(in.folder, now, {},
                                   table == QLatin1String("klas") ? ClassDepth::summaries
                                                                  : ClassDepth::records);
                    *message = write_output(in.values[1], [&](ByteSink& sink) {
                        if (table == QLatin1String("klas"))
                            write_class_csv(model, sink);
                        else
                            sink.write(moves_csv(model, now));
                    });
                }
                return message->isEmpty() ? exit_ok : exit_failed;
            },
    };
}

QString advice_lines(const ClassModel& model, const QString& key) {
    QString text;
    // The order is that of pupils_by_key. A key that matches no pupil gives an empty text, not an
    // error, so the caller has to check the key first.
    for (const Pupil* p : pupils_by_key(model))
        if (key.isEmpty() || p->record.key == key)
            text += p->record.key + QStringLiteral(": ") + p->summary.advice.codes_text() +
                    QLatin1Char('\n');
    return text;
}

Task advice_task() {
    return {
        .option = QStringLiteral("--advies"),
        .value_names = {QStringLiteral("[SLEUTEL]")},
        .help = QStringLiteral("wat elke leerling nu moet oefenen, een regel per leerling"),
        // The key may be left out, which the grammar of fixed counts cannot say.
        .takes_rest = true,
        .check =
            [](const QStringList& values) {
                // As the task swallows the whole rest of the line, an option placed after it lands
                // here as a value. The dash test stops "--advies --help" from being taken for a
                // pupil called "--help".
                if (values.size() > 1 ||
                    (values.size() == 1 && values[0].startsWith(QLatin1Char('-'))))
                    return QStringLiteral(
                        "Na --advies hoort hoogstens de sleutel van een leerling.");
                return QString();
            },
        .run =
            [](const Invocation& in, QString* message) {
                // value(0) gives an empty string when the key was left out, which here means the
                // whole class.
                const QString key = in.values.value(0);
                // Looks at one INI file before the whole class is loaded, so a mistyped key fails
                // early.
                if (!key.isEmpty()) {
                    *message = unknown_pupil_problem(in.folder, key);
                    if (!message->isEmpty())
                        return exit_failed;
                }
                // Summaries are deep enough, because advice_lines reads only the key and the
                // summary's advice.
                const ClassModel model =
                    load_class(in.folder, QDateTime::currentDateTime(), {}, ClassDepth::summaries);
                *message = write_standard_output(advice_lines(model, key).toUtf8());
                return message->isEmpty() ? exit_ok : exit_failed;
            },
    };
}

}  // namespace hpm::klas
