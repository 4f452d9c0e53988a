// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/spoken.h"

#include <gtest/gtest.h>

#include "machine/answer_phase.h"
#include "machine/dispatcher.h"
#include "machine/setup.h"
#include "support/fake_ports.h"

// gtest finds this through the namespace of QString, which is the global one, so it has to stand
// outside hpm.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace hpm {
namespace {

using B = MachineButton;

// The machine on 157 : 4, with what a screen reader would have been told after each event.
struct Listener {
    // before is still an empty state when hear() runs here, so the whole first screen counts as
    // new: the heading and the score line land in heard before a test has pressed a button.
    Listener() {
        SumRecord r;
        r.dividend = 157;
        r.divisor = 4;
        s.sum_table.assign(7, r);
        s.sum_count = 7;
        s.sum_index = 7;
        start_sum(m);
        hear();
    }
    // Compares the state now with the one kept from the last call, and then keeps the new one.
    // Without that last step a change would be told again at the next call.
    void hear() {
        const SpokenState now = spoken_state(s, w);
        heard << spoken_changes(before, now);
        before = now;
    }
    // Listens after each press and not after the run, because three presses of fac_10 must be
    // heard as three lines: 40, 80 and 120.
    void press(B b, int times = 1) {
        for (int i = 0; i < times; ++i) {
            world.clock.now += 1;
            dispatch_machine_button(m, b);
            hear();
        }
    }
    void answer(const QString& typed) {
        world.clock.now += 1;
        w.answer_box.text = typed;
        dispatch_machine_button(m, B::OK);
        hear();
    }

