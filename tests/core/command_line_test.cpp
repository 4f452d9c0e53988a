// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/command_line.h"

#include <gtest/gtest.h>

namespace hpm {
namespace {

// The teacher's program's options: one value, two values, a flag-like option with values
// after it and a file at the end, so every shape the parser knows is in the table.
CommandLineGrammar sample_spec() {
    return {QStringLiteral("hapmolen-begeleider"),
            {{QStringLiteral("--map"), 1},
             {QStringLiteral("--csv"), 2},
             {QStringLiteral("--maak"), 1},
             {QStringLiteral("--rest"), 1}},
            1};
}

TEST(ParseCommandLine, ActionsAndRefusals) {
    struct Case {
        QStringList arguments;  // without the program's name
        CommandLineAction action;
        const char* error;
    };
    using A = CommandLineAction;
    const Case cases[] = {
        {{}, A::run, ""},
        {{QStringLiteral("--map"), QStringLiteral("/srv/klas")}, A::run, ""},
        {{QStringLiteral("--map=/srv/klas 7")}, A::run, ""},
        {{QStringLiteral("--csv"), QStringLiteral("klas"), QStringLiteral("uit.csv")}, A::run, ""},
        {{QStringLiteral("--maak"), QStringLiteral("5"), QStringLiteral("sommen.hpm")}, A::run, ""},
        {{QStringLiteral("--"), QStringLiteral("--raar.hpm")}, A::run, ""},
        {{QStringLiteral("-")}, A::run, ""},
        {{QStringLiteral("--help")}, A::show_help, ""},
        {{QStringLiteral("-h")}, A::show_help, ""},
        {{QStringLiteral("--version")}, A::show_version, ""},
        {{QStringLiteral("--version"), QStringLiteral("--help")}, A::show_help, ""},
        // Help wins over a fault on the same line.
        {{QStringLiteral("--kleur"), QStringLiteral("--help")}, A::show_help, ""},
        {{QStringLiteral("--kleur")}, A::refuse, "onbekende optie: --kleur"},
        {{QStringLiteral("-x")}, A::refuse, "onbekende optie: -x"},
        {{QStringLiteral("--kleur=rood")}, A::refuse, "onbekende optie: --kleur=rood"},
        {{QStringLiteral("--map")}, A::refuse, "bij --map hoort een waarde"},
        {{QStringLiteral("--map=")}, A::refuse, "bij --map hoort een waarde"},
        {{QStringLiteral("--csv"), QStringLiteral("klas"), QString()},
         A::refuse,
         "bij --csv horen 2 waarden"},
        // A value never looks like an option: the folder is missing, --version is seen.
        {{QStringLiteral("--map"), QStringLiteral("--version")}, A::show_version, ""},
        {{QStringLiteral("--map"), QStringLiteral("-p")}, A::refuse, "bij --map hoort een waarde"},
        {{QStringLiteral("--csv"), QStringLiteral("klas")}, A::refuse, "bij --csv horen 2 waarden"},
        {{QStringLiteral("--csv=klas")}, A::refuse, "schrijf --csv met spaties voor elke waarde"},
        {{QStringLiteral("--help=ja")}, A::refuse, "onbekende optie: --help=ja"},
        {{QStringLiteral("a.hpm"), QStringLiteral("b.hpm")},
         A::refuse,
         "onverwacht argument: b.hpm"},
        // The first fault is the one reported.
        {{QStringLiteral("--x"), QStringLiteral("--y")}, A::refuse, "onbekende optie: --x"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed =
            parse_command_line(QStringList{QStringLiteral("prog")} + c.arguments, sample_spec());
        const std::string line = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(parsed.action, c.action) << line;
        EXPECT_EQ(parsed.error.toStdString(), c.error) << line;
    }
}

TEST(ParseCommandLine, ValuesInOrder) {
    const ParsedCommandLine parsed = parse_command_line(
        {QStringLiteral("prog"), QStringLiteral("--map=/a"), QStringLiteral("--csv"),
         QStringLiteral("sommen"), QStringLiteral("s.csv"), QStringLiteral("--map"),
         QStringLiteral("/b"), QStringLiteral("uit.hpm")},
        sample_spec());
    ASSERT_EQ(parsed.action, CommandLineAction::run);
    EXPECT_EQ(parsed.value(QStringLiteral("--map")), QStringLiteral("/b"));
    ASSERT_EQ(parsed.given.size(), 3);
    EXPECT_EQ(parsed.given[1].values,
              (QStringList{QStringLiteral("sommen"), QStringLiteral("s.csv")}));
    EXPECT_EQ(parsed.positional, QStringList{QStringLiteral("uit.hpm")});
    EXPECT_FALSE(parsed.has(QStringLiteral("--rest")));
    EXPECT_TRUE(parsed.value(QStringLiteral("--rest")).isEmpty());
}

// Before Qt has taken its options out, they and their values are passed over; anything else
// unknown is refused already, so that a wrong option needs no screen to be reported.
TEST(ParseCommandLine, FirstLookPassesQtOptionsOver) {
    struct Case {
        QStringList arguments;
        CommandLineAction action;
    };
    using A = CommandLineAction;
    const Case cases[] = {
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse")},
         A::run},
        {{QStringLiteral("--style"), QStringLiteral("fusion"), QStringLiteral("--map"),
          QStringLiteral("/srv/klas")},
         A::run},
        {{QStringLiteral("-qmljsdebugger=port:1234")}, A::run},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version")},
         A::show_version},
        // The value of a Qt option is not a positional argument, but one more is.
        {{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("a.hpm"),
          QStringLiteral("b.hpm")},
         A::refuse},
        {{QStringLiteral("-reverse=ja")}, A::refuse},
        {{QStringLiteral("-kleur")}, A::refuse},
        {{QStringLiteral("-platform")}, A::run},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed =
            parse_command_line(QStringList{QStringLiteral("prog")} + c.arguments, sample_spec(),
                               UnknownOptions::pass_qt_options);
        EXPECT_EQ(parsed.action, c.action) << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
    // Without the first look's leave, Qt's options are as unknown as any other.
    EXPECT_EQ(
        parse_command_line({QStringLiteral("prog"), QStringLiteral("-reverse")}, sample_spec())
            .action,
        CommandLineAction::refuse);
}

TEST(CommandLineRefusal, StatusAndMessage) {
    EXPECT_EQ(command_line_exit_status(CommandLineAction::refuse), 2);
    EXPECT_EQ(command_line_exit_status(CommandLineAction::show_help), 0);
    EXPECT_EQ(command_line_exit_status(CommandLineAction::show_version), 0);
    const ParsedCommandLine parsed =
        parse_command_line({QStringLiteral("prog"), QStringLiteral("--kleur")}, sample_spec());
    EXPECT_EQ(command_line_refusal(sample_spec(), parsed),
              QStringLiteral("hapmolen-begeleider: onbekende optie: --kleur\n"
                             "Zie 'hapmolen-begeleider --help'.\n"));
}

}  // namespace
}  // namespace hpm
