// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sum_table.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "support/fake_ports.h"

namespace hpm {
namespace {

using namespace Qt::StringLiterals;

using testing::FakeDialogs;

// Checks how a problem set file becomes a table of sums and how a session then steps over the sums
// that cannot be given. load writes bytes to the path in the session and runs load_sum_table,
// which fills sum_table and sum_count and reports trouble through the fake dialogs. A line that
// cannot be read stays in the table as a bad record, so sum numbers keep matching line numbers.
// advance_to_valid_sum works on that table later: it moves sum_index, shows the reasons and lowers
// maxsomeff.
class SumTable : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    Session s;
    FakeDialogs dialogs;

    void SetUp() override { s.problem_set_path = dir.filePath(QStringLiteral("sommen.hpm")); }

    // The file is closed before loading so that its bytes are on disk. Dialogs are not cleared
    // here: a test that loads more than once sees the messages of earlier loads too, unless it
    // clears them itself.
    void load(const QByteArray& bytes) {
        QFile f(s.problem_set_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        load_sum_table(s, dialogs);
    }

    // One record as text: "a,b" for a sum, "bad" for a bad line.
    QStringList records() const {
        QStringList out;
        for (const SumRecord& r : s.sum_table) {
            out << (r.bad_line() ? QStringLiteral("bad")
                                 : QString::number(r.dividend) + QLatin1Char(',') +
                                       QString::number(r.divisor));
        }
        return out;
    }
};

TEST_F(SumTable, GoodLinesInEveryAllowedForm) {
    // A comma, semicolon, tab or blank can part the numbers, with blanks and tabs around them. The
    // full 32-bit range is taken, and so is a divisor of 0: loading only judges the form of a
    // line, and whether the sum can be given is decided when it is reached.
    load(
        "5,3\r\n"
        " 5 , 3 \r\n"
        "5 3\r\n"
        "\t-12,\t4\r\n"
        "007,0\r\n"
        "2147483647,-2147483648\r\n"
        "84;4\r\n"
        "84\t4\r\n"
        "84 ; 4\r\n"
        "84\t;\t4\r\n"
        " 84; 4\t\r\n");
    EXPECT_EQ(records(), (QStringList{u"5,3"_s, u"5,3"_s, u"5,3"_s, u"-12,4"_s, u"7,0"_s,
                                      u"2147483647,-2147483648"_s, u"84,4"_s, u"84,4"_s, u"84,4"_s,
                                      u"84,4"_s, u"84,4"_s}));
    EXPECT_EQ(s.sum_count, 11);
    // The same bytes in memory read alike.
    EXPECT_EQ(read_sum_set("84;4\r\n-1\t2").records.size(), 2u);
    EXPECT_TRUE(dialogs.shown.empty());
}

// Every line that is not a sum keeps its place, with the reason a supervisor is shown.
TEST_F(SumTable, AnyOtherLineIsABadLineThatKeepsItsPlaceWithItsReason) {
    // Two characters, 997 blanks and one digit make 1000, the longest line accepted. One blank
    // more gives 1001, and the line is refused for its length although its two numbers are fine.
    const QByteArray longest_good = "1," + QByteArray(997, ' ') + "2";  // 1000 characters
    const QByteArray too_long = "1," + QByteArray(998, ' ') + "2";
    struct Case {
        QByteArray line;
        const char* reason;  // "" for a good line
    };
    // The reason depends on what is missing and where: "5," has one number, but ",5" and "5,,3"
    // have an empty place before or between numbers and count as no number. A decimal comma, as in
    // 84,5;4, gives three numbers. 2147483648 is one beyond the largest 32-bit value and has its
    // own reason, also when the number is far longer.
    const Case cases[] = {
        {"", "lege regel"},
        {"  ", "lege regel"},
        {"5", "maar één getal"},
        {"5,", "maar één getal"},
        {"5 ; ", "maar één getal"},
        {",5", "geen getal"},
        {"5,3,1", "meer dan twee getallen"},
        {"5 3 1", "meer dan twee getallen"},
        {"84,5;4", "meer dan twee getallen"},
        {"a,3", "geen getal"},
        {"5,b", "geen getal"},
        {"5.0,3", "geen getal"},
        {"5,3.5", "geen getal"},
        {"2147483648,1", "getal buiten bereik"},
        {"1,-2147483649", "getal buiten bereik"},
        {"99999999999999999999999,1", "getal buiten bereik"},
        {"5,,3", "geen getal"},
        {"5;;3", "geen getal"},
        {"5,;3", "geen getal"},
        {"--5,3", "geen getal"},
        {"- 5,3", "geen getal"},
        {"5-3", "geen getal"},
        {"+5,3", "geen getal"},
        {"5,3x", "geen getal"},
        {"\xef\xbc\x95,3", "geen getal"},  // a full-width digit
        {"5\xa0,3", "geen getal"},         // a no-break space in Windows-1252
        {too_long, "regel te lang"},
        {longest_good, ""},
        {"-2147483648 2147483647", ""},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        // Good lines on both sides show that the bad one takes exactly one place. They also keep
        // an empty line from being the last, where it would not be counted.
        load("1,1\r\n" + c.line + "\r\n2,2\r\n");
        ASSERT_EQ(s.sum_count, 3) << c.line.data();
        EXPECT_EQ(line_fault_text(s.sum_table[1].line_fault), QString::fromUtf8(c.reason))
            << c.line.data();
        EXPECT_FALSE(s.sum_table[2].bad_line());
        EXPECT_EQ(s.sum_table[2].dividend, 2);
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

// More than half of the first hundred lines no sum, or binary data among them: one message,
// and no sums at all. Half, or bad lines further on, still make a problem set.
TEST_F(SumTable, AFileThatIsNoProblemSetSaysSoOnce) {
    const QByteArray good = "84,4\r\n";
    const QByteArray bad = "84,5;4\r\n";  // a decimal comma
    // The share is taken over the first hundred lines or fewer. Five bad of ten is exactly half
    // and passes; five of nine is more and fails. With 60 good lines in front, only 40 of the
    // first hundred are bad, so 460 more behind them do not matter. A zero byte refuses the file
    // by itself, though just one line in ten is affected. Texts with zero bytes are given with
    // their length, because a QByteArray made from a plain literal stops at the first zero.
    const struct {
        const char* name;
        QByteArray file;
        bool problem_set;
    } cases[] = {
        {"half bad", good.repeated(5) + bad.repeated(5), true},
        {"more than half bad", good.repeated(4) + bad.repeated(5), false},
        {"bad lines after the first hundred", good.repeated(60) + bad.repeated(500), true},
        // Ten megabytes of something else.
        {"other text",
         QByteArray("Beste ouders,\r\nDe schoolreis is op 5 juni.\r\n").repeated(240000), false},
        {"a zero byte",
         good +
             QByteArray("84,\0"
                        "4\r\n",
                        7) +
             good.repeated(8),
         false},
        {"binary after the first hundred", good.repeated(100) + QByteArray("\0\x01", 2), true},
        {"utf-16 without a mark",
         QByteArray("8\0"
                    "4\0,\0"
                    "4\0\r\0\n\0",
                    12),
         false},
        {"empty", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        // Loading fills maxsomeff only when it is 0, so it has to be 0 here for the later check to
        // show that a refused file leaves it alone.
        s.maxsomeff = 0;
        load(c.file);
        EXPECT_EQ(read_sum_set(c.file).not_a_problem_set, !c.problem_set);
        if (c.problem_set) {
            EXPECT_TRUE(dialogs.shown.empty());
            continue;
        }
        EXPECT_EQ(s.sum_count, 0);
        EXPECT_TRUE(s.sum_table.empty());
        EXPECT_EQ(s.maxsomeff, 0);
        // Guards the indexing below and checks that there is one message for the file, not one for
        // each bad line.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].icon, Icon::warning);
        EXPECT_EQ(dialogs.shown[0].text,
                  QStringLiteral("sommen.hpm is geen sommenbestand. Roep de begeleider!"));
    }
}

TEST_F(SumTable, LineEndsOfEveryKindAndBlankLinesAtTheEndNotCounted) {
    const QByteArray files[] = {
        "1,2\r\n3,4\r\n", "1,2\n3,4\n", "1,2\r3,4\r", "1,2\r\n3,4", "1,2\n3,4\r\n\r\n\n  \r\n\t",
    };
    for (const QByteArray& f : files) {
        load(f);
        EXPECT_EQ(records(), (QStringList{u"1,2"_s, u"3,4"_s})) << f.toHex().data();
    }
    // CR LF counts as one line end and a lone CR as another, so two empty lines stand between the
    // sums. Blank lines are left out only at the end of the file; here they keep their places as
    // bad lines.
    load("1,2\r\n\r\n\r3,4\n");
    EXPECT_EQ(records(), (QStringList{u"1,2"_s, u"bad"_s, u"bad"_s, u"3,4"_s}));
    load("");
    EXPECT_EQ(s.sum_count, 0);
    load("\r\n\r\n");
    EXPECT_EQ(s.sum_count, 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SumTable, ByteOrderMarksAndWindows1252) {
    load(
        "\xef\xbb\xbf"
        "1,2\r\n3,4\r\n");
    EXPECT_EQ(records(), (QStringList{u"1,2"_s, u"3,4"_s}));
    // The same two lines in UTF-16, low byte first, then high byte first below. Zeros before a
    // digit are written as three octal digits, since a shorter escape would take the digit as part
    // of itself. The lengths 18 and 16 are needed because of those zeros.
    load(
        QByteArray("\xff\xfe"
                   "1\0,\0002\0\r\0\n\0003\0 \0004\0",
                   18));
    EXPECT_EQ(records(), (QStringList{u"1,2"_s, u"3,4"_s}));
    load(QByteArray("\xfe\xff\0001\0,\0002\0\n\0003\0,\0004", 16));
    EXPECT_EQ(records(), (QStringList{u"1,2"_s, u"3,4"_s}));
    // The byte e9 is not valid UTF-8 at this place, so the file is read as Windows-1252. Only its
    // own line is bad and the sums around it are kept.
    load("1,2\r\ncaf\xe9\r\n3,4\r\n");
    EXPECT_EQ(records(), (QStringList{u"1,2"_s, u"bad"_s, u"3,4"_s}));
}

TEST_F(SumTable, MaxsomeffIsSetOnlyWhenZero) {
    load("1,1\r\n2,2\r\n");
    // From 0 it takes the number of sums loaded. A value already there, such as 7, stays even when
    // the new table has another size.
    EXPECT_EQ(s.maxsomeff, 2);
    s.maxsomeff = 7;
    load("1,1\r\n2,2\r\n3,3\r\n");
    EXPECT_EQ(s.maxsomeff, 7);
}

TEST_F(SumTable, At32767LinesReadingStopsWithOneMessage) {
    QByteArray full;
    for (int i = 1; i <= max_sum_lines; ++i) full += QByteArray::number(i) + ",1\r\n";

    // Exactly full, with blank lines behind. Those are not counted, so they must not set off the
    // message about too many lines.
    load(full + "\r\n\r\n");
    EXPECT_EQ(s.sum_count, max_sum_lines);
    EXPECT_TRUE(dialogs.shown.empty());

    // Now sums follow the blank lines, so the file really goes on past the limit. The table keeps
    // the first 32767, and the last record still holds its own line number as dividend.
    load(full + "\r\n\r\n5,5\r\n6,6\r\n");
    EXPECT_EQ(s.sum_count, max_sum_lines);
    EXPECT_EQ(s.sum_table.back().dividend, max_sum_lines);
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Het sommenbestand sommen.hpm heeft meer dan 32767 regels.\r\n"
                          u"Alleen de eerste 32767 sommen worden gebruikt."_s});
    EXPECT_EQ(dialogs.shown[0].icon, Icon::info);
}

TEST_F(SumTable, AFileThatCannotBeReadLoadsNothing) {
    // Fills the table first, so the checks below show that a failed load empties it instead of
    // leaving the old sums in use.
    load("1,1\r\n");
    ASSERT_EQ(s.sum_count, 1);
    // A folder by the name of the problem set exists but cannot be read as a file.
    s.problem_set_path = dir.path();
    load_sum_table(s, dialogs);
    EXPECT_EQ(s.sum_count, 0);
    EXPECT_TRUE(s.sum_table.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].icon, Icon::warning);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Het sommenbestand ") +
                                         QFileInfo(dir.path()).fileName() +
                                         QStringLiteral(" kan niet gelezen worden."));
}

// One row for the skipping test. start and end are sum numbers counted from 1, and end may be one
// past the last sum when nothing valid is left. The name becomes part of the test name, where only
// letters, digits and underscores are fit to use.
struct SkipCase {
    const char* name;
    QByteArray file;
    int start;
    int end;
    QStringList messages;
};

class Skipping : public SumTable, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(Skipping, SkipsWithTheMessagesAndLowersMaxsomeff) {
    const SkipCase& c = GetParam();
    load(c.file);
    s.sum_index = c.start;
    // Set after loading, which would have filled it with the sum count, so the drop can be counted
    // from 100. Going from sum 2 to sum 6 leaves 96. A start of 0 is counted as 1, so ending at 2
    // leaves 99.
    s.maxsomeff = 100;
    dialogs.shown.clear();
    advance_to_valid_sum(s, dialogs);
    EXPECT_EQ(s.sum_index, c.end);
    EXPECT_EQ(dialogs.texts(), c.messages);
    for (const auto& m : dialogs.shown) EXPECT_EQ(m.icon, Icon::info);
    // Once per skipped line, also when a run of them shares one message.
    EXPECT_EQ(s.maxsomeff, 100 - (c.end - std::max(c.start, 1)));
}

// Judges the quotient: 99999,1 passes and 100000,1 does not. A divisor of 0 is caught here as
// well, before the test on signs, so 5,0 gets this text. The comparison must hold for the extremes
// of 32 bits without overflow.
const QString a = QStringLiteral("Deeltal te groot vergeleken bij deler.\r\nSom %1 overgeslagen.");
// Given for a negative number such as -5,3. The sum 0,1 passes.
const QString b = QStringLiteral("Deeltal of deler nul of negatief.\r\nSom %1 overgeslagen.");
// The limits are 999999 for the dividend and 9999 for the divisor, both still allowed; 1000000,11
// and 5,10000 are just past them.
const QString c = QStringLiteral("Deeltal of deler te groot.\r\nSom %1 overgeslagen.");
const QString bad =
    QStringLiteral("Regel %1 van sommen.hpm is geen geldige som.\r\nSom %1 overgeslagen.");
// Both numbers occur twice. The first arg fills every %1 and the second every %2, so two calls
// complete the text.
const QString bad_run = QStringLiteral(
    "Regels %1 tot en met %2 van sommen.hpm zijn geen geldige sommen.\r\n"
    "Sommen %1 tot en met %2 overgeslagen.");
const QByteArray with_run = "1,1\r\nx\r\n\r\n5\r\n5,0\r\n4,1\r\n5,1\r\n";

// The passes a, b and c follow each other, and a later skip does not by itself bring back an
// earlier pass. After -5,3 is skipped in pass b, 900000,2 is accepted, though its quotient of
// 450000 would fail pass a. A skip that lands on a divisor of 0 does start over: 5,10000 is
// skipped by c, 7,0 by a, -5,3 by b, and the session stops at sum 4. Bad lines are recognised in
// whichever pass reaches them.
INSTANTIATE_TEST_SUITE_P(
    Passes, Skipping,
    ::testing::Values(
        SkipCase{"ZeroDivisorCaughtByA", "5,0\r\n100,7\r\n", 1, 2, {a.arg(1)}},
        SkipCase{"NegativeThenBigAcceptedByBAndC", "-5,3\r\n900000,2\r\n", 1, 2, {b.arg(1)}},
        SkipCase{"ZeroDividendPasses", "0,1\r\n", 1, 1, {}},
        SkipCase{"LimitsOfC", "999999,9999\r\n", 1, 1, {}},
        SkipCase{"DividendTooBigForC", "1000000,11\r\n7,1\r\n", 1, 2, {c.arg(1)}},
        SkipCase{"DivisorTooBigForC", "5,10000\r\n7,1\r\n", 1, 2, {c.arg(1)}},
        SkipCase{"FiveDigitQuotientLimitOfA", "100000,1\r\n99999,1\r\n", 1, 2, {a.arg(1)}},
        SkipCase{"LastSumsSkipped", "1,1\r\n5,0\r\n6,0\r\n", 2, 4, {a.arg(2), a.arg(3)}},
        SkipCase{"ExtremesCompareWithoutOverflow",
                 "-2147483648,-2147483648\r\n2147483647,2147483647\r\n3,1\r\n",
                 1,
                 3,
                 {a.arg(1), c.arg(2)}},
        SkipCase{"BadLineInPassA", "1,1\r\nx\r\n3,1\r\n", 2, 3, {bad.arg(2)}},
        SkipCase{"BadLineReachedInPassB", "-5,3\r\n\r\n3,1\r\n", 1, 3, {b.arg(1), bad.arg(2)}},
        SkipCase{
            "BadLineReachedInPassC", "5,10000\r\n1,2,3\r\n3,1\r\n", 1, 3, {c.arg(1), bad.arg(2)}},
        SkipCase{"RunOfBadLinesThenPassA", with_run, 2, 6, {bad_run.arg(2).arg(4), a.arg(5)}},
        SkipCase{"RunEnteredHalfway", with_run, 3, 6, {bad_run.arg(3).arg(4), a.arg(5)}},
        SkipCase{"RunAtTheEnd", "1,1\r\n2,1\r\n3,1\r\nx\r\ny\r\n", 4, 6, {bad_run.arg(4).arg(5)}},
        // A skip that lands on a sum no bite can finish starts the passes over from it.
        SkipCase{"UnfinishableAfterASkipOfC",
                 "5,10000\r\n7,0\r\n-5,3\r\n900000,2\r\n84,4\r\n",
                 1,
                 4,
                 {c.arg(1), a.arg(2), b.arg(3)}},
        SkipCase{"NothingLeftStaysPut", "1,1\r\n", 2, 2, {}},
        SkipCase{"SumZeroStartsAtOne", "5,0\r\n3,1\r\n", 0, 2, {a.arg(1)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SumTable, TheDemoLeavesMaxsomeffAlone) {
    load("5,0\r\n-1,1\r\n3,1\r\n");
    s.maxsomeff = 10;
    // The last argument turns off the lowering of maxsomeff. Sums 1 and 2 are still skipped with a
    // message each, but the value stays 10 where it would otherwise drop to 8.
    advance_to_valid_sum(s, dialogs, false);
    EXPECT_EQ(s.sum_index, 3);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(s.maxsomeff, 10);
}

}  // namespace
}  // namespace hpm
