// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/worksheet.h"

#include <gtest/gtest.h>

#include "machine/trail.h"
#include "support/fake_ports.h"

namespace hpm {
namespace {

using testing::FakeWorld;

// Checks the text that a sum leaves behind: the worksheet heading, the lines of a bite, the
// quotient field, the step rows and the dat header. In the Worksheet fixture start() lays out one
// sum, bite() updates the session state and then calls the drawing functions, and sheet() returns
// the heading and lines for comparison with a literal picture. Both helpers draw under the
// settings of that moment, so a test changes settings before the call they should affect. The
// later tests need no window or machine and work on plain values or a bare Session.
enum class Direction { off, on };

// One sum on the machine, with the state the bite events leave behind set by hand.
class Worksheet : public ::testing::Test {
  protected:
    // Can be called again within a test: it replaces the table, the counters and the list, so the
    // second sum starts on an empty sheet. The settings are left as they are, which lets a test
    // switch style between two sums.
    void start(int32_t dividend, int32_t divisor) {
        SumRecord r;
        r.dividend = dividend;
        r.divisor = divisor;
        r.rest = dividend;
        r.rest_before_step = dividend;
        s.sum_table = {r};
        // Counts from 1, so this selects sum_table[0], the record that bite() changes.
        s.sum_index = 1;
        s.machine.quotient_so_far = 0;
        s.machine.sum_counts = {};
        w.worksheet_list.items.clear();
        w.worksheet_list.selected = 0;
        // Comes last because the heading prints the dividend and divisor of the record stored
        // above.
        show_sum_heading(m);
    }

    // What an accepted "Hap eraf" or "Hap erbij" of `multiplier` leaves for the worksheet.
    void bite(Direction d, int32_t multiplier, int place = 0) {
        SumRecord& sum = s.sum_table[0];
        MachineState& st = s.machine;
        // Has to be saved before the rest is recomputed below; the lines depend on whether the
        // rest changed. For 1000 : 7 a bite of 100 gives 1000 here and 300 as the new rest.
        sum.rest_before_step = sum.rest;
        if (d == Direction::off) {
            st.quotient_so_far += multiplier;
            ++st.sum_counts.bites_off;
        } else {
            st.quotient_so_far -= multiplier;
            ++st.sum_counts.bites_on;
        }
        // Worked out from the whole quotient, not from the previous rest, so it may go below zero
        // and come back: with 1000 : 7 a quotient of 150 gives -50, and adding back 10 gives 1000
        // - 7 * 140 = 20.
        sum.rest = sum.dividend - sum.divisor * st.quotient_so_far;
        st.bite_multiplier = multiplier;
        // The number of end places the classic view draws as dots: 1000 with place 3 appears as
        // "1...".
        st.last_factor_place = place;
        // The heading goes before the lines. In the slash style it widens the strip and an
        // overflowing list narrows it again, so the reverse order would leave the wide value
        // standing.
        if (s.settings.quotient_weergave != 0)
            show_quotient_heading(m);
        // Zero selects the slash style, any other value the colon style.
        if (s.settings.somweergave != 0) {
            add_bite_lines_colon(m);
        } else {
            add_bite_lines_slash(m);
        }
        // The multiplier is set only while the bite is drawn; between bites it is 0.
        st.bite_multiplier = 0;
    }

    // The heading becomes entry 0, so list item i is found at index i + 1 of an expected picture.
    QStringList sheet() const { return QStringList{w.sum_heading.text} + w.worksheet_list.items; }

