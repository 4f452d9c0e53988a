// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/session_log.h"

#include <gtest/gtest.h>

namespace hpm::klas {
namespace {

// A session block as the trainer appends it, with one completed sum.
QByteArray block(const char* started, int acc, int eff1, bool with_sum = true) {
    QByteArray b =
        "nieuwe sessie van: jan de vries\r\n"
        "sessie gestart op: ";
    b += started;
    b += "\r\n"
         "constraints (1,2 of 3=aan 0=uit): 0\r\n"
         "tot. tijd tot nu: 0    sec.\r\n"
         "Level: 1-1-1\r\n"
         "\r\n";
    // Without a sum the block still gets its closing part, so it counts as a whole session with an
    // empty list of sums.
    if (with_sum) {
        // The sum's number and seconds come after its worksheet, in the "duur som" line: a block
        // cut before that line has a heading but no completed sum.
        b += "\r\n"
             "      84 :    4 =    21\r\n"
             "      80             20\r\n"
             "   ------- -\r\n"
             "                                  0003 0002 \r\n"
             "                                    10x  eraf \r\n"
             "\r\n"
             "duur som 3: 12   sec. \r\n"
             "score som : 2/2=100 %\r\n"
             "\r\n";
    }
    // Only accscore and eff1score follow the arguments, padded to three places, so 80 becomes "
    // 80". The time score of 50 and the negative eff2score are the same in each block. The row of
    // 78 dashes is the closing line.
    b += "sessie gestopt op: 22-12-2026 09:10:00\r\n"
         "duur sessie      : 600  sec.\r\n"
         "tot. tijd  : 600  sec.\r\n"
         "accscore : " +
         QByteArray::number(acc).rightJustified(3, ' ') +
         " %\r\n"
         "tijdscore : 50 %\r\n"
         "eff1score : " +
         QByteArray::number(eff1).rightJustified(3, ' ') +
         " %\r\n"
         "eff2score :  -7 %\r\n" +
         QByteArray(78, '-') + "\r\n\r\n";
    return b;
}

TEST(SessionLog, WholeBlockGivesItsStartScoresAndSums) {
    const SessionLog log = parse_session_log(block("22-12-2026 09:00:00", 80, 70));
    // An ASSERT, since the next line takes element 0 and must not be reached with an empty list.
    ASSERT_EQ(log.sessions.size(), 1u);
    const LogSession& s = log.sessions[0];
    EXPECT_EQ(s.started, QStringLiteral("22-12-2026 09:00:00"));
    EXPECT_EQ(s.duration, 600);
    // The four scores differ from one another, so a value read into the wrong field shows up; -7
    // also checks that the sign is kept.
    EXPECT_EQ(s.accscore, 80);
    EXPECT_EQ(s.eff1score, 70);
    EXPECT_EQ(s.tijdscore, 50);
    EXPECT_EQ(s.eff2score, -7);
    ASSERT_EQ(s.sums.size(), 1u);
    EXPECT_EQ(s.sums[0].sum_number, 3);
    EXPECT_EQ(s.sums[0].seconds, 12);
    const QStringList expected = {
        QStringLiteral("      84 :    4 =    21"),
        QStringLiteral("      80             20"),
        QStringLiteral("   ------- -"),
        QStringLiteral("                                  0003 0002 "),
        QStringLiteral("                                    10x  eraf "),
    };
    // The sum's text runs from its heading to the last row of codes. The empty lines around it,
    // the CRs and the "duur som" line are not in it, while the spaces that end a row are kept.
    EXPECT_EQ(sum_lines(log, s.sums[0]), expected);
    // The heading's place and what it names are known without the text.
    const SessionLog counted =
        parse_session_log(block("22-12-2026 09:00:00", 80, 70), LogText::left_out);
    const LogSum& sum = counted.sessions[0].sums[0];
    // Counted from 1 over the whole file: six lines open the block, an empty one starts the sum,
    // and the heading is the eighth.
    EXPECT_EQ(sum.heading_line, 8);
    EXPECT_TRUE(sum.heading.read);
    EXPECT_EQ(sum.heading.dividend, 84);
    EXPECT_EQ(sum.heading.divisor, 4);
    EXPECT_FALSE(log.torn_tail);
    EXPECT_TRUE(log.faults.empty());
}

TEST(SessionLog, SumHeadingsInBothNotations) {
    // In the colon notation the dividend comes first, in the slash notation the divisor: "4/84\"
    // is 84 divided by 4. The colon needs a space on both sides and an equals sign after the
    // divisor, but the quotient may be absent. Nine digits are read and ten are not, even where
    // the number would fit in an int.
    struct Case {
        const char* line;
        bool read;
        bool colon_style;
        int dividend;
        int divisor;
    } cases[] = {
        {"      84 :    4 =    21", true, true, 84, 4},
        {"       4/   84\\   21", true, false, 84, 4},
        {"4/84\\", true, false, 84, 4},
        {"  -5 : 3 =", true, true, -5, 3},
        {"123456789 : 4 =", true, true, 123456789, 4},
        {"1234567890 : 4 =", false, true, 0, 0},  // no sum is that large
        {"84 : 4", false, true, 0, 0},
        {"84 :4 =", false, true, 0, 0},
        {"84: 4 =", false, true, 0, 0},
        {"4/84", false, true, 0, 0},
        {"\t84 : 4 =", false, true, 0, 0},
        {"     blad 4", false, true, 0, 0},
        {"", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SumHeading h = read_sum_heading(QString::fromUtf8(c.line));
        EXPECT_EQ(h.read, c.read);
        // For a refused line the other columns are only fillers and are not compared.
        if (c.read) {
            EXPECT_EQ(h.colon_style, c.colon_style);
            EXPECT_EQ(h.dividend, c.dividend);
            EXPECT_EQ(h.divisor, c.divisor);
        }
    }
}

// A block that never got its closing line is named by the line the next one starts on, or
// said to be the last.
TEST(SessionLog, FaultsNameTheLineAndReadInDutch) {
    // 200 bytes end partway through the row below the heading, so the torn block has no line end
    // of its own and whatever is appended continues that row.
    const QByteArray torn = block("1-12-2026 09:00:00", 80, 70).left(200);
    const SessionLog log =
        parse_session_log(QByteArray(torn + block("4-12-2026 09:00:00", 1, 1) + torn));
    const int glued_at = static_cast<int>(torn.count('\n')) + 1;
    ASSERT_EQ(log.faults.size(), 2u);
    EXPECT_EQ(
        log_fault_text(log.faults[0]),
        QStringLiteral("Regel %1: een sessie zonder afsluiting is overgeslagen.").arg(glued_at));
    EXPECT_EQ(log_fault_text(log.faults[1]),
              QStringLiteral("De laatste sessie is niet afgesloten en telt niet mee."));
}

TEST(SessionLog, OnlyBlocksWithTheirClosingLineCount) {
    const QByteArray two =
        block("1-12-2026 09:00:00", 80, 70) + block("2-12-2026 09:00:00", 60, 50);
    // chopped(10) takes the two CRLFs and six dashes. The 72 dashes left do not make a closing
    // line, so the third session is not counted.
    const QByteArray whole_then_torn = two + block("3-12-2026 09:00:00", 10, 10);
    // A torn tail means that the last block was opened but not closed. "nieuwe sessie v" is too
    // short to open one, and in the glued case the last block is whole, so both expect false
    // though something was lost.
    struct Case {
        const char* what;
        QByteArray bytes;
        size_t sessions;
        bool torn;
        const char* last_started;
    } cases[] = {
        {"empty file", QByteArray(), 0, false, ""},
        {"two whole blocks", two, 2, false, "2-12-2026 09:00:00"},
        {"LF line ends", QByteArray(two).replace("\r\n", "\n"), 2, false, "2-12-2026 09:00:00"},
        {"torn in the closing line", whole_then_torn.chopped(10), 2, true, "2-12-2026 09:00:00"},
        {"torn in the first line", two + "nieuwe sessie v", 2, false, "2-12-2026 09:00:00"},
        {"torn mid-sum", two + block("3-12", 1, 1).left(300), 2, true, "2-12-2026 09:00:00"},
        // The next session appended after a torn one starts on the torn block's last line.
        {"new block glued to a torn one",
         block("1-12-2026 09:00:00", 80, 70).left(200) + block("4-12-2026 09:00:00", 1, 1), 1,
         false, "4-12-2026 09:00:00"},
        {"a session without sums", block("5-12-2026 09:00:00", 0, 0, false), 1, false,
         "5-12-2026 09:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SessionLog log = parse_session_log(c.bytes);
        // A wrong count ends the whole test here, before back() could be called on a list that is
        // shorter than expected.
        ASSERT_EQ(log.sessions.size(), c.sessions);
        EXPECT_EQ(log.torn_tail, c.torn);
        // The empty file has no last session, and back() on an empty vector is undefined.
        if (c.sessions > 0) {
            EXPECT_EQ(log.sessions.back().started, QString::fromUtf8(c.last_started));
        }
    }
}

// The trainer writes the computer's short date and long time: a class may hold logs of
// computers in other languages side by side.
TEST(SessionLog, StartTimeReadInTheLanguagesOfTheTrainersComputers) {
    // Both moments are in local time. The day 31 can only be a day, but 12/1/2026 could be read
    // two ways: with AM behind it the month comes first, giving 1 December.
    const QDateTime at(QDate(2026, 12, 1), QTime(9, 5, 7));
    const QDateTime afternoon(QDate(2026, 12, 31), QTime(14, 30, 52));
    struct Case {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"1-12-2026 9:05:07", at},
        {"01-12-2026 09:05:07", at},
        {"31 Dec 2026 14:30:52", afternoon},
        {"12/31/26 2:30:52 PM", afternoon},
        {"12/1/2026 9:05:07 AM", at},
        {"31/12/2026 14:30:52", afternoon},
        {"  31-12-2026   14:30:52 ", afternoon},
        {"", {}},
        {"gisteren", {}},
        {"31-13-2026 14:30:52", {}},
        {"32-12-2026 10:00:00", {}},
        {"22-12-0346 09:00:00", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Text that is no date, a month 13, a day 32 or the year 346 must give an invalid time,
        // which is what the empty braces in the table stand for.
        EXPECT_EQ(session_start_time(QString::fromUtf8(c.text)), c.expected);
        // The wall clock's reading is the same day and hour, in UTC.
        const QDateTime wall = session_start_wall_clock(QString::fromUtf8(c.text));
        EXPECT_EQ(wall.isValid(), c.expected.isValid());
        if (wall.isValid()) {
            EXPECT_EQ(wall.timeSpec(), Qt::UTC);
            // Date and time are compared apart because the expected value is local and this one is
            // UTC: comparing them whole would compare instants, and fail on a computer whose zone
            // is not UTC.
            EXPECT_EQ(wall.date(), c.expected.date());
            EXPECT_EQ(wall.time(), c.expected.time());
        }
    }
}

}  // namespace
}  // namespace hpm::klas
