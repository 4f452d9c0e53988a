// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <algorithm>

namespace hpm {

namespace {

// Turns the argument list into options with their values, positional arguments and one action,
// judged against the grammar a program supplies. Parsing goes through the whole list even after a
// fault, keeping the first fault found, so that a later request for help or the version can still
// override it. The action is settled only at the end, and the small functions after the parser
// turn the result into an exit status and a message.
const CommandLineOption* find_option(const CommandLineGrammar& grammar, const QString& name) {
    for (const CommandLineOption& option : grammar.options) {
        if (option.name == name) {
            // Points into the grammar's own list, so it is valid only while that list exists
            // unchanged.
            return &option;
        }
    }
    return nullptr;
}

// A value never starts with a dash: "--map --help" lacks its folder rather than naming a folder
// "--help". A lone "-" is the usual name of standard input or output and passes.
bool looks_like_option(const QString& argument) {
    // By this test "-5" is an option too, so a negative number cannot be given as a separate
    // value.
    return argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
}

// The options of QGuiApplication, QApplication and the platform plugins, as Qt 6 documents them.
struct QtOption {
    const char* name;
    int values;
};
// Names stand here without dashes, as is_qt_option strips them before it compares.
constexpr QtOption qt_options[] = {
    {"platform", 1},      {"platformpluginpath", 1},
    {"platformtheme", 1}, {"plugin", 1},
    {"qmljsdebugger", 1}, {"qwindowgeometry", 1},
    {"geometry", 1},      {"qwindowtitle", 1},
    {"title", 1},         {"qwindowicon", 1},
    {"icon", 1},          {"session", 1},
    {"display", 1},       {"name", 1},
    {"style", 1},         {"stylesheet", 1},
    {"reverse", 0},       {"widgetcount", 0},
    {"testability", 0},   {"nograb", 0},
    {"dograb", 0},        {"sync", 0},
};

}  // namespace

bool is_qt_option(const QString& argument, int* values) {
    QString name = argument;
    // Drops one of two dashes, so "--platform" and "-platform" go the same way from here.
    if (name.startsWith(QLatin1String("--"))) {
        name.remove(0, 1);
    }
    if (!name.startsWith(QLatin1Char('-'))) {
        return false;
    }
    name.remove(0, 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    const bool inline_value = equals > 0;
    if (inline_value) {
        name.truncate(equals);
    }
    for (const QtOption& option : qt_options) {
        if (name == QLatin1String(option.name) && (!inline_value || option.values == 1)) {
            *values = inline_value ? 0 : option.values;
            return true;
        }
    }
    return false;
}

bool ParsedCommandLine::has(const QString& name) const {
    for (const GivenOption& option : given) {
        if (option.name == name) {
            return true;
        }
    }
    return false;
}

QString ParsedCommandLine::value(const QString& name) const {
    // Searches from the back: "--map a --map b" gives b.
    for (qsizetype i = given.size() - 1; i >= 0; --i) {
        if (given[i].name == name) {
            // An option without values gives an empty string here, the same as one that was not
            // given; has() tells the two apart.
            return given[i].values.value(0);
        }
    }
    return {};
}

ParsedCommandLine parse_command_line(const QStringList& arguments,
                                     const CommandLineGrammar& grammar, UnknownOptions unknown) {
    ParsedCommandLine parsed;
    bool help = false;
    bool version = false;
    bool only_positional = false;
    // Starts at 1 to skip the program's name; an empty list simply yields the defaults.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (only_positional || !looks_like_option(argument)) {
            parsed.positional.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            only_positional = true;
            continue;
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            help = true;
            continue;
        }
        if (argument == QLatin1String("--version")) {
            version = true;
            continue;
        }
        QString name = argument;
        QStringList values;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // The 2 demands a name after the dashes: "--=x" stays whole and ends up as unknown. An
        // argument with a single dash is not split either.
        const bool inline_value = argument.startsWith(QLatin1String("--")) && equals > 2;
        if (inline_value) {
            name = argument.left(equals);
            values.append(argument.mid(equals + 1));
        }
        const CommandLineOption* option = find_option(grammar, name);
        int qt_values = 0;
        // The grammar is consulted first, so a program's own option wins over a Qt option of the
        // same name.
        if (option == nullptr && unknown == UnknownOptions::pass_qt_options &&
            is_qt_option(argument, &qt_values)) {
            // Skips the values too, or they would count as positional. The bound keeps i inside
            // the list when "-platform" comes last without its value.
            i = std::min(i + qt_values, arguments.size() - 1);
            continue;
        }
        if (option == nullptr) {
            if (parsed.error.isEmpty()) {
                parsed.error = QStringLiteral("onbekende optie: ") + argument;
                parsed.fault = CommandLineFault::unknown_option;
                parsed.fault_at = argument;
            }
            continue;
        }
        // Options with several values are refused here as well: "--csv=klas FILE" must be written
        // with spaces.
        if (inline_value && option->values != 1) {
            if (parsed.error.isEmpty()) {
                parsed.fault = CommandLineFault::inline_value;
                parsed.fault_at = name;
                if (option->values == 0) {
                    parsed.error =
                        QStringLiteral("bij ") + name + QStringLiteral(" hoort geen waarde");
                } else {
                    parsed.error = QStringLiteral("schrijf ") + name +
                                   QStringLiteral(" met spaties voor elke waarde");
                }
            }
            continue;
        }
        // An inline value already fills the list, so nothing more is taken then. Stopping at a
        // dash leaves that argument for the next round: in "--map --help" the folder is missing,
        // but --help is still seen and wins.
        while (values.size() < option->values && i + 1 < arguments.size() &&
               !looks_like_option(arguments[i + 1])) {
            values.append(arguments[++i]);
        }
        // An empty value ("--map=" or "--map ''") names nothing and counts as missing.
        if (values.size() < option->values || values.contains(QString())) {
            if (parsed.error.isEmpty()) {
                parsed.fault = CommandLineFault::missing_value;
                parsed.fault_at = name;
                if (option->values == 1) {
                    parsed.error =
                        QStringLiteral("bij ") + name + QStringLiteral(" hoort een waarde");
                } else {
                    parsed.error = QStringLiteral("bij ") + name + QStringLiteral(" horen ") +
                                   QString::number(option->values) + QStringLiteral(" waarden");
                }
            }
            continue;
        }
        // Reached only with the full number of non-empty values, so whoever reads given need not
        // check them again.
        parsed.given.append({name, values});
    }
    // Checked after the loop, so a fault in an option takes precedence. The index max_positional
    // is the first argument too many: with a maximum of 1, "a b" reports b.
    if (parsed.positional.size() > grammar.max_positional && parsed.error.isEmpty()) {
        parsed.error = QStringLiteral("onverwacht argument: ") +
                       parsed.positional.value(grammar.max_positional);
        parsed.fault = CommandLineFault::unexpected_argument;
        parsed.fault_at = parsed.positional.value(grammar.max_positional);
    }
    // Clears the fault but leaves given and positional as they were collected.
    if (help || version) {
        parsed.action = help ? CommandLineAction::show_help : CommandLineAction::show_version;
        parsed.error.clear();
        parsed.fault = CommandLineFault::none;
        parsed.fault_at.clear();
    } else if (!parsed.error.isEmpty()) {
        parsed.action = CommandLineAction::refuse;
    }
    return parsed;
}

int command_line_exit_status(CommandLineAction action) {
    return action == CommandLineAction::refuse ? 2 : 0;
}

// Gives, for example, "hapmolen: onbekende optie: --foo" and on the next line "Zie 'hapmolen
// --help'." It expects a refused line, since the error text is put in as it stands.
QString command_line_refusal(const CommandLineGrammar& grammar, const ParsedCommandLine& parsed) {
    return grammar.program + QStringLiteral(": ") + parsed.error + QLatin1Char('\n') +
           QStringLiteral("Zie '") + grammar.program + QStringLiteral(" --help'.") +
           QLatin1Char('\n');
}

void print_text(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    // Written by byte count rather than as a format, so a percent sign in the text has no special
    // meaning.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace hpm