    // Members are built in this order and the later ones are given the earlier ones: world takes
    // s, and m takes s, w and world.io. Moving m up would hand it members that are not yet
    // constructed.
    Session s;
    MachineWindow w;
    FakeWorld world{s};
    Machine m{s, w, world.io};
};

TEST_F(Worksheet, WorkedExampleColonStyle) {
    start(1000, 7);
    // Before the first bite the quotient field is blank, not 0.
    EXPECT_EQ(w.sum_heading.text, QStringLiteral("     1000 :    7 =           "));
    // The rests run 300, -50, 20, 6 and the quotient 100, 150, 140, 142. The negative rest is
    // written as "tk" with its absolute value, and the column on the right starts to show a
    // running total at the second bite.
    bite(Direction::off, 100);
    bite(Direction::off, 50);
    bite(Direction::on, 10);
    bite(Direction::off, 2);
    const QStringList expected = {
        QStringLiteral("     1000 :    7 =   142"),
        QStringLiteral("      700            100"),
        QStringLiteral("   ------- -"),
        QStringLiteral("      300"),
        QStringLiteral("      350             50"),
        QStringLiteral("   ------- -       ----- +"),
        QStringLiteral("tk     50            150"),
        QStringLiteral("       70             10"),
        QStringLiteral("   ------- +       ----- -"),
        QStringLiteral("       20            140"),
        QStringLiteral("       14              2"),
        QStringLiteral("   ------- -       ----- +"),
        QStringLiteral("        6            142"),
    };
    EXPECT_EQ(sheet(), expected);
    // Four bites of three lines each; the selection counts from 1 and so stands on the last line.
    EXPECT_EQ(w.worksheet_list.selected, 12);
    EXPECT_EQ(w.heading_strip.value, 2565);  // the colon style keeps the designed strip
}

TEST_F(Worksheet, WorkedExampleSlashStyle) {
    // Set before start(), because the heading is already drawn in the chosen style.
    s.settings.somweergave = 0;
    start(1000, 7);
    EXPECT_EQ(w.sum_heading.text, QStringLiteral("     7/   1000\\              "));
    EXPECT_EQ(w.heading_strip.value, 4260);
    bite(Direction::off, 100);
    bite(Direction::off, 50);
    bite(Direction::on, 10);
    bite(Direction::off, 2);
    const QStringList expected = {
        QStringLiteral("     7/   1000\\      142"),  QStringLiteral("           700       100"),
        QStringLiteral("        ------- -"),          QStringLiteral("           300"),
        QStringLiteral("           350        50"),   QStringLiteral("        ------- -  ----- +"),
        QStringLiteral("     tk     50       150"),   QStringLiteral("            70        10"),
        QStringLiteral("        ------- +  ----- -"), QStringLiteral("            20       140"),
        QStringLiteral("            14         2"),   QStringLiteral("        ------- -  ----- +"),
        QStringLiteral("             6       142"),
    };
    EXPECT_EQ(sheet(), expected);
    // Twelve lines have not changed the width that the heading set.
    EXPECT_EQ(w.heading_strip.value, 4260);
}

// When a bite goes the same way as the one before, the separator and rest of that earlier bite
// lose their right-hand part. Here the third bite removes the total 140 that stood beside the rest
// 20, and only the newest total, 142, remains.
TEST_F(Worksheet, SameDirectionCutsTheOlderTotalInBothStyles) {
    start(1000, 7);
    bite(Direction::off, 100);
    bite(Direction::off, 40);
    bite(Direction::off, 2);
    // The colon style cuts these two lines to 16 characters, trailing spaces included, so the
    // literals must keep their spaces.
    const QStringList colon = {
        QStringLiteral("     1000 :    7 =   142"),
        QStringLiteral("      700            100"),
        QStringLiteral("   ------- -"),
        QStringLiteral("      300"),
        QStringLiteral("      280             40"),
        QStringLiteral("   ------- -    "),
        QStringLiteral("       20       "),
        QStringLiteral("       14              2"),
        QStringLiteral("   ------- -       ----- +"),
        QStringLiteral("        6            142"),
    };
    EXPECT_EQ(sheet(), colon);

    // Same sum and bites in the other style; start() empties the list, so the indexes below count
    // from the new first line.
    s.settings.somweergave = 0;
    start(1000, 7);
    bite(Direction::off, 100);
    bite(Direction::off, 40);
    bite(Direction::off, 2);
    // The slash style cuts to its longer left separator: 17 characters.
    EXPECT_EQ(w.worksheet_list.items.at(4), QStringLiteral("        ------- -"));
    EXPECT_EQ(w.worksheet_list.items.at(5), QStringLiteral("            20   "));
    EXPECT_EQ(w.worksheet_list.items.at(8), QStringLiteral("             6       142"));
}

TEST_F(Worksheet, AddBacksCutOnlyAfterAnAddBack) {
    // The rest goes negative by a kept bite, then two add-backs follow each other.
    start(100, 7);
    bite(Direction::off, 20);  // rest -40
    bite(Direction::on, 5);    // rest -5: long "+" separator after a "-" one, nothing cut
    bite(Direction::on, 2);    // rest 9: the previous add-back is cut
    // The first rest, "tk 40", has no total beside it because one bite needs no adding up. The "tk
    // 5" line did have the total 15 until the second add-back cut it.
    const QStringList expected = {
        QStringLiteral("      100 :    7 =    13"),
        QStringLiteral("      140             20"),
        QStringLiteral("   ------- -"),
        QStringLiteral("tk     40"),
        QStringLiteral("       35              5"),
        QStringLiteral("   ------- +    "),
        QStringLiteral("tk      5       "),
        QStringLiteral("       14              2"),
        QStringLiteral("   ------- +       ----- -"),
        QStringLiteral("        9             13"),
    };
    EXPECT_EQ(sheet(), expected);
}

// With no earlier bite there is nothing to total, so the separator has no right-hand part. The
// quotient becomes -1 and the rest 50 + 7 = 57, larger than the dividend.
TEST_F(Worksheet, FirstBiteAnAddBackDrawsTheShortPlusSeparator) {
    start(50, 7);
    bite(Direction::on, 1);
    EXPECT_EQ(w.worksheet_list.items,
              (QStringList{QStringLiteral("        7              1"),
                           QStringLiteral("   ------- +"), QStringLiteral("       57")}));
    EXPECT_EQ(w.sum_heading.text, QStringLiteral("       50 :    7 =    -1"));
}

TEST_F(Worksheet, QuotientHiddenKeepsTheHeadingAndDropsTheTotal) {
    s.settings.quotient_weergave = 0;
    start(1000, 7);
    bite(Direction::off, 100);
    bite(Direction::off, 40);
    // bite() skips the quotient heading under this setting, so the blank field from start() stays.
    EXPECT_EQ(w.sum_heading.text, QStringLiteral("     1000 :    7 =           "));
    // The rest 1000 - 7 * 140 = 20 is followed by blanks where the total 140 would otherwise
    // stand.
    EXPECT_EQ(w.worksheet_list.items.last(), QStringLiteral("       20         "));
}

// A bite of 0 leaves the rest equal to rest_before_step, and then neither separator nor rest line
// is added.
TEST_F(Worksheet, UnchangedRestAddsOnlyTheBiteLine) {
    start(1000, 7);
    bite(Direction::off, 0);
    EXPECT_EQ(w.worksheet_list.items, QStringList{QStringLiteral("        0              0")});
    EXPECT_EQ(w.worksheet_list.selected, 1);
}

TEST_F(Worksheet, ClassicViewShortensBitesWithDots) {
    s.settings.klassiek_algoritme = -1;
    start(5678, 3);
    bite(Direction::off, 1000, 3);
    bite(Direction::off, 800, 2);
    // 1000 at place 3 is drawn as 3... and 1..., 800 at place 2 as 24.. and 8... The quotient 1800
    // ends in two zeros and shows as 18.. in the heading, while rests and the running total, 278
    // and 1800, keep all their digits.
    const QStringList expected = {
        QStringLiteral("     5678 :    3 =  18.."),
        QStringLiteral("     3...           1..."),
        QStringLiteral("   ------- -"),
        QStringLiteral("     2678"),
        QStringLiteral("     24..            8.."),
        QStringLiteral("   ------- -       ----- +"),
        QStringLiteral("      278           1800"),
    };
    EXPECT_EQ(sheet(), expected);
}

TEST_F(Worksheet, DivButtonsShowBitesInFullUnderTheClassicAlgorithm) {
    s.settings.klassiek_algoritme = -1;
    s.settings.div_buttons = -1;
    // klassiek_algoritme alone does not give the classic view: a div_buttons that is switched on
    // overrules it, and bites and quotient are then written with their zeros.
    EXPECT_FALSE(classic_view(s.settings));
    start(5678, 3);
    bite(Direction::off, 1000, 3);
    EXPECT_EQ(w.worksheet_list.items.first(), QStringLiteral("     3000           1000"));
    EXPECT_EQ(w.sum_heading.text, QStringLiteral("     5678 :    3 =  1000"));
}

TEST_F(Worksheet, ClassicViewBiteOfMixedPlacesIsWrittenAsADecimal) {
    // Not built by the classic algorithm's one-button bites, but drawn without losing a digit.
    s.settings.klassiek_algoritme = -1;
    start(5678, 3);
    bite(Direction::off, 1250, 2);
    // The product is 1250 * 3 = 3750; with two places taken off it is 37.5, followed by the two
    // dots.
    EXPECT_EQ(w.worksheet_list.items.first(), QStringLiteral("   37.5..           12.."));
}

TEST_F(Worksheet, WiderValuesAreWrittenWhole) {
    start(999999, 1);
    EXPECT_EQ(w.sum_heading.text, QStringLiteral("   999999 :    1 =           "));
    bite(Direction::off, 123456);
    EXPECT_EQ(w.worksheet_list.items.first(), QStringLiteral("   123456           123456"));
    bite(Direction::off, 876543);
    // 123456 + 876543 = 999999 has six digits, one more than the quotient field holds; the text
    // grows to the right instead of being cut.
    EXPECT_EQ(w.sum_heading.text, QStringLiteral("   999999 :    1 = 999999"));
    EXPECT_EQ(w.worksheet_list.items.last(), QStringLiteral("        0         999999"));
    start(5, 12345);
    EXPECT_EQ(w.sum_heading.text, QStringLiteral("        5 : 12345 =           "));
}

TEST_F(Worksheet, SlashOverflowNarrowsThePictureAndTheHeadingWidensIt) {
    s.settings.somweergave = 0;
    // The window shows 16 lines: five bites make 15 and fit, the sixth makes 18 and does not.
    w.list_lines_in_view = 16;
    start(1000, 7);
    for (int i = 0; i < 5; ++i) bite(Direction::off, 10);  // 15 lines
    EXPECT_EQ(w.worksheet_list.items.size(), 15);
    EXPECT_EQ(w.heading_strip.value, 4260);
    bite(Direction::off, 10);  // 18 lines
    EXPECT_EQ(w.heading_strip.value, 3990);
    bite(Direction::off, 1);  // the heading widens it, the overflow narrows it again
    EXPECT_EQ(w.heading_strip.value, 3990);
    show_quotient_heading(m);
    EXPECT_EQ(w.heading_strip.value, 4260);

    // With the quotient hidden a bite no longer redraws the heading, so nothing widens the strip
    // before the overflow narrows it. Only drawing the sum heading brings it back.
    s.settings.quotient_weergave = 0;
    bite(Direction::off, 1);
    EXPECT_EQ(w.heading_strip.value, 3990);
    show_sum_heading(m);
    EXPECT_EQ(w.heading_strip.value, 4260);
}

// The text is right-aligned in five characters and grows for longer numbers. The classic form
// turns zeros into dots, inner ones too: 1005 becomes 1..5, and 0 itself becomes a single dot.
TEST(QuotientText, PlacesAndFillers) {
    struct Case {
        int32_t quotient;
        const char* plain;
        const char* classic;
    };
    const Case cases[] = {
        {0, "    0", "    ."},     {7, "    7", "    7"},     {10, "   10", "   1."},
        {105, "  105", "  1.5"},   {1800, " 1800", " 18.."},  {1005, " 1005", " 1..5"},
        {12345, "12345", "12345"}, {10000, "10000", "10..."}, {123456, "123456", "123456"},
        {-1, "   -1", "   -1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quotient_text(c.quotient, false), QLatin1String(c.plain)) << c.quotient;
        EXPECT_EQ(quotient_text(c.quotient, true), QLatin1String(c.classic)) << c.quotient;
    }
}

// A row is twenty counters, each two wide and followed by a space, then the time in four digits
// with leading zeros and a closing space: 20 * 3 + 5 = 65 characters.
TEST(StepLines, ExampleRowInPrintedOrder) {
    StepCounts c;
    c.presses_10 = 1;
    c.bites_off = 1;
    EXPECT_EQ(step_line_text(c, 12.0),
              QStringLiteral(" 0  1  0  0  1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 0012 "));

    // Each counter lands in its own printed position (the struct order differs at 5 to 8).
    StepCounts d;
    d.undo_too_big = 7;
    d.undo_other = 8;
    d.bites_off = 5;
    d.bites_on = 6;
    d.could_be_bigger = 20;
    d.over_refused = 123;
    // 2.5 seconds becomes 0002, since halves go to the even number. The counter 123 is wider than
    // its column and pushes the later ones one character to the right.
    const QString t = step_line_text(d, 2.5);
    EXPECT_EQ(t,
              QStringLiteral(" 0  0  0  0  5  6  7  8  0  0 123  0  0  0  0  0  0  0  0 20 0002 "));
}

TEST(StepLines, WriteKeepsEarlierRowsAndClearsTheCounters) {
    Session s;
    MachineState& st = s.machine;
    st.step_count = 1;
    st.step_counts.presses_1 = 3;
    st.step_time.duration = 4.4;
    write_step_line(s);
    // The second step sets only bites_on, so a 3 left over in presses_1 would show that the first
    // write had not cleared the counters.
    st.step_count = 2;
    st.step_counts.bites_on = 1;
    st.step_time.duration = 9999.6;
    write_step_line(s);
    ASSERT_EQ(st.step_lines.size(), 2);
    EXPECT_TRUE(st.step_lines[0].startsWith(QStringLiteral(" 3  0")));
    EXPECT_TRUE(st.step_lines[0].endsWith(QStringLiteral(" 0004 ")));
    // Column six, bites_on, starts at character 5 * 3 = 15.
    EXPECT_EQ(st.step_lines[1].mid(15, 3), QStringLiteral(" 1 "));
    EXPECT_TRUE(st.step_lines[1].endsWith(QStringLiteral(" 10000 ")));  // written whole
    EXPECT_EQ(st.step_lines[0].size(), 65);
    // The counters are compared through their printed row: equal text means that every printed
    // counter is back at zero.
    EXPECT_EQ(step_line_text(StepCounts{}, 0), step_line_text(st.step_counts, 0));

    // A new sum starts its rows again from the first.
    st.step_count = 1;
    write_step_line(s);
    EXPECT_EQ(st.step_lines.size(), 1);
}

// With step_count at 0 there is no row to write to, and the counters must stay pending instead of
// being cleared.
TEST(StepLines, WithoutAStepNothingIsWrittenOrLost) {
    Session s;
    s.machine.step_counts.early_finish = 2;
    write_step_line(s);
    EXPECT_TRUE(s.machine.step_lines.isEmpty());
    EXPECT_EQ(s.machine.step_counts.early_finish, 2);
}

TEST(StepLines, FillerRowsRepeatThePendingCounters) {
    Session s;
    MachineState& st = s.machine;
    st.step_count = 13;
    // The list is given as many rows as there are steps, so the fillers land at indexes 13 and 14.
    st.step_lines.resize(13);
    st.step_counts.early_finish = 1;
    st.step_time.duration = 0;
    s.dat_text = QStringLiteral("header");
    fill_step_lines(s);
    const QString filler =
        QStringLiteral(" 0  0  0  0  0  0  0  0  1  0  0  0  0  0  0  0  0  0  0  0 0000 ");
    // Each filler is preceded by a line break and none follows the last, so the text can directly
    // follow a header without one.
    EXPECT_EQ(s.dat_text, QStringLiteral("header") + crlf + filler + crlf + filler);
    EXPECT_EQ(st.step_lines.size(), 15);
    EXPECT_EQ(st.step_lines[14], filler);
    // Unlike write_step_line, filling leaves the counters alone; that is why both fillers carry
    // the same 1 in column nine.
    EXPECT_EQ(st.step_counts.early_finish, 1);

    // A sum without steps gets fifteen rows; one with fifteen or more gets none.
    s.dat_text.clear();
    st.step_count = 0;
    fill_step_lines(s);
    EXPECT_EQ(s.dat_text.count(crlf), 15);
    s.dat_text.clear();
    st.step_count = 15;
    fill_step_lines(s);
    EXPECT_TRUE(s.dat_text.isEmpty());
}

// The expected text fixes the order and width of the fields. The 4 before the dividend is the sum
// index, the one after min_bites the step count; 62.5 seconds is written as 62.
TEST(DatHeader, FieldsInTheirWidths) {
    Session s;
    s.pupil_key = QStringLiteral("testLee");
    s.settings.constraints = 2;
    s.settings.klassiek_algoritme = -1;
    s.settings.div_buttons = 0;
    SumRecord r;
    r.dividend = 1000;
    r.divisor = 7;
    r.min_bites = 3;
    s.sum_table = {r, r, r, r};
    s.sum_index = 4;
    s.machine.step_count = 4;
    s.machine.sum_counts.wrong_quotient = 1;
    s.machine.sum_time.duration = 62.5;
    build_dat_sum_header(s);
    EXPECT_EQ(s.machine.dat_sum_header,
              QStringLiteral("testLee   2 -1 -1 -1 1200    9  0 -1 -1  4    1000      7  3  4  1 "
                             " 0   62 "));
    EXPECT_EQ(s.machine.dat_sum_header.size(), 75);

    // 63.5 goes up to 64 where 62.5 went down to 62: halves go to the even number. The long key is
    // written whole and shifts the fields after it.
    s.machine.sum_time.duration = 63.5;
    s.pupil_key = QStringLiteral("averylongkey");
    s.sum_index = 0;  // no sum: the zeroed stand-in, never outside the table
    build_dat_sum_header(s);
    EXPECT_TRUE(s.machine.dat_sum_header.startsWith(QStringLiteral("averylongkey  2 ")));
    EXPECT_TRUE(
        s.machine.dat_sum_header.endsWith(QStringLiteral(" 0       0      0  0  4  1  0   64 ")));
}

}  // namespace
}  // namespace hpm
