// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/command_line.h"

#include <gtest/gtest.h>

namespace hpm::klas {
namespace {

// The real --csv task and one drawing task that takes --leerling, as a new task would join.
TaskTable tasks() {
    // One value name means that --teken takes exactly one value. The two flags let --leerling and
    // --overzicht go with it; the errors expected further on show that --csv accepts neither, so
    // the pair of tasks covers both sides of each rule.
    Task draw;
    draw.option = QStringLiteral("--teken");
    draw.value_names = {QStringLiteral("BESTAND")};
    draw.draws = true;
    draw.takes_pupil = true;
    draw.takes_overview = true;
    return {csv_task(), draw};
}

// Options may come in any order: --map follows the task in one row and --leerling precedes it in
// another. The two values after --csv belong to it and are not stray arguments. Qt's options are
// passed over together with their value, so "offscreen" after -platform is not taken for an
// unknown argument, and --reverse passes with two dashes too.
TEST(CommandLine, ReadsTasksFromTheTable) {
    const TaskTable table = tasks();
    // A null option means that no task is expected and the task is not looked at; an empty map or
    // pupil means that none was given.
    struct Case {
        QStringList args;
        Command::Kind kind;
        const char* option;
        QStringList values;
        const char* map;
        const char* pupil;
    } cases[] = {
        {{}, Command::Kind::window, nullptr, {}, "", ""},
        {{QStringLiteral("--map"), QStringLiteral("/k")},
         Command::Kind::window,
         nullptr,
         {},
         "/k",
         ""},
        {{QStringLiteral("--csv"), QStringLiteral("sommen"), QStringLiteral("uit.csv"),
          QStringLiteral("--map"), QStringLiteral("k l")},
         Command::Kind::task,
         "--csv",
         {QStringLiteral("sommen"), QStringLiteral("uit.csv")},
         "k l",
         ""},
        {{QStringLiteral("--leerling"), QStringLiteral("anna Özt"), QStringLiteral("--teken"),
          QStringLiteral("a.pdf")},
         Command::Kind::task,
         "--teken",
         {QStringLiteral("a.pdf")},
         "",
         "anna Özt"},
        {{QStringLiteral("--csv"), QStringLiteral("klas"), QStringLiteral("x"),
          QStringLiteral("--help")},
         Command::Kind::help,
         nullptr,
         {},
         "",
         ""},
        // The trainer's rules: Qt's own options pass, "--name=value", --version over a fault.
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--csv"),
          QStringLiteral("klas"), QStringLiteral("x"), QStringLiteral("-style=fusion")},
         Command::Kind::task,
         "--csv",
         {QStringLiteral("klas"), QStringLiteral("x")},
         "",
         ""},
        {{QStringLiteral("--map=/k"), QStringLiteral("--reverse")},
         Command::Kind::window,
         nullptr,
         {},
         "/k",
         ""},
        {{QStringLiteral("--cvs"), QStringLiteral("--version")},
         Command::Kind::version,
         nullptr,
         {},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Command command = parse_command_line(c.args, table);
        // Prints the parser's own error when the kind is not the expected one, and ends the test
        // before the task is used.
        ASSERT_EQ(command.kind, c.kind) << command.error.toStdString();
        if (c.option != nullptr) {
            ASSERT_NE(command.task, nullptr);
            EXPECT_EQ(command.task->option, QString::fromUtf8(c.option));
        }
        // Checked for the other kinds too: with --help after a complete --csv task, the values
        // "klas" and "x" must not be left in the invocation.
        EXPECT_EQ(command.invocation.values, c.values);
        EXPECT_EQ(command.map, QString::fromUtf8(c.map));
        EXPECT_EQ(command.invocation.pupil, QString::fromUtf8(c.pupil));
    }
}

// One row for each way to go wrong, in which the parser must pick one message. With "-x" before an
// incomplete --csv, the unknown argument is named, not the missing values. An option never fills
// in for a missing value: in "--csv klas --map k" the file name is still lacking. "--csv=klas x"
// is refused as well, although two values can be counted, and an empty text after --map counts as
// no folder.
TEST(CommandLine, SaysInDutchWhatIsWrong) {
    const TaskTable table = tasks();
    // Where an option does not suit the task, the message names the task it does belong to, which
    // is looked up in the table: here --teken, a task that exists only in this test.
    struct Case {
        QStringList args;
        const char* error;
    } cases[] = {
        {{QStringLiteral("--csv")}, "Na --csv hoort klas|sommen|zetten BESTAND."},
        {{QStringLiteral("--csv"), QStringLiteral("klas"), QStringLiteral("--map"),
          QStringLiteral("k")},
         "Na --csv hoort klas|sommen|zetten BESTAND."},
        {{QStringLiteral("--csv"), QStringLiteral("pupils"), QStringLiteral("x")},
         "Na --csv hoort \"klas\", \"sommen\" of \"zetten\", niet \"pupils\"."},
        {{QStringLiteral("--csv"), QStringLiteral("klas"), QStringLiteral("x"),
          QStringLiteral("--teken"), QStringLiteral("y")},
         "Geef één opdracht tegelijk (--csv en --teken)."},
        {{QStringLiteral("--leerling"), QStringLiteral("a"), QStringLiteral("--csv"),
          QStringLiteral("klas"), QStringLiteral("x")},
         "--leerling hoort bij --teken."},
        {{QStringLiteral("--leerling")}, "Na --leerling hoort de sleutel van een leerling."},
        {{QStringLiteral("--map"), QString()}, "Na --map hoort een map."},
        {{QStringLiteral("klas.csv")}, "Onbekend argument: klas.csv"},
        {{QStringLiteral("-x"), QStringLiteral("--csv")}, "Onbekend argument: -x"},
        {{QStringLiteral("--csv=klas"), QStringLiteral("x")},
         "Na --csv hoort klas|sommen|zetten BESTAND."},
        {{QStringLiteral("--csv"), QStringLiteral("klas"), QStringLiteral("x"),
          QStringLiteral("--overzicht")},
         "--overzicht hoort bij --teken."},
        {{QStringLiteral("--overzicht"), QStringLiteral("--teken"), QStringLiteral("x"),
          QStringLiteral("--leerling"), QStringLiteral("a")},
         "Geef --leerling of --overzicht, niet allebei."},
        {{QStringLiteral("--teken"), QStringLiteral("x"), QStringLiteral("--overzicht=ja")},
         "Na --overzicht hoort niets."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Command command = parse_command_line(c.args, table);
        EXPECT_EQ(command.kind, Command::Kind::wrong);
        // The whole sentence is compared, so a change of wording or punctuation in the parser has
        // to be made here as well.
        EXPECT_EQ(command.error, QString::fromUtf8(c.error));
    }
}

// --overzicht takes no value, so the task name after it is still read as a task and "x" goes to
// --teken. The second parse leaves the option out and shows that overview_only is off by default.
TEST(CommandLine, OverviewAloneGoesWithATaskThatTakesIt) {
    const Command command = parse_command_line(
        {QStringLiteral("--overzicht"), QStringLiteral("--teken"), QStringLiteral("x")}, tasks());
    ASSERT_EQ(command.kind, Command::Kind::task) << command.error.toStdString();
    EXPECT_TRUE(command.invocation.overview_only);
    EXPECT_EQ(command.invocation.values, QStringList{QStringLiteral("x")});
    EXPECT_FALSE(parse_command_line({QStringLiteral("--teken"), QStringLiteral("x")}, tasks())
                     .invocation.overview_only);
}

// --teken is made up by tasks(), so its lines can only be there if the help is built from the
// table: the option with its value names, and the tasks that --leerling and --overzicht go with.
TEST(CommandLine, HelpNamesEveryTask) {
    const QString help = help_text(tasks());
    EXPECT_TRUE(help.contains(QStringLiteral("--csv klas|sommen|zetten BESTAND")));
    EXPECT_TRUE(help.contains(QStringLiteral("--teken BESTAND")));
    EXPECT_TRUE(help.contains(QStringLiteral("met --teken: alleen deze leerling")));
    EXPECT_TRUE(help.contains(QStringLiteral("met --teken: alleen het klasoverzicht")));
}

}  // namespace
}  // namespace hpm::klas
