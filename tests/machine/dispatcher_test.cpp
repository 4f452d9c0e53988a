// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/dispatcher.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <ostream>
#include <vector>

#include "machine/checks.h"
#include "machine/machine_window_logic.h"
#include "machine/setup.h"
#include "machine/trail.h"
#include "machine/worksheet.h"
#include "support/fake_ports.h"

// Plays whole rounds on the machine through its real entry points, with a fake clock and fake
// dialogs. A press moves the clock and goes to the dispatcher, which does the timing first and
// then runs the event. Factor presses build a bite in the session. "Hap eraf" and "Hap erbij" then
// move it into the rest and the quotient, close the step and write the trails away, and "Som
// klaar" opens the answer phase. The last tests go one level higher and enter through the window's
// own buttons and menus.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace hpm {
namespace {

using B = MachineButton;
using testing::FakeWorld;

// The same text serves "Hap eraf", "Hap erbij" and "Herstel".
const QString leeg_hint = QStringLiteral("Je hebt nog geen hap gemaakt !");

// A machine with one sum on the board, started; each press comes one second after the last.
struct Rig {
    // The tweak has to run before start_sum, because the start already acts on the settings: it
    // decides, for instance, whether "Hap erbij" begins enabled.
    Rig(int dividend, int divisor, void (*tweak)(Settings&) = nullptr) {
        // Fixed here so that the expected texts with a separator in the rest, such as "27.8 : 3",
        // hold.
        s.decimal_separator = QLatin1Char('.');
        if (tweak != nullptr)
            tweak(s.settings);
        SumRecord r;
        r.dividend = dividend;
        r.divisor = divisor;
        s.sum_table = {r};
        s.sum_count = 1;
        // The record carries only dividend and divisor. Starting the sum is what gives it a rest
        // equal to the dividend.
        start_sum(m);
    }
    void press(B b, int times = 1, double seconds_between = 1) {
        for (int i = 0; i < times; ++i) {
            // The clock moves before the dispatch, so the press sees exactly this many seconds
            // since the previous action.
            world.clock.now += seconds_between;
            dispatch_machine_button(m, b);
        }
    }
    // For mixed presses. Each one goes through the overload above with its default of one second.
    void press(std::initializer_list<B> buttons) {
        for (B b : buttons) press(b);
    }
    SumRecord& sum() { return s.sum_table[0]; }
    QStringList hints() const { return world.dialogs.texts(); }
    // Listed from "1 x" up to "1000 x", the same order as the places in bite_presses.
    std::vector<bool> factor_enabled() const {
        return {w.fac_1.enabled, w.fac_10.enabled, w.fac_100.enabled, w.fac_1000.enabled};
    }

