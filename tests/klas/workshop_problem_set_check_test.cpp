// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/problem_set_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

namespace hpm::klas {
namespace {

// Checks the verdict and message that a problem set's lines get, first on bytes in memory, then
// through the command that reads a file and returns an exit status. Tables pair input with one
// expected entry per line, and a shared helper compares them in file order. Where a scenario
// runner is built in, the trainer itself works through a mixed set, and its skips and worked sums
// must match the checker's verdicts. Order matters throughout, since the verdict on a sum can
// depend on the sums before it.
struct Expected {
    LineVerdict verdict;
    const char* message;  // empty for a valid sum
};

constexpr LineVerdict valid = LineVerdict::valid;
constexpr LineVerdict skipped = LineVerdict::skipped;
constexpr LineVerdict unreadable = LineVerdict::unreadable;

// The three texts a skipped sum can carry in these tables. The trainer comparison holds the
// checker to the trainer's own wording.
const char* const too_big_for_divisor = "Deeltal te groot vergeleken bij deler.";
const char* const zero_or_negative = "Deeltal of deler nul of negatief.";
const char* const too_big = "Deeltal of deler te groot.";

// Returns void because the fatal ASSERT checks need that. They end only this helper, not the
// calling test, and the size check keeps the index within both lists.
void expect_lines(const ProblemSetCheck& check, const std::vector<Expected>& expected) {
    ASSERT_TRUE(check.readable);
    ASSERT_EQ(check.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(check.lines[i].line, static_cast<int>(i + 1));
        EXPECT_EQ(check.lines[i].verdict, expected[i].verdict);
        // Decoded as UTF-8 because a message such as "maar één getal" goes beyond ASCII.
        EXPECT_EQ(check.lines[i].message, QString::fromUtf8(expected[i].message));
    }
}

// Two good sums first: a set of mostly bad lines is no problem set at all (see below).
QByteArray after_two(const QByteArray& line) {
    // With the line under test that makes two good sums out of three, enough for the file to pass
    // as a problem set.
    return "84,4\r\n97,3\r\n" + line;
}

TEST(ProblemSetCheck, EachLineGetsTheTrainersVerdict) {
    const Expected ok{valid, ""};
    const struct Case {
        const char* what;
        QByteArray bytes;
        std::vector<Expected> lines;
    } cases[] = {
        {"valid", "84,4\r\n", {ok}},
        {"zero divisor: pass A", "5,0\r\n", {{skipped, too_big_for_divisor}}},
        {"negative", "-5,3\r\n", {{skipped, zero_or_negative}}},
        {"too large", "2000000,30\r\n", {{skipped, too_big}}},
        {"blanks around numbers", "  84 , 4  \r\n", {ok}},
        {"tabs", "84\t4\r\n", {ok}},
        {"a semicolon", "84;4\r\n", {ok}},
        {"letters", after_two("84,vier\r\n"), {ok, ok, {unreadable, "geen getal"}}},
        {"one number", after_two("84\r\n"), {ok, ok, {unreadable, "maar één getal"}}},
        {"a third field",
         after_two("84,4,2\r\n"),
         {ok, ok, {unreadable, "meer dan twee getallen"}}},
        {"out of the 32-bit range",
         after_two("99999999999,3\r\n"),
         {ok, ok, {unreadable, "getal buiten bereik"}}},
        {"an empty line in between", "84,4\r\n\r\n97,3", {ok, {unreadable, "lege regel"}, ok}},
        {"CR LF and LF", "84,4\r\n97,3\n75,5\r", {ok, ok, ok}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "84,4\r\n",
         {ok}},
        {"UTF-16",
         QByteArray("\xFF\xFE"
                    "8\0"
                    "4\0"
                    ",\0"
                    "4\0",
                    10),
         {ok}},
        {"empty lines at the end are not counted", "84,4\r\n\r\n \r\n", {ok}},
        // The passes run one after the other: the sum after a negative one is seen by B and C
        // alone, so a sum that pass A refuses on its own is worked here.
        {"the sums before decide", "-5,3\r\n900000,2\r\n", {{skipped, zero_or_negative}, ok}},
        {"on its own", "900000,2\r\n", {{skipped, too_big_for_divisor}}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProblemSetCheck check = check_problem_set(c.bytes);
        // Holds for the empty file as well: no lines at all is not the same as a refused set.
        EXPECT_FALSE(check.not_a_problem_set);
        expect_lines(check, c.lines);
    }
}

// Here only two of five lines are sums. Those two turn from valid to skipped with a message about
// the whole file, while the unreadable lines keep their own reasons.
TEST(ProblemSetCheck, AFileTheTrainerRefusesStillShowsWhatIsWrongPerLine) {
    const ProblemSetCheck check = check_problem_set("84,4\r\nacht\r\n84,5;4\r\n\r\n97,3\r\n");
    EXPECT_TRUE(check.not_a_problem_set);
    expect_lines(check, {{skipped, "niet gemaakt: het bestand is geen sommenbestand"},
                         {unreadable, "geen getal"},
                         {unreadable, "meer dan twee getallen"},
                         {unreadable, "lege regel"},
                         {skipped, "niet gemaakt: het bestand is geen sommenbestand"}});
    EXPECT_FALSE(check.clean());
    EXPECT_TRUE(check_report(check).contains(QStringLiteral("Dit is geen sommenbestand")));
    // Control characters are reported as no text, not as a missing number. The length of 10 covers
    // the six bytes of the first line and four of the second.
    EXPECT_EQ(check_problem_set(QByteArray("84,4\r\n\x01\x02\r\n", 10)).lines[1].message,
              QStringLiteral("geen tekst"));
}

// The status is 0 when every line is a valid sum, 1 when the file was read but is not clean, and 2
// when it cannot be read.
TEST(ProblemSetCheck, ReportSummaryAndExitStatus) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sommen.hpm"));
    // Every call rewrites the same path, so the file is truncated, and closed before run_check
    // opens it. A lambda that returns a value cannot use ASSERT, hence EXPECT.
    const auto run = [&](const QByteArray& bytes, QString* out) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        QString error;
        const int status = run_check(path, out, &error);
        EXPECT_TRUE(error.isEmpty());
        return status;
    };
    QString out;
    EXPECT_EQ(run("84,4\r\n97,3\r\n", &out), 0);
    EXPECT_EQ(out, QStringLiteral("2 van de 2 regels zijn geldige sommen\n"));
    // The noun and the verb both follow the count: "1 regel is" against "2 regels zijn".
    EXPECT_EQ(run("84,4\r\n", &out), 0);
    EXPECT_EQ(out, QStringLiteral("1 van de 1 regel is een geldige som\n"));
    EXPECT_EQ(run("84,4\r\n5,0\r\nx\r\n97,3\r\n", &out), 1);
    EXPECT_EQ(out, QStringLiteral("regel 2: Deeltal te groot vergeleken bij deler.\n"
                                  "regel 3: geen getal\n"
                                  "2 van de 4 regels zijn geldige sommen\n"));
    // A set without a single sum gives the pupil nothing to do.
    EXPECT_EQ(run("\r\n\r\n", &out), 1);
    // Both lines are empty lines at the end, so neither is counted and the total is 0.
    EXPECT_EQ(out, QStringLiteral("0 van de 0 regels zijn geldige sommen\n"));

