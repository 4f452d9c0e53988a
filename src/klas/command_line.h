// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/text_file.h"
#include "klas/class_model.h"

namespace hpm::klas {

// hapmolen-begeleider [--map DIR] [TASK VALUES... [--leerling KEY | --overzicht]]
//
// Without a task the window opens. The tasks are a table (the program's task_table()): each
// names its option, its values, its line of help and what it runs, so a new task is one more
// entry there and nothing here changes.

// Exit statuses.
inline constexpr int exit_ok = 0;
inline constexpr int exit_failed = 1;  // no class folder, unknown pupil, output not written
inline constexpr int exit_usage = 2;   // the command line itself is wrong

// What a task gets to work with.
struct Invocation {
    QString folder;              // the class folder, found and checked before the task runs
    QStringList values;          // the values after the task's option, in order
    QString pupil;               // --leerling; empty when not given
    bool overview_only = false;  // --overzicht
};

struct Task {
    QString option;           // "--csv"
    QStringList value_names;  // as the help shows them; also how many values follow the option
    QString help;             // one line, in Dutch
    // Whether the task draws (and needs a QApplication, offscreen when there is no screen).
    bool draws = false;
    bool takes_pupil = false;     // --leerling may go with it
    bool takes_overview = false;  // --overzicht may go with it (and --leerling then may not)
    // The exit status when the class folder will not do.
    int unusable_folder_status = exit_failed;
    // Every argument after the option is a value of the task; value_names only names them.
    bool takes_rest = false;
    bool needs_class_folder = true;  // false for a task on a file of its own
    // Why the values will not do, in Dutch; empty when they will. May be left empty.
    std::function<QString(const QStringList& values)> check{};
    // Runs the task: the exit status, and a message for standard error in *message.
    std::function<int(const Invocation& invocation, QString* message)> run;
};

using TaskTable = std::vector<Task>;

// The run of a task whose work is a text for standard output: work fills *text, which is printed
// whatever the status, so a report of what went wrong reaches the user too.
using TextWork = std::function<int(const Invocation& invocation, QString* text, QString* message)>;
decltype(Task::run) printing_text(TextWork work);

struct Command {
    enum class Kind { window, task, help, version, wrong };
    Kind kind = Kind::window;
    const Task* task = nullptr;
    QString map;  // --map
    Invocation invocation;
    QString error;  // for wrong: what is wrong, in Dutch
};

// The arguments after the program's name.
Command parse_command_line(const QStringList& arguments, const TaskTable& tasks);

QString help_text(const TaskTable& tasks);
QString version_text();

// The folder last opened with "Map openen…", from the user's settings; empty when none.
QString remembered_class_folder();
void remember_class_folder(const QString& folder);

// The class folder for this run, found as the trainer finds it, with --map and the
// remembered folder first. Sets problem (Dutch) when the folder will not do.
QString chosen_class_folder(const QString& map, const QString& executable_folder, QString* problem);

// The message for a --leerling key that is no pupil of the folder; empty when it is one.
QString unknown_pupil_problem(const QString& folder, const QString& key);

// --csv klas|sommen|zetten FILE; "-" for the file is standard output.
Task csv_task();

// --advies [KEY]: a line per pupil, "KEY: code, code", by key.
Task advice_task();
// Those lines for the class, or for the one pupil when key is not empty.
QString advice_lines(const ClassModel& model, const QString& key = {});

}  // namespace hpm::klas