    // Session, window and world must be constructed before the machine that is built on them. They
    // are complete when the constructor body starts the sum.
    Session s;
    MachineWindow w;
    FakeWorld world{s};
    Machine m{s, w, world.io};
};

// The switches in the settings use -1 for on and 0 for off.
void classic(Settings& st) {
    st.klassiek_algoritme = -1;
}
void classic_no_bar(Settings& st) {
    st.klassiek_algoritme = -1;
    st.vermenigvuldigbalk = 0;
}
// Without the multiplication bar setting the text still shows the factor and the divisor, but
// leaves out the product.
void no_bar(Settings& st) {
    st.vermenigvuldigbalk = 0;
}
// Allows a bite to mix factor buttons. Otherwise the first press locks the other three.
void free_buttons(Settings& st) {
    st.div_buttons = -1;
}
void classic_free_buttons(Settings& st) {
    st.klassiek_algoritme = -1;
    st.div_buttons = -1;
}

TEST(FactorPress, BarTexts) {
    struct Case {
        void (*tweak)(Settings&);
        std::vector<B> presses;
        QString bar;
    };
    // In classic mode dots stand for the zeros of the place being worked on: 30 x 7 = 210 reads
    // "3. x 7 = 21.". With free buttons a bite can have digits at several places, so plain numbers
    // are shown even in classic mode, as in "110 x 7 = 770".
    const Case cases[] = {
        {classic, {B::fac_10, B::fac_10, B::fac_10}, QStringLiteral("3. x 7 = 21.")},
        {classic_no_bar, {B::fac_10, B::fac_10, B::fac_10}, QStringLiteral("3. x 7")},
        {nullptr, {B::fac_10, B::fac_10, B::fac_10}, QStringLiteral("30 x 7 = 210")},
        {no_bar, {B::fac_10, B::fac_10, B::fac_10}, QStringLiteral("30 x 7")},
        {free_buttons, {B::fac_10, B::fac_1}, QStringLiteral("11 x 7 = 77")},
        {free_buttons,
         {B::fac_100, B::fac_10, B::fac_10, B::fac_1},
         QStringLiteral("121 x 7 = 847")},
        {classic_free_buttons, {B::fac_100, B::fac_10}, QStringLiteral("110 x 7 = 770")},
        {classic, {B::fac_100, B::fac_100}, QStringLiteral("2.. x 7 = 14..")},
        {classic, {B::fac_1000}, QStringLiteral("1... x 7 = 7...")},
        {classic, {B::fac_1, B::fac_1, B::fac_1}, QStringLiteral("3 x 7 = 21")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar.toStdString());
        Rig r(100000, 7, c.tweak);
        for (B b : c.presses) r.press(b);
        EXPECT_EQ(r.w.multiplication_bar.text, c.bar);
        EXPECT_EQ(r.sum().rest, 100000);  // nothing is taken off yet
        // Factor presses belong to a step that is still open. Only taking off, putting back or
        // certain refusals close it.
        EXPECT_EQ(r.s.machine.step_count, 0);
    }
}

TEST(FactorPress, CountsRecordsAndLocksTheOtherButtons) {
    Rig r(100000, 7);
    r.press(B::fac_10, 3);
    // A reference and not a copy, so the values read below follow the presses.
    const MachineState& st = r.s.machine;
    EXPECT_EQ(st.bite_multiplier, 30);
    EXPECT_EQ(st.bite_presses, (std::array<int, 4>{0, 3, 0, 0}));
    EXPECT_EQ(st.step_counts.presses_10, 3);
    // The place counts from 0 for "1 x", so "10 x" is 1.
    EXPECT_EQ(st.last_factor_place, 1);
    EXPECT_EQ(st.code_trail, QStringLiteral("  10x   10x   10x "));
    EXPECT_EQ(st.time_trail, QStringLiteral("0001s 0001s 0001s "));
    // The first press locks the buttons for other places, so a bite stays a multiple of one power
    // of ten.
    EXPECT_EQ(r.factor_enabled(), (std::vector<bool>{false, true, false, false}));
    // 210 fits in the rest, so the bite goes off at once and the lock is lifted for the next one.
    r.press(B::eraf);
    EXPECT_EQ(r.factor_enabled(), (std::vector<bool>{true, true, true, true}));

    // 100 + 10 + 10 + 1 = 121, which only works because these settings never lock a button.
    Rig f(100000, 7, free_buttons);
    f.press({B::fac_100, B::fac_10, B::fac_10, B::fac_1});
    EXPECT_EQ(f.s.machine.bite_multiplier, 121);
    EXPECT_EQ(f.factor_enabled(), (std::vector<bool>{true, true, true, true}));
}

TEST(FactorPress, TheThousandsButtonHasNoLimit) {
    Rig r(999999, 7);
    // Twelve presses go past the point where the smaller buttons would refuse, because there is no
    // larger button to switch to.
    r.press(B::fac_1000, 12);
    EXPECT_EQ(r.s.machine.bite_multiplier, 12000);
    EXPECT_EQ(r.s.machine.step_counts.presses_1000, 12);
    EXPECT_TRUE(r.hints().isEmpty());
}

TEST(FactorPress, TheTenthPressIsRefused) {
    Rig r(100000, 7);
    // Nine presses build a bite of 9 and the tenth throws it away altogether. It does not count as
    // a tenth "1 x" in the step either.
    r.press(B::fac_1, 10);
    const MachineState& st = r.s.machine;
    EXPECT_EQ(st.bite_multiplier, 0);
    EXPECT_EQ(st.bite_presses, (std::array<int, 4>{}));
    EXPECT_EQ(st.step_counts.presses_1, 0);
    EXPECT_EQ(st.sum_counts.ten_presses, 1);
    EXPECT_EQ(st.step_counts.ten_presses, 1);
    // The press is recorded before it is refused, so the trail shows both the tenth "1x" and the
    // reason.
    EXPECT_TRUE(st.code_trail.endsWith(QStringLiteral("   1x    >9 ")));
    EXPECT_EQ(r.w.multiplication_bar.text, QStringLiteral(".. x 7 = .."));
    EXPECT_EQ(r.factor_enabled(), (std::vector<bool>{true, true, true, true}));
    // Stops the test if there is no hint, since the next line would otherwise read beyond the end
    // of the list.
    ASSERT_EQ(r.hints().size(), 1);
    EXPECT_EQ(r.hints()[0],
              QStringLiteral("10 Keer de 1 x button is hetzelfde als 1 keer de 10 x button.\r\n"
                             "Probeer het nog eens en klik dan op de 10 x button !"));
}

// The road of one bite: 30 x 7 off 1000.
TEST(HapEraf, TakesTheBiteOffAndClosesTheStep) {
    Rig r(1000, 7);
    // Three factor presses and "Hap eraf" take one second each, so the step ends at 86402, beyond
    // the 86400 seconds of a day.
    r.world.clock.now = 86398;  // the step runs past midnight on the monotonic clock
    // Both marks have to move along with the clock. Otherwise the first press would be timed from
    // the start of the sum and give an item of many thousands of seconds.
    r.s.machine.step_time.start = r.s.machine.last_action_time = 86398;
    r.press(B::fac_10, 3);
    r.press(B::eraf);
    const MachineState& st = r.s.machine;
    // 30 x 7 = 210, and 1000 - 210 = 790. The value from before the step is kept separately.
    EXPECT_EQ(r.sum().rest, 790);
    EXPECT_EQ(r.sum().rest_before_step, 1000);
    EXPECT_EQ(st.quotient_so_far, 30);
    EXPECT_EQ(st.step_count, 1);
    EXPECT_EQ(st.bite_multiplier, 0);
    EXPECT_EQ(st.bite_presses, (std::array<int, 4>{}));
    EXPECT_EQ(st.sum_counts.bites_off, 1);
    EXPECT_EQ(st.step_time.duration, 4);
    // The step line is written before the counters are cleared, so it must contain the three
    // presses as well as the bite.
    StepCounts counted;
    counted.presses_10 = 3;
    counted.bites_off = 1;
    EXPECT_EQ(st.step_lines, QStringList{step_line_text(counted, 4)});
    EXPECT_EQ(r.w.worksheet_list.items.size(), 3);  // bite, separator and rest lines (colon style)
    EXPECT_EQ(r.w.rest_display.text, QStringLiteral("790 : 7"));
    EXPECT_EQ(r.w.multiplication_bar.text, QStringLiteral(".. x 7 = .."));
    // Both trails are empty because their contents have moved to the text of the sum, which is
    // compared below.
    EXPECT_TRUE(st.time_trail.isEmpty());
    EXPECT_TRUE(st.code_trail.isEmpty());
    const QStringList& list = r.w.worksheet_list.items;
    // Counts from the last line, so 1 is the newest. If the list is too short it gives an empty
    // text instead of reading outside it.
    const auto from_end = [&list](int k) {
        return list.size() >= k ? list[list.size() - k] : QString();
    };
    // The "eraf" item is part of the block, so the action is recorded before the trails are
    // flushed. The indent of 20 belongs to exactly one bite, so the bite must have been counted by
    // then as well.
    EXPECT_EQ(st.sum_trail_text,
              QStringLiteral("\r\n") + from_end(3) + QString(8, QLatin1Char(' ')) +
                  QStringLiteral("0001s 0001s 0001s 0001s ") + crlf + from_end(2) +
                  QString(20, QLatin1Char(' ')) + QStringLiteral("  10x   10x   10x  eraf ") +
                  crlf + from_end(1) + crlf);
    EXPECT_TRUE(r.hints().isEmpty());
}

TEST(HapEraf, ClassicRestDisplayAfterAStep) {
    Rig r(578, 3, classic);  // quotient 192: hundreds first
    r.press(B::fac_100);
    r.press(B::eraf);
    // 578 - 100 x 3 = 278, and 278 div 3 = 92, so the work moves on from the hundreds to the tens.
    EXPECT_EQ(r.sum().rest, 278);
    EXPECT_EQ(r.s.machine.current_place, 1);
    // At place 1 the last digit isn't in use yet and is split off by the separator, so 278 is
    // shown as 27.8.
    EXPECT_EQ(r.w.rest_display.text, QStringLiteral("27.8 : 3"));
}

TEST(BiteEvents, WithoutABiteOnlyTheEmptyHint) {
    // A new rig for each button, so the trail holds only the one item.
    for (B b : {B::eraf, B::erbij, B::herstel}) {
        Rig r(1000, 7);
        r.press(b);
        // The trail doesn't say which of the three buttons was pressed. An empty press also opens
        // or closes no step.
        EXPECT_EQ(r.s.machine.code_trail, QStringLiteral(" leeg "));
        EXPECT_EQ(r.s.machine.time_trail, QStringLiteral("0001s "));
        EXPECT_EQ(r.hints(), QStringList{leeg_hint});
        EXPECT_EQ(r.s.machine.step_count, 0);
        EXPECT_EQ(r.sum().rest, 1000);
        // "Herstel" with nothing to undo is not counted as an undo.
        EXPECT_EQ(r.s.machine.step_counts.undo_other, 0);
    }
}

TEST(Herstel, UndoesOnlyTheBiteBeingBuilt) {
    // An undo is counted under one of two reasons. This bite could never have been taken off, so
    // it is her_1.
    Rig big(20, 7);  // 4 x 7 = 28 is more than the rest
    big.press(B::fac_1, 4);
    big.press(B::herstel);
    EXPECT_TRUE(big.s.machine.code_trail.endsWith(QStringLiteral("her_1 ")));
    EXPECT_EQ(big.s.machine.step_counts.undo_too_big, 1);
    EXPECT_EQ(big.s.machine.step_counts.presses_1, 0);
    EXPECT_EQ(big.s.machine.bite_multiplier, 0);
    EXPECT_EQ(big.factor_enabled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(big.w.multiplication_bar.text, QStringLiteral(".. x 7 = .."));
    EXPECT_EQ(big.s.machine.step_count, 0);

    // 4 x 7 = 28 is exactly the rest. That still counts as a bite that fits, so the undo falls
    // under the other reason, her_2.
    Rig fits(28, 7);
    fits.press(B::fac_1, 4);
    fits.press(B::herstel);
    EXPECT_TRUE(fits.s.machine.code_trail.endsWith(QStringLiteral("her_2 ")));
    EXPECT_EQ(fits.s.machine.step_counts.undo_other, 1);
    EXPECT_EQ(fits.sum().rest, 28);
    // Rest and quotient stay as they were, because an unfinished bite has not touched them yet.
    EXPECT_EQ(fits.s.machine.quotient_so_far, 0);
}

TEST(HapErbij, PutsABiteBackWithinTheDividend) {
    Rig r(1000, 7);
    r.press(B::fac_10, 3);
    r.press(B::eraf);
    r.press(B::fac_10, 3);
    r.press(B::erbij);
    // 790 + 210 = 1000, and the quotient goes back from 30 to 0 along with it.
    EXPECT_EQ(r.sum().rest, 1000);  // exactly back to the dividend passes
    EXPECT_EQ(r.s.machine.quotient_so_far, 0);
    EXPECT_EQ(r.s.machine.sum_counts.bites_on, 1);
    // Putting back is a step of its own. It doesn't cancel the earlier one, so both count.
    EXPECT_EQ(r.s.machine.step_count, 2);
    EXPECT_TRUE(r.s.machine.sum_trail_text.contains(QStringLiteral("erbij ")));

    // Even one divisor more would give 1007, above the dividend, so this is refused and the rest
    // stays at 1000.
    r.press(B::fac_1);
    r.press(B::erbij);
    EXPECT_EQ(r.hints(), QStringList{QStringLiteral("Je wilt er te veel bijdoen !")});
    EXPECT_EQ(r.sum().rest, 1000);
    EXPECT_EQ(r.s.machine.sum_counts.over_refused, 1);
    // The refusal closes no step and flushes nothing, so the code is still in the trail.
    EXPECT_TRUE(r.s.machine.code_trail.endsWith(QStringLiteral(" tgr  ")));
}

TEST(SomKlaar, OpensTheAnswerPhaseOnlyWhenTheQuotientIsComplete) {
    // 5 div 7 is 0, equal to the quotient at the start, so the sum is complete straight away.
    Rig small(5, 7);  // quotient 0: no bite needed
    small.press(B::somaf);
    const MachineWindow& w = small.w;
    EXPECT_TRUE(w.answer_box.visible);
    EXPECT_TRUE(w.OK.visible && w.OK.enabled);
    EXPECT_TRUE(w.sum_status_panel.text.isEmpty());
    EXPECT_EQ(w.message_line.text, QStringLiteral("Wat is het quotient?"));
    // The scores are hidden while the pupil is asked for the quotient.
    for (const Control* c :
         {&w.time_score, &w.accuracy_score, &w.efficiency1_score, &w.efficiency2_score})
        EXPECT_FALSE(c->visible);
    // All the buttons that could still change the sum are switched off, so the rest and the
    // quotient being asked for can no longer shift.
    for (const Control* c :
         {&w.somaf, &w.eraf, &w.erbij, &w.herstel, &w.fac_1, &w.fac_10, &w.fac_100, &w.fac_1000}) {
        EXPECT_FALSE(c->enabled) << c->name.toStdString();
    }
    // A correct "Som klaar" leaves no item in the code trail. Only one that comes too early does,
    // as shown below.
    EXPECT_TRUE(small.s.machine.code_trail.isEmpty());

    Rig early(1000, 7);
    early.press(B::somaf);
    EXPECT_EQ(early.hints(), QStringList{QStringLiteral("Som is nog niet af !")});
    EXPECT_EQ(early.s.machine.code_trail, QStringLiteral("  nkl "));
    EXPECT_EQ(early.s.machine.sum_counts.early_finish, 1);
    EXPECT_FALSE(early.w.answer_box.visible);
}

TEST(Dispatcher, TimingRunsFirstForEveryEvent) {
    Rig r(1000, 7);
    // A click on something else updates the timing but adds no item, so the two trails stay in
    // step.
    r.press(B::other, 1, 3);
    EXPECT_EQ(r.s.machine.action_seconds, 3);
    EXPECT_EQ(r.s.machine.last_action_time, r.world.clock.now);
    EXPECT_TRUE(r.s.machine.time_trail.isEmpty());
    r.press(B::fac_1, 1, 0.4);  // under half a second
    EXPECT_EQ(r.s.machine.time_trail, QStringLiteral("0000s "));
    // This click uses up the 5 seconds. The next item therefore reads 0002s and not 0007s.
    r.press(B::other, 1, 5);  // a click on no machine button still counts as the last action
    r.press(B::fac_1, 1, 2);
    EXPECT_EQ(r.s.machine.time_trail, QStringLiteral("0000s 0002s "));
}

TEST(MachineButtonNamed, KnowsTheMachineButtonsOnly) {
    // Names are matched exactly, capitals included, so "ok" is not the OK button. An unknown or
    // empty name gives `other`, which the dispatcher can still time.
    const std::pair<const char*, B> names[] = {{"fac_1", B::fac_1},     {"fac_10", B::fac_10},
                                               {"fac_100", B::fac_100}, {"fac_1000", B::fac_1000},
                                               {"eraf", B::eraf},       {"erbij", B::erbij},
                                               {"somaf", B::somaf},     {"OK", B::OK},
                                               {"herstel", B::herstel}, {"stop", B::stop},
                                               {"Text1", B::other},     {"ok", B::other},
                                               {"", B::other}};
    for (auto [name, button] : names)
        EXPECT_EQ(machine_button_named(QLatin1String(name)), button) << name;
}

// A kept too-large bite under the constraints: "Hap erbij" must give a way back.
TEST(HapErbij, AKeptTooLargeBiteUnderTheConstraintsCanBePutBack) {
    // A lambda without captures, so it can be passed as the plain function pointer that the rig
    // expects.
    Rig r(1000, 7, [](Settings& st) {
        st.constraints = 2;
        st.aanvang_beperkingen = 0;
    });
    // Under these settings "Hap erbij" starts out disabled, so the kept bite below has to enable
    // it, or the rest could never get back above zero.
    EXPECT_FALSE(r.w.erbij.enabled);
    r.world.dialogs.answers = {false};  // keep the bite
    // 200 x 7 = 1400, and 1000 - 1400 = -400.
    r.press(B::fac_100, 2);
    r.press(B::eraf);
    EXPECT_EQ(r.sum().rest, -400);
    EXPECT_FALSE(r.w.eraf.enabled);
    EXPECT_TRUE(r.w.erbij.enabled);
    EXPECT_EQ(r.w.rest_display.text, QStringLiteral("-400 : 7"));

    r.world.dialogs.answers = {false};  // still negative: asked again, kept
    // 50 x 7 = 350 brings the rest to -50. That is still below zero, so the two buttons keep their
    // exchanged states.
    r.press(B::fac_10, 5);
    r.press(B::erbij);
    EXPECT_EQ(r.sum().rest, -50);
    EXPECT_TRUE(r.w.erbij.enabled);
    EXPECT_FALSE(r.w.eraf.enabled);

    // 10 x 7 = 70 lifts the rest from -50 to 20, and that is the moment both buttons change back.
    r.press(B::fac_10, 1);
    r.press(B::erbij);
    EXPECT_EQ(r.sum().rest, 20);
    EXPECT_TRUE(r.w.eraf.enabled);
    EXPECT_FALSE(r.w.erbij.enabled);  // the set-up state of this sum again
    // 200 taken off, then 50 and 10 put back.
    EXPECT_EQ(r.s.machine.quotient_so_far, 140);

    // 2 x 7 = 14 leaves a rest of 6 and a quotient of 142. That is the complete answer for 1000 :
    // 7, so the detour doesn't stand in the way of finishing.
    r.press(B::fac_1, 2);
    r.press(B::eraf);
    r.press(B::somaf);
    EXPECT_TRUE(r.w.OK.enabled);
}

// Hundreds of presses of "1000 x" must never take a product beyond 32 bits.
TEST(FactorPress, ABiteBeyondThirtyTwoBitsIsRefusedBeforeItIsBuilt) {
    Rig r(999999, 9999);
    // After this press the window has locked "1000 x", but the dispatcher doesn't look at the
    // enabled flags and carries out what it is given. That is how this test gets a mixed bite.
    r.press(B::fac_1, 3);
    r.press(B::fac_1000, 214);  // 214003 x 9999 still fits
    // Makes sure the bite is right at the edge before the decisive press: 214003 x 9999 =
    // 2139815997 fits in 32 bits, while 215003 x 9999 = 2149814997 does not.
    ASSERT_EQ(r.s.machine.bite_multiplier, 214003);
    EXPECT_TRUE(r.hints().isEmpty());
    r.press(B::fac_1000);
    const MachineState& st = r.s.machine;
    EXPECT_EQ(r.hints(), QStringList{QStringLiteral("Je wilt er te veel afdoen !")});
    // The whole bite is dropped, including the three presses of "1 x" that were valid on their
    // own.
    EXPECT_EQ(st.bite_multiplier, 0);
    EXPECT_EQ(st.bite_presses, (std::array<int, 4>{}));
    EXPECT_EQ(st.step_counts.presses_1000, 0);
    EXPECT_EQ(st.step_counts.presses_1, 0);
    EXPECT_EQ(st.sum_counts.over_refused, 1);
    EXPECT_EQ(st.step_counts.over_refused, 1);
    // The press that went too far is still recorded, with the refusal directly after it.
    EXPECT_TRUE(st.code_trail.endsWith(QStringLiteral("1000x  tgr  ")));
    EXPECT_EQ(r.sum().rest, 999999);
    EXPECT_EQ(r.factor_enabled(), (std::vector<bool>{true, true, true, true}));
}

TEST(MachineWindowLogic, StopAsksFirst) {
    Session s;
    MachineWindow w;
    FakeWorld world{s};
    MachineWindowLogic logic(s, w, world.io);
    logic.pressed(w.stop);  // the queue answers Nee
    EXPECT_FALSE(s.program_ended);
    EXPECT_EQ(world.dialogs.texts(),
              QStringList{QStringLiteral("Wil je echt stoppen met de Hapmolen ?")});
    // The menu item asks the same question as the button and is turned down in the same way.
    logic.menu_chosen(w.einde);
    EXPECT_FALSE(s.program_ended);
}

TEST(MachineWindowLogic, JaStopsThroughTheDispatcher) {
    // Runs once for the button and once for the menu item, since both must end the program after a
    // Ja.
    for (bool from_menu : {false, true}) {
        // The three pupil files point into this directory, which is removed again at the end of
        // each pass, so a stop leaves no files behind and can't touch real ones.
        QTemporaryDir dir;
        Session s;
        s.pupil_ini_path = dir.filePath(QStringLiteral("testLee.ini"));
        s.pupil_log_path = dir.filePath(QStringLiteral("testLee.log"));
        s.pupil_dat_path = dir.filePath(QStringLiteral("testLee.dat"));
        MachineWindow w;
        FakeWorld world{s};
        MachineWindowLogic logic(s, w, world.io);
        // With the clock at 100 the last action was 10 seconds ago and the session began 60
        // seconds ago. The different gaps show which mark a result was worked out from.
        world.clock.now = 100;
        s.machine.session_start_time = 40;
        s.machine.last_action_time = 90;
        world.dialogs.answers = {true};
        if (from_menu) {
            logic.menu_chosen(w.einde);
        } else {
            logic.pressed(w.stop);
            EXPECT_EQ(s.machine.action_seconds, 10);  // the stop went through the prologue
        }
        EXPECT_TRUE(s.program_ended);
        // value(0) gives an empty text if no dialog was shown, so the test then fails on the
        // comparison and not on a bad index.
        EXPECT_EQ(world.dialogs.texts().value(0),
                  QStringLiteral("Wil je echt stoppen met de Hapmolen ?"));
        EXPECT_EQ(s.machine.session_duration, 60);
    }
}

TEST(MachineWindowLogic, DemoStopAndTheHelpMenus) {
    Session s;
    MachineWindow w;
    FakeWorld world{s};
    MachineWindowLogic logic(s, w, world.io);
    // Filled beforehand, so the test can see that the demo stop clears it.
    w.sum_status_panel.text = QStringLiteral(" Som  1, Level 0");
    logic.pressed(w.demostop);
    // The press only leaves a request in the session and shows the notice.
    EXPECT_EQ(s.demo_stop_requested, -1);
    EXPECT_TRUE(w.finish_notice.visible);
    EXPECT_TRUE(w.sum_status_panel.text.isEmpty());

    // Both help items open the same window. The number in the session tells it which text to show.
    logic.menu_chosen(w.helpwerk);
    EXPECT_EQ(s.help_file, 2);
    logic.menu_chosen(w.helpbuttons);
    EXPECT_EQ(s.help_file, 3);
    logic.menu_chosen(w.info);
    EXPECT_EQ(world.shell.opened,
              (std::vector<WindowId>{WindowId::helpfrm, WindowId::helpfrm, WindowId::aboutfrm}));
}

TEST(MachineWindowLogic, ButtonsGoToTheDispatcher) {
    Session s;
    SumRecord r;
    r.dividend = 1000;
    r.divisor = 7;
    s.sum_table = {r};
    s.sum_count = 1;
    MachineWindow w;
    FakeWorld world{s};
    MachineWindowLogic logic(s, w, world.io);
    // Loading the window starts the sum, so unlike the rig above this test doesn't call start_sum
    // itself.
    logic.loaded();
    // The display at the start pads its numbers with blanks, whereas after a step it reads like
    // "790 : 7".
    EXPECT_EQ(w.rest_display.text, QStringLiteral(" 1000 :  7"));
    world.clock.now = 2;
    logic.pressed(w.fac_100);
    EXPECT_EQ(s.machine.bite_multiplier, 100);
    logic.pressed(w.eraf);
    // 100 x 7 = 700 off 1000. The control that was pressed has been translated into the right
    // machine button on both occasions.
    EXPECT_EQ(s.sum_table[0].rest, 300);
}

}  // namespace
}  // namespace hpm