    QString error;
    EXPECT_EQ(run_check(dir.filePath(QStringLiteral("er-niet.hpm")), &out, &error), 2);
    EXPECT_TRUE(error.endsWith(QStringLiteral("er-niet.hpm kan niet gelezen worden.")));
    // A directory exists but cannot be read as a file, so it gets the same status as a missing
    // one.
    EXPECT_EQ(run_check(dir.path(), &out, &error), 2);
}

TEST(ProblemSetCheck, LinesPastTheLastOneReadMakeTheSetUnclean) {
    QByteArray bytes;
    // The loop includes its bound, so the file has exactly one line more than is read.
    for (int i = 0; i <= max_sum_lines; ++i) bytes += "84,4\r\n";
    const ProblemSetCheck check = check_problem_set(bytes);
    EXPECT_TRUE(check.cut_short);
    // Every line that was read is valid, so only the cut can make the set unclean and give the
    // report its first line.
    EXPECT_EQ(check.valid_count(), max_sum_lines);
    EXPECT_FALSE(check.clean());
    EXPECT_TRUE(check_report(check).startsWith(QStringLiteral("regel 32768: ")));
}

#ifdef HAPMOLEN_SCENARIO_RUNNER
// The trainer itself, started at sum `from` through the scenario runner: the sums it skips
// with the first line of each message, and the sum it works (0 when none is left).
struct TrainerStart {
    // Keyed by the number the trainer prints, which counts from 1 like the checker's line numbers.
    std::map<int, QString> skipped;
    int worked = 0;
};

// Writes a scenario that holds the set and the stored number of the next sum, runs it in a
// separate process, and reads the outcome back from the transcript.
TrainerStart run_trainer(const QStringList& lines, int from) {
    QTemporaryDir dir;
    QString scenario = QStringLiteral("file sommen.hpm\n") + lines.join(QLatin1Char('\n')) +
                       QStringLiteral("\nend\nstored volgende_som ") + QString::number(from) +
                       QStringLiteral("\nmachine\n");
    const QString path = dir.filePath(QStringLiteral("walk.scn"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(scenario.toUtf8());
    f.close();
    QProcess runner;
    runner.start(QStringLiteral(HAPMOLEN_SCENARIO_RUNNER), {path});
    EXPECT_TRUE(runner.waitForFinished(60000));
    const QString transcript = QString::fromUtf8(runner.readAllStandardOutput());
    TrainerStart start;
    // The transcript does not give the number of the worked sum here, so it is derived: the sum
    // after the last one skipped, or `from` itself when nothing was skipped.
    int next = from;
    // The message stands on one transcript line with its line break written as a backslash and an
    // n, which the raw string matches literally. Group 1 is the text before it and group 2 the
    // number. MultilineOption lets ^ and $ match at every line.
    static const QRegularExpression skip(
        QStringLiteral(R"(^message info ok: (.*)\\nSom (\d+) overgeslagen\.$)"),
        QRegularExpression::MultilineOption);
    for (auto it = skip.globalMatch(transcript); it.hasNext();) {
        const auto m = it.next();
        start.skipped[m.captured(2).toInt()] = m.captured(1);
        next = m.captured(2).toInt() + 1;
    }
    // Without this window no sum was set up, and worked stays 0 even though next has moved on.
    if (transcript.contains(QStringLiteral("opens hpm1")))
        start.worked = next;
    return start;
}

// Sums 2, 3 and 7 are the valid ones, so the trainer starts at 1, 3, 4 and 8, and the last start
// finds nothing to work. Sum 2, 900000,2, is valid only because the negative sum comes before it.
TEST(ProblemSetCheck, AgreesWithTheTrainerWorkingThroughTheSet) {
    const QStringList lines = {
        QStringLiteral("-5,3"),     QStringLiteral("900000,2"), QStringLiteral("84,4"),
        QStringLiteral("5,0"),      QStringLiteral("x 4"),      QStringLiteral("2000000,30"),
        QStringLiteral("\t97 , 3"), QStringLiteral("84,4,2"),   QStringLiteral("100000,1"),
    };
    const ProblemSetCheck check = check_problem_set(lines.join(QStringLiteral("\r\n")).toUtf8());
    // The numbers from the transcript index check.lines below, so the sizes must agree first.
    ASSERT_EQ(check.lines.size(), static_cast<size_t>(lines.size()));
    // The pupil goes on after each worked sum with the next one, as after a finished sum.
    int from = 1;
    while (from <= lines.size()) {
        const TrainerStart start = run_trainer(lines, from);
        for (const auto& [n, first_line] : start.skipped) {
            SCOPED_TRACE(n);
            const LineCheck& line = check.lines[static_cast<size_t>(n - 1)];
            EXPECT_NE(line.verdict, LineVerdict::valid);
            // Only skipped lines share their text with the trainer. For an unreadable line the
            // checker has its own wording, so there it is enough that it is not valid.
            if (line.verdict == LineVerdict::skipped) {
                EXPECT_EQ(line.message, first_line);
            }
        }
        if (start.worked == 0)
            break;
        EXPECT_EQ(check.lines[static_cast<size_t>(start.worked - 1)].verdict, LineVerdict::valid)
            << start.worked;
        from = start.worked + 1;
    }
    // The loop judges only the lines the trainer reported. The count also catches a valid verdict
    // on a line it never mentioned.
    EXPECT_EQ(check.valid_count(), 3);
}
#endif

}  // namespace
}  // namespace hpm::klas
