// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/trail.h"

#include <gtest/gtest.h>

namespace hpm::klas {
namespace {

// A header as the trainer lays it out: the key in 8, then the 17 numbers.
QByteArray header(const char* key, int sum, int dividend, int divisor, int min_bites, int steps,
                  int wrong_q, int wrong_r, int seconds) {
    QByteArray h = QByteArray(key).leftJustified(8, ' ') + ' ';
    auto r = [&](int v, int w) { h += QByteArray::number(v).rightJustified(w, ' ') + ' '; };
    r(0, 2), r(-1, 2), r(-1, 2), r(0, 2), r(1200, 4), r(9, 4), r(0, 2), r(-1, 2), r(-1, 2);
    r(sum, 2), r(dividend, 7), r(divisor, 6), r(min_bites, 2), r(steps, 2), r(wrong_q, 2),
        r(wrong_r, 2), r(seconds, 4);
    return h;
}

// A step row with `her_1` in the first move counter and `kc` in the last.
QByteArray row(int her_1, int kc = 0, int seconds = 3) {
    QByteArray r;
    for (int i = 0; i < 20; ++i) {
        const int v = i == 6 ? her_1 : i == 19 ? kc : i == 4 ? 1 : 0;
        r += QByteArray::number(v).rightJustified(2, ' ') + ' ';
    }
    return r + QByteArray::number(seconds).rightJustified(4, '0') + ' ';
}

QByteArray lines(const QList<QByteArray>& l) {
    QByteArray b;
    for (const QByteArray& x : l) b += x + "\r\n";
    return b;
}

TEST(Trail, HeaderIsReadFromTheRightSoTheKeyMayHoldBlanks) {
    const QByteArray text = lines({header("anna de ", 4, 84, 4, 2, 2, 1, 0, 37)}) +
                            "anna van der berg   0 -1 -1  0 "
                            "1200    9  0 -1 -1 12  99999   9999  5 16  0  2 1234 \r\n";
    const Trail t = parse_trail(text);
    ASSERT_EQ(t.sums.size(), 2u);
    EXPECT_EQ(t.sums[0].key_field, QStringLiteral("anna de"));
    EXPECT_EQ(t.sums[0].sum_number, 4);
    EXPECT_EQ(t.sums[0].dividend, 84);
    EXPECT_EQ(t.sums[0].divisor, 4);
    EXPECT_EQ(t.sums[0].min_bites, 2);
    EXPECT_EQ(t.sums[0].steps, 2);
    EXPECT_EQ(t.sums[0].wrong_quotients, 1);
    EXPECT_EQ(t.sums[0].wrong_rests, 0);
    EXPECT_EQ(t.sums[0].seconds, 37);
    EXPECT_EQ(t.sums[1].key_field, QStringLiteral("anna van der berg"));
    EXPECT_EQ(t.sums[1].dividend, 99999);
    // The settings the replay sets the machine up with, in the header's order.
    const TrailSum& b = t.sums[1];
    EXPECT_EQ((std::array{b.constraints, b.quotient_weergave, b.somweergave, b.klassiek_algoritme,
                          b.tijdslimiet, b.aanvang_beperkingen, b.div_buttons, b.vermenigvuldigbalk,
                          b.sum_number}),
              (std::array{0, -1, -1, 0, 1200, 9, 0, -1, 12}));
    EXPECT_EQ(t.sums[1].seconds, 1234);
    EXPECT_EQ(t.skipped_lines, 0);
}

// Rows 1..steps count, and row steps+1 once when steps is below 15: the moves after the last
// step are pending and every filler row repeats them. With 15 steps or more they are not there.
TEST(Trail, MovesAreCountedFromTheStepsAndOnePendingRow) {
    struct Case {
        const char* what;
        int steps;
        QList<int> her_1_by_row;
        int expected;
    } cases[] = {
        {"no steps: the first filler holds what is pending",
         0,
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
         2},
        {"two steps and the pending moves", 2, {1, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 4},
        {"fifteen steps: no filler rows", 15, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 15},
        {"sixteen steps", 16, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 16},
        {"torn after two rows", 3, {1, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<QByteArray> l = {header("jan", 1, 100, 7, 2, c.steps, 0, 0, 10)};
        for (int v : c.her_1_by_row) l << row(v, 1);
        const Trail t = parse_trail(lines(l));
        ASSERT_EQ(t.sums.size(), 1u);
        EXPECT_EQ(t.sums[0].moves[0], c.expected);
        // The last counter (kc) is 1 on every row: it counts the same rows.
        EXPECT_EQ(t.sums[0].moves[move_kinds - 1],
                  std::min<int>(c.her_1_by_row.size(), c.steps < 15 ? c.steps + 1 : c.steps));
        EXPECT_EQ(t.sums[0].rows_read, c.her_1_by_row.size());
    }
}

// A counter that outgrows its two characters shifts the rest of the row; the row still counts.
TEST(Trail, RowsWithAWideValueAreReadLikeTheOthers) {
    QList<QByteArray> l = {header("jan", 1, 100, 7, 2, 2, 0, 0, 10), row(123, 1), row(-4, 1, 12345),
                           row(7, 1)};
    const Trail t = parse_trail(lines(l));
    ASSERT_EQ(t.sums.size(), 1u);
    EXPECT_EQ(t.sums[0].moves[0], 123 - 4 + 7);
    EXPECT_EQ(t.sums[0].rows_read, 3);
    EXPECT_EQ(t.skipped_lines, 0);
}

TEST(Trail, LinesThatAreNotWholeAreSkippedAndTheRestCounts) {
    QList<QByteArray> sum1 = {header("jan", 1, 100, 7, 2, 1, 0, 0, 10)};
    for (int i = 0; i < 15; ++i) sum1 << row(0);
    const QByteArray whole = lines(sum1);
    const QByteArray next_header = header("jan", 2, 95, 4, 2, 2, 0, 1, 20);
    struct Case {
        const char* what;
        QByteArray bytes;
        size_t sums;
        int skipped;
    } cases[] = {
        {"empty", QByteArray(), 0, 0},
        {"whole", whole, 1, 0},
        {"torn header at the end", whole + next_header.left(60), 1, 1},
        {"header torn in its last number", whole + next_header.chopped(2), 1, 1},
        {"torn step row at the end", whole + next_header + "\r\n" + row(1).left(30), 2, 1},
        {"a foreign line between sums", whole + "hallo daar \r\n" + next_header + "\r\n", 2, 1},
        {"a step row past the sum's rows", whole + row(0) + "\r\n", 1, 1},
        {"a step row before any header", row(0) + "\r\n" + whole, 1, 1},
        {"garbage bytes", QByteArray("\xff\x00\x80 1 2 3 \r\r\n\n", 14), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Trail t = parse_trail(c.bytes);
        EXPECT_EQ(t.sums.size(), c.sums);
        EXPECT_EQ(t.skipped_lines, c.skipped);
        EXPECT_EQ(t.faults.size(), c.skipped);
    }
    // The supervisor reads each skipped line by its number and why.
    const Trail early = parse_trail(QByteArray(row(0) + "\r\n" + whole + "hallo\r\n"));
    ASSERT_EQ(early.faults.size(), 2u);
    EXPECT_EQ(trail_fault_text(early.faults[0]),
              QStringLiteral("Regel 1: stapregel zonder som overgeslagen."));
    EXPECT_EQ(trail_fault_text(early.faults[1]),
              QStringLiteral("Regel %1: afgebroken of onbekende regel overgeslagen.")
                  .arg(early.faults[1].line));
    EXPECT_GT(early.faults[1].line, 2);
}

}  // namespace
}  // namespace hpm::klas
