// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace hpm {

// The command line of both programs: their own options, and the --help, --version and refusal
// rules they share. Qt's own options (-platform, -style, ...) are taken out by Qt before this
// sees the arguments.

struct CommandLineOption {
    QString name;    // with its dashes: "--map"
    int values = 0;  // how many arguments follow it: "--csv klas FILE" takes 2
};

struct CommandLineGrammar {
    QString program;  // the name in messages: "hapmolen"
    QList<CommandLineOption> options;
    qsizetype max_positional = 0;  // arguments that are no option, such as a FILE at the end
};

enum class CommandLineAction { run, show_help, show_version, refuse };

struct GivenOption {
    QString name;
    QStringList values;
};

// What a refused command line does wrong, for a program that words its own message.
enum class CommandLineFault {
    none,
    unknown_option,       // an option the program does not know
    inline_value,         // "--name=value" on an option without exactly one value
    missing_value,        // too few values after an option, or an empty one
    unexpected_argument,  // more arguments that are no option than the program takes
};

struct ParsedCommandLine {
    CommandLineAction action = CommandLineAction::run;
    QList<GivenOption> given;  // in the order given
    QStringList positional;
    QString error;  // in Dutch; empty unless refused
    CommandLineFault fault = CommandLineFault::none;
    QString fault_at;  // the option or argument of the fault (an option without its "=value")

    bool has(const QString& name) const;
    // The first value of the option given last under that name; empty when not given.
    QString value(const QString& name) const;
};

enum class UnknownOptions {
    refuse,
    // For the first look, before Qt has taken its own options out: Qt's options (see
    // is_qt_option) and their values are passed over, so --help, --version and a wrong option
    // are answered before the window system is started and need no screen.
    pass_qt_options,
};

// Whether an argument is one of the options Qt's application objects take out of the command
// line (-platform, -style, -reverse, ...); *values is set to how many arguments follow it.
// Qt also takes them with two dashes, and the ones with a value also as "-name=value".
bool is_qt_option(const QString& argument, int* values);

// Reads arguments (the program's name first, as QCoreApplication::arguments() gives them).
// --help (or -h) wins over --version, and both win over any fault, so a mistyped line with
// --help still prints the help. "--name=value" serves an option with one value. After "--"
// every argument counts as a positional one. An empty value counts as a missing one.
ParsedCommandLine parse_command_line(const QStringList& arguments,
                                     const CommandLineGrammar& grammar,
                                     UnknownOptions unknown = UnknownOptions::refuse);

// 0 for help and version, 2 for a refused command line (the usual status of a usage fault);
// running has no status of its own here.
int command_line_exit_status(CommandLineAction action);

// The line for standard error when refused: the fault and where help is.
QString command_line_refusal(const CommandLineGrammar& grammar, const ParsedCommandLine& parsed);

// Writes text to standard output or error in the local encoding, at once (a script reading the
// output of a task sees it before the program goes on).
void print_text(std::FILE* stream, const QString& text);

}  // namespace hpm