    Session s;
    MachineWindow w;
    testing::FakeWorld world{s};
    Machine m{s, w, world.io};
    SpokenState before;
    QStringList heard;
};

// 157 - 120 leaves 37. A further 40 is 3 too much, and the kept bite makes the rest -3, told as a
// shortfall; erbij brings it back to 37. Nine fours then leave 1. The quotient is 30 + 10 - 10 + 9
// = 39, so 38 is wrong twice and 39 leads to the question about the rest.
TEST(Spoken, AWholeSumIsToldAsItGoes) {
    Listener l;
    l.world.dialogs.answers = {false};  // "Je wilt er te veel afhalen !": keep the bite
    l.press(B::fac_10, 3);
    l.press(B::eraf);
    l.press(B::fac_10);
    l.press(B::eraf);  // too much: the pupil keeps it
    l.press(B::fac_10);
    l.press(B::erbij);
    l.press(B::fac_1, 9);
    l.press(B::eraf);
    l.press(B::somaf);
    l.answer(QStringLiteral("38"));
    l.answer(QStringLiteral("38"));
    l.answer(QStringLiteral("39"));
    const QStringList expected = {
        QStringLiteral("Som 7: 157 gedeeld door 4"),
        QStringLiteral("Tijd: 0 %, Acc: 0 %, Eff1: 0 %, Eff2: 0 %"),
        QStringLiteral("10 keer 4 is 40"),
        QStringLiteral("20 keer 4 is 80"),
        QStringLiteral("30 keer 4 is 120"),
        QStringLiteral("eraf 120, over 37"),
        QStringLiteral("10 keer 4 is 40"),
        QStringLiteral("eraf 40, tekort 3"),
        QStringLiteral("10 keer 4 is 40"),
        QStringLiteral("erbij 40, over 37"),
        QStringLiteral("1 keer 4 is 4"),
        QStringLiteral("2 keer 4 is 8"),
        QStringLiteral("3 keer 4 is 12"),
        QStringLiteral("4 keer 4 is 16"),
        QStringLiteral("5 keer 4 is 20"),
        QStringLiteral("6 keer 4 is 24"),
        QStringLiteral("7 keer 4 is 28"),
        QStringLiteral("8 keer 4 is 32"),
        QStringLiteral("9 keer 4 is 36"),
        QStringLiteral("eraf 36, over 1"),
        QStringLiteral("Wat is het quotient?"),
        // A wrong answer again is told again, though the line does not change.
        QStringLiteral("Fout. Probeer nog eens!"),
        QStringLiteral("Fout. Probeer nog eens!"),
        QStringLiteral("Goed! Wat is de rest?"),
    };
    EXPECT_EQ(l.heard, expected);
}

TEST(Spoken, ANewSumAndNewScoresAreToldOnce) {
    Listener l;
    l.heard.clear();
    l.hear();
    EXPECT_TRUE(l.heard.isEmpty());
    // The same sum set up again is a new sum: it is told again; the scores did not change.
    l.world.clock.now += 30;
    start_sum(l.m);
    l.hear();
    EXPECT_EQ(l.heard, QStringList{QStringLiteral("Som 7: 157 gedeeld door 4")});
    // Changing one score makes the whole line of four be told again, not just the new figure.
    l.w.accuracy_score.text = QStringLiteral("100");
    l.hear();
    EXPECT_EQ(l.heard.last(), QStringLiteral("Tijd: 0 %, Acc: 100 %, Eff1: 0 %, Eff2: 0 %"));
}

TEST(Spoken, TheDemosQuestionsAndAnswers) {
    Listener l;
    l.heard.clear();
    // With the score labels hidden there is no score line to tell. time_score then comes back by
    // itself as a plain answer, told without its padding. Clearing both texts at the end tells
    // nothing.
    for (Control* c : l.w.score_labels()) c->visible = false;
    l.w.message_line.text = QStringLiteral("Hoe groot is het quotient?");
    l.hear();
    l.w.time_score.visible = true;
    l.w.time_score.text = QStringLiteral("   39");
    l.hear();
    l.w.message_line.text = QStringLiteral("Dat is goed!");
    l.hear();
    l.w.message_line.text.clear();
    l.w.time_score.text.clear();
    l.hear();
    const QStringList expected = {QStringLiteral("Hoe groot is het quotient?"),
                                  QStringLiteral("39"), QStringLiteral("Dat is goed!")};
    EXPECT_EQ(l.heard, expected);
}

// A bite row gets its meaning from the two rows below it: the sign behind the left rule chooses
// eraf or erbij, and the next row gives the rest. In row 3, 300 - 350 is 50 short, which tk marks.
// Row 6 adds 70 back, so the rest is 20 while the total falls from 150 to 140.
TEST(Spoken, WorksheetRowsAreReadForWhatTheyMean) {
    // Both layouts, a cut total, a shortfall and the classic view's dots.
    const QStringList colon = {QStringLiteral("      700            100"),
                               QStringLiteral("   ------- -"),
                               QStringLiteral("      300"),
                               QStringLiteral("      350             50"),
                               QStringLiteral("   ------- -       ----- +"),
                               QStringLiteral("tk     50            150"),
                               QStringLiteral("       70             10"),
                               QStringLiteral("   ------- +       ----- -"),
                               QStringLiteral("       20            140"),
                               QStringLiteral(" ")};
    // Row 9 is blank, row 10 is one past the end and -1 lies before the start; these three read as
    // an empty text.
    const struct {
        int row;
        const char* read;
    } cases[] = {
        {0, "eraf 700, over 300, 100 keer"},
        {1, "eraf"},
        {2, "over 300"},
        {3, "eraf 350, tekort 50, 50 keer"},
        {5, "tekort 50, samen 150 keer"},
        {6, "erbij 70, over 20, 10 keer"},
        {7, "erbij"},
        {8, "over 20, samen 140 keer"},
        {9, ""},
        {10, ""},
        {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(worksheet_row_text(colon, c.row), QString::fromUtf8(c.read)) << c.row;

    const QStringList slash = {QStringLiteral("           700       100"),
                               QStringLiteral("        ------- -"),
                               QStringLiteral("     tk     50")};
    EXPECT_EQ(worksheet_row_text(slash, 0), QStringLiteral("eraf 700, tekort 50, 100 keer"));
    // Each dot stands for a left-out zero, so 12.. is read as 1200 and 1.. as 100.
    const QStringList classic = {QStringLiteral("     12..       1.."),
                                 QStringLiteral("   ------- -"), QStringLiteral("      157")};
    EXPECT_EQ(worksheet_row_text(classic, 0), QStringLiteral("eraf 1200, over 157, 100 keer"));
    // A bite line not (yet) followed by its step.
    EXPECT_EQ(worksheet_row_text({QStringLiteral("       70             10")}, 0),
              QStringLiteral("hap 70, 10 keer"));
}

// The slash layout puts the divisor first, yet it must still be read as 157 divided by 4. A
// quotient is named when one stands behind the sum, with its dots read as zeros. fromUtf8 is
// needed for the ë in the expected text.
TEST(Spoken, TheSumHeadingInBothLayouts) {
    const struct {
        const char* heading;
        const char* read;
    } cases[] = {
        {"      157 :    4 =           ", "157 gedeeld door 4"},
        {"      157 :    4 =    39", "157 gedeeld door 4, quotiënt 39"},
        {"     4/    157\\              ", "157 gedeeld door 4"},
        {"     4/    157\\        1..", "157 gedeeld door 4, quotiënt 100"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sum_heading_text(QString::fromUtf8(c.heading)), QString::fromUtf8(c.read))
            << c.heading;
}

}  // namespace
}  // namespace hpm
