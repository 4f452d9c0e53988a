// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/checks.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "machine/setup.h"
#include "machine/trail.h"
#include "machine/worksheet.h"
#include "support/fake_ports.h"

// Calls the machine's check functions one at a time, without the dispatcher, and pins what they
// return and what they leave behind. A small rig puts one sum with a chosen rest and a ready-made
// bite into a session, a window and fake ports, which all share the same state. A test adjusts
// that state, calls a check, and then reads back the result code, the code trail, the counters,
// the dialogs and the bite. The last tests cover the 32-bit limits of a bite and the way the two
// trails are merged into the text of the sum.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace hpm {
namespace {

using testing::FakeWorld;

// Shared by the classic check and the four constraint rules. The pupil sees the same text for all
// of them, so only the code trail and the counters tell which rule refused.
const QString grotere_hap = QStringLiteral("Je kan een grotere hap maken !");

// A sum whose rest the test sets, with a bite of `multiplier` built from "1 x" presses as far as
// they go (the checks only look at the multiplier and the presses).
struct Rig {
    // The rest is given separately from the dividend, so a test can start halfway through a sum or
    // below zero without taking bites first.
    Rig(int dividend, int divisor, int rest, int32_t multiplier) {
        SumRecord r;
        r.dividend = dividend;
        r.divisor = divisor;
        r.rest = rest;
        s.sum_table = {r};
        s.sum_count = 1;
        // Only the multiplier is set here. Tests that look at the undoing of presses must fill
        // bite_presses and step_counts themselves, in agreement with it.
        s.machine.bite_multiplier = multiplier;
        // The place follows from the rest, not from the dividend: a rest of 400 with divisor 7
        // gives 57 and so place 1, while a rest of 50 gives 7 and place 0.
        s.machine.current_place = leading_place(rest, divisor);
        // A text the machine would not produce itself, so a later comparison with the empty bar
        // proves that the bar was really rewritten.
        w.multiplication_bar.text = QStringLiteral("bite");
    }
    const MachineState& st() const { return s.machine; }
    SumRecord& sum() { return s.sum_table[0]; }

    // The order of these members matters. They are constructed from top to bottom, and the world
    // and the machine are built from the session and window above them.
    Session s;
    MachineWindow w;
    FakeWorld world{s};
    Machine m{s, w, world.io};
};

// A tie goes to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2. Four digits is a
// minimum width: 12345.6 becomes a five-digit item, which is then seven characters long instead of
// six.
TEST(TimeItem, RoundsHalvesToEvenInFourDigits) {
    const std::pair<double, const char*> cases[] = {
        {7, "0007s "},   {0.4, "0000s "},  {0.5, "0000s "},      {1.5, "0002s "},
        {2.5, "0002s "}, {9999, "9999s "}, {12345.6, "12346s "},
    };
    for (auto [seconds, item] : cases)
        EXPECT_EQ(time_item(seconds), QLatin1String(item)) << seconds;
}

// One call adds one item to both trails, so item n of the time trail belongs to item n of the code
// trail. The time comes from action_seconds at the moment of the call, so it has to be set first.
// Both kinds of item are six characters wide here, which keeps them in line when printed below
// each other.
TEST(RecordAction, KeepsTheTwoTrailsInStep) {
    Session s;
    s.machine.action_seconds = 3;
    record_action(s, ActionCode::bite_off);
    s.machine.action_seconds = 12;
    record_action(s, ActionCode::press_1);
    EXPECT_EQ(s.machine.time_trail, QStringLiteral("0003s 0012s "));
    EXPECT_EQ(s.machine.code_trail, QStringLiteral(" eraf    1x "));
}

TEST(CheckBiteSize, AtHapEraf) {
    // The Ja/Nee question is asked only when the excess stays below a million. From there on the
    // bite is refused with a plain message.
    const QString question = QStringLiteral(
        "Je wilt er te veel afhalen !\r\nWil je deze hap herstellen ?\r\nKlik dan op [ja].");
    {
        // The bite is 142 x 7 = 994 against a rest of 1000.
        Rig r(1000, 7, 1000, 142);  // 994: fits
        EXPECT_EQ(check_bite_size(r.m, BiteButton::eraf), BiteSizeCheck::fits);
        Rig exact(994, 7, 994, 142);  // exactly the rest
        EXPECT_EQ(check_bite_size(exact.m, BiteButton::eraf), BiteSizeCheck::fits);
        // A bite that fits leaves no code and shows no dialog. The check itself records only the
        // exceptions.
        EXPECT_TRUE(r.st().code_trail.isEmpty() && r.world.dialogs.shown.empty());
    }
    {
        Rig r(994, 7, 994, 143);  // one divisor too many; Ja
        // These presses add up to the multiplier: 3 + 40 + 100 = 143. The step has counted 5
        // presses of "1 x", two more than this bite holds, so undoing the bite must subtract its
        // own presses instead of clearing the counter: 5 - 3 = 2.
        r.s.machine.bite_presses = {3, 4, 1, 0};
        r.s.machine.step_counts.presses_1 = 5;
        r.s.machine.step_counts.presses_10 = 4;
        r.s.machine.step_counts.presses_100 = 1;
        r.world.dialogs.answers = {true};
        // 143 x 7 = 1001 is 7 more than the rest of 994, far below the limit of a million, so the
        // pupil gets the question and the queued Ja undoes the bite.
        EXPECT_EQ(check_bite_size(r.m, BiteButton::eraf), BiteSizeCheck::too_large_undone);
        EXPECT_EQ(r.world.dialogs.texts(), QStringList{question});
        EXPECT_TRUE(r.world.dialogs.shown[0].question);
        EXPECT_EQ(r.st().code_trail, QStringLiteral(" tgrh "));
        EXPECT_EQ(r.st().step_counts.over_undone, 1);
        EXPECT_EQ(r.st().bite_multiplier, 0);
        EXPECT_EQ(r.st().step_counts.presses_1, 2);  // presses of earlier bites stay
        EXPECT_EQ(r.st().step_counts.presses_10, 0);
        // Undoing also puts the bar back to its empty form, so the window doesn't show a bite that
        // is gone.
        EXPECT_EQ(r.w.multiplication_bar.text, QStringLiteral(".. x 7 = .."));
    }
    {
        // With divisor 1 and rest 0 the excess equals the multiplier, which makes the border at a
        // million easy to hit exactly.
        Rig r(0, 1, 0, 999999);  // excess one below a million; Nee
        // No answer is queued here, and the fake dialog then answers Nee, which means that the
        // bite is kept.
        EXPECT_EQ(check_bite_size(r.m, BiteButton::eraf), BiteSizeCheck::too_large_kept);
        // The kept bite will push the rest below zero, so taking off more is blocked until enough
        // has been put back.
        EXPECT_FALSE(r.w.eraf.enabled);
        EXPECT_EQ(r.st().code_trail, QStringLiteral("tgrnh "));
        EXPECT_EQ(r.st().step_counts.over_kept, 1);
        EXPECT_EQ(r.st().bite_multiplier, 999999);  // taken off by the event
    }
    {
        Rig r(0, 1, 0, 1000000);  // excess a million: refused outright
        // From a million on there is no choice: the bite is dropped and the dialog is a message
        // with an info icon instead of a question.
        EXPECT_EQ(check_bite_size(r.m, BiteButton::eraf), BiteSizeCheck::far_too_large);
        EXPECT_EQ(r.world.dialogs.texts(),
                  QStringList{QStringLiteral("Je wilt er te veel afdoen !")});
        EXPECT_FALSE(r.world.dialogs.shown[0].question);
        EXPECT_EQ(r.world.dialogs.shown[0].icon, Icon::info);
        EXPECT_EQ(r.st().code_trail, QStringLiteral(" tgr  "));
        // A refusal counts in the totals of the sum as well as in the current step, so both
        // counters have to move together.
        EXPECT_EQ(r.st().sum_counts.over_refused, 1);
        EXPECT_EQ(r.st().step_counts.over_refused, 1);
        EXPECT_EQ(r.st().bite_multiplier, 0);
        // The rest does not change on this path, so "Hap eraf" stays available, unlike after a
        // kept bite.
        EXPECT_TRUE(r.w.eraf.enabled);
    }
}

TEST(CheckBiteSize, AtHapErbij) {
    // Putting back is checked at both ends. A rest that stays negative leads to this question, and
    // a rest above the dividend is refused without one.
    const QString question = QStringLiteral(
        "Je wilt er te weinig bij doen !\r\nWil je deze hap herstellen ?\r\nKlik dan op [ja].");
    {
        // 50 x 7 = 350 is too little for a rest of -400: it would still be -50.
        Rig r(1000, 7, -400, 50);  // still negative; Ja
        r.world.dialogs.answers = {true};
        EXPECT_EQ(check_bite_size(r.m, BiteButton::erbij), BiteSizeCheck::too_small_undone);
        EXPECT_EQ(r.world.dialogs.texts(), QStringList{question});
        EXPECT_EQ(r.st().code_trail, QStringLiteral(" tklh "));
        EXPECT_EQ(r.st().step_counts.under_undone, 1);
        EXPECT_EQ(r.st().bite_multiplier, 0);
    }
    {
        Rig r(1000, 7, -400, 50);  // Nee
        // This is the state a kept too-large bite leaves behind. It must survive the Nee below,
        // because the rest remains negative.
        r.w.eraf.enabled = false;
        EXPECT_EQ(check_bite_size(r.m, BiteButton::erbij), BiteSizeCheck::too_small_kept);
        EXPECT_EQ(r.st().code_trail, QStringLiteral("tklnh "));
        EXPECT_EQ(r.st().step_counts.under_kept, 1);
        EXPECT_FALSE(r.w.eraf.enabled);
    }
    {
        // 58 x 7 = 406, and -400 + 406 = 6.
        Rig r(1000, 7, -400, 58);  // back to 6
        r.w.eraf.enabled = false;
        EXPECT_EQ(check_bite_size(r.m, BiteButton::erbij), BiteSizeCheck::fits);
        // The check itself enables the button again as soon as the new rest is no longer negative.
        // Without this the pupil could not go on with the sum.
        EXPECT_TRUE(r.w.eraf.enabled);
        EXPECT_TRUE(r.st().code_trail.isEmpty());
    }
    {
        // 6 + 142 x 7 = 1000, so the dividend itself is still allowed. One divisor more gives 1007
        // and is refused.
        Rig r(1000, 7, 6, 142);  // exactly the dividend
        EXPECT_EQ(check_bite_size(r.m, BiteButton::erbij), BiteSizeCheck::fits);
        Rig over(1000, 7, 6, 143);
        EXPECT_EQ(check_bite_size(over.m, BiteButton::erbij), BiteSizeCheck::too_much_on);
        EXPECT_EQ(over.world.dialogs.texts(),
                  QStringList{QStringLiteral("Je wilt er te veel bijdoen !")});
        // The code is the one that a far too large bite gets at "Hap eraf". The result value and
        // the text of the dialog are what tell the two apart.
        EXPECT_EQ(over.st().code_trail, QStringLiteral(" tgr  "));
        EXPECT_EQ(over.st().sum_counts.over_refused, 1);
    }
}

TEST(CheckClassicBite, TheLeadingDigitAtItsPlace) {
    // The results are compared as numbers: 0 accepts the bite, 1 means it could be bigger, 2 means
    // it is too large. The code is the trail item that goes with it, empty for an accepted bite.
    struct Case {
        int rest;
        int32_t multiplier;
        int result;
        const char* code;
    };
    // rest div 7 = 57 at place 1: the limit is 50; then 7 at place 0.
    const Case cases[] = {
        {400, 50, 0, ""},       {400, 57, 0, ""},        {400, 9, 1, "   kc "},
        {400, 60, 2, "  tgr "}, {400, 100, 2, "  tgr "}, {50, 1, 1, "   kc "},
        {50, 7, 0, ""},         {50, 8, 2, "  tgr "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rest << " " << c.multiplier);
        // The dividend stays 400 in all cases. Only the rest varies, and with it the place that
        // the rig works out.
        Rig r(400, 7, c.rest, c.multiplier);
        r.s.machine.bite_presses = {0, 0, 0, 0};
        EXPECT_EQ(static_cast<int>(check_classic_bite(r.m)), c.result);
        EXPECT_EQ(r.st().code_trail, QLatin1String(c.code));
        // A bite that is too small closes the step, a bite that is too large does not. After the
        // latter the pupil simply goes on within the same step.
        EXPECT_EQ(r.st().step_count, c.result == 1 ? 1 : 0);
        EXPECT_EQ(r.st().sum_counts.could_be_bigger, c.result == 1 ? 1 : 0);
        if (c.result == 1) {
            // The expected line is built with the same formatter from counters set by hand, so
            // this test depends on what was counted and not on the layout of a line. The duration
            // is 0 because the clock never moves here.
            StepCounts counted;
            counted.could_be_bigger = 1;
            EXPECT_EQ(r.st().step_lines, QStringList{step_line_text(counted, 0)});
        } else {
            EXPECT_TRUE(r.st().step_lines.isEmpty());
        }
        EXPECT_EQ(r.st().sum_counts.over_refused, c.result == 2 ? 1 : 0);
        // Both kinds of refusal drop the bite, so the pupil has to build a new one.
        EXPECT_EQ(r.st().bite_multiplier, c.result == 0 ? c.multiplier : 0);
        EXPECT_EQ(r.world.dialogs.texts(),
                  c.result == 0   ? QStringList{}
                  : c.result == 1 ? QStringList{grotere_hap}
                                  : QStringList{QStringLiteral("Je wilt er te veel afhalen !")});
        EXPECT_EQ(r.sum().rest, c.rest);  // a refusal never changes the rest
    }
}

TEST(CheckConstraints, TheFirstRuleThatAppliesRefuses) {
    struct Case {
        int rest;
        int divisor;
        int32_t multiplier;
        int16_t constraints;
        int result;
    };
    // The ratio is the rest divided by the divisor. With 500 and 10 it is 50, and a bite of 5
    // passes at strengths 1 and 3 but breaks rule 3 at strength 2. With 2500 and 10 it is 250, and
    // a bite of 100 breaks rule 4 at strength 3 while 101 passes. A higher strength therefore
    // isn't simply the lower one with rules added.
    const Case cases[] = {
        {20, 10, 1, 1, 1},                          // ratio exactly 2
        {19, 10, 1, 1, 0},                          // 1.9
        {40, 10, 2, 1, 2},                          // ratio 4
        {40, 10, 3, 3, 0},     {500, 10, 5, 3, 0},  // ratio 50 at strength 3
        {2500, 10, 100, 3, 4}, {2500, 10, 101, 3, 0}, {500, 10, 5, 2, 3},
        {500, 10, 5, 1, 0},    {2500, 10, 100, 2, 0}, {100, 0, 1, 3, 0},  // no divisor: no ratio
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rest << "/" << c.divisor << " x" << c.multiplier
                                          << " at " << c.constraints);
        // The dividend of 10000 is the same for all cases and has no part in the expected results.
        Rig r(10000, c.divisor, c.rest, c.multiplier);
        r.s.settings.constraints = c.constraints;
        EXPECT_EQ(static_cast<int>(check_constraints(r.m)), c.result);
        const SumCounts& sc = r.st().sum_counts;
        // Slot 0 is a filler, so that the rule number can serve as the index.
        const std::array<int, 5> counts{0, sc.constraint_1, sc.constraint_2, sc.constraint_3,
                                        sc.constraint_4};
        // Checks all four counters, so a refusal that is also counted under a second rule would
        // fail.
        for (int rule = 1; rule <= 4; ++rule) EXPECT_EQ(counts[rule], rule == c.result ? 1 : 0);
        if (c.result == 0) {
            EXPECT_TRUE(r.st().code_trail.isEmpty());
            EXPECT_EQ(r.st().bite_multiplier, c.multiplier);
        } else {
            // The last digit of the code is the number of the rule, which ties the trail to the
            // result value.
            EXPECT_EQ(r.st().code_trail, QStringLiteral("  co%1 ").arg(c.result));
            EXPECT_EQ(r.world.dialogs.texts(), QStringList{grotere_hap});
            EXPECT_EQ(r.st().step_count, 1);
            EXPECT_EQ(r.st().bite_multiplier, 0);
            StepCounts counted;
            // Pointers to members let the result number choose the counter to set. The null entry
            // at 0 is never used, because this branch runs only for a refusal.
            const std::array<int StepCounts::*, 5> rules{
                nullptr, &StepCounts::constraint_1, &StepCounts::constraint_2,
                &StepCounts::constraint_3, &StepCounts::constraint_4};
            counted.*rules[static_cast<size_t>(c.result)] = 1;
            EXPECT_EQ(r.st().step_lines, QStringList{step_line_text(counted, 0)});
        }
    }
}

// Closing a step has a fixed effect on the clock, the presses and the window, whichever rule asked
// for it. The counter of the rule isn't raised here: the expected line holds the press and nothing
// else, so the caller must count before it closes the step.
TEST(CloseRefusedStep, KeepsThePressesAndClosesTheStep) {
    Rig r(1000, 7, 1000, 1);
    r.s.machine.bite_presses = {1, 0, 0, 0};
    r.s.machine.step_counts.presses_1 = 1;
    // The step runs from 10 to 25 and so lasts 15 seconds. The 3 seconds set below are the time
    // since the last action. They go into the time trail and must not be confused with the
    // duration.
    r.s.machine.step_time.start = 10;
    r.world.clock.now = 25;
    r.s.machine.action_seconds = 3;
    // Imitates the lock that a press puts on the other factor buttons. Closing the step has to
    // lift it, or the pupil could not start a different bite.
    r.w.fac_10.enabled = false;
    close_refused_step(r.m, ActionCode::constraint_1);
    StepCounts counted;
    counted.presses_1 = 1;  // the presses of a refused bite stay in its step
    EXPECT_EQ(r.st().step_lines, QStringList{step_line_text(counted, 15)});
    // The counters are cleared after they have been written to the line, ready for the next step.
    EXPECT_EQ(r.st().step_counts.presses_1, 0);
    EXPECT_EQ(r.st().step_count, 1);
    EXPECT_EQ(r.st().step_time.duration, 15);
    // The next step begins at the moment this one ended, so no time is lost or counted twice
    // between them.
    EXPECT_EQ(r.st().step_time.start, 25);
    EXPECT_EQ(r.st().bite_presses, (std::array<int, 4>{}));
    EXPECT_EQ(r.st().bite_multiplier, 0);
    EXPECT_TRUE(r.w.fac_10.enabled);
    EXPECT_EQ(r.w.multiplication_bar.text, QStringLiteral(".. x 7 = .."));
    EXPECT_EQ(r.st().time_trail, QStringLiteral("0003s "));
    EXPECT_EQ(r.st().code_trail, QStringLiteral("  co1 "));
}

TEST(RefuseTenthPress, PointsToTheNextLargerButton) {
    // Indexed by place. There are three hints and not four, because there is no larger button to
    // point to from "1000 x".
    const char* const hints[] = {
        "10 Keer de 1 x button is hetzelfde als 1 keer de 10 x button.\r\n"
        "Probeer het nog eens en klik dan op de 10 x button !",
        "10 Keer de 10 x button is hetzelfde als 1 keer de 100 x button.\r\n"
        "Probeer het nog eens en klik dan op de 100 x button !",
        "10 Keer de 100 x button is hetzelfde als 1 keer de 1000 x button.\r\n"
        "Probeer het nog eens en klik dan op de 1000 x button !",
    };
    for (int place = 0; place < 3; ++place) {
        const int value = place == 0 ? 1 : place == 1 ? 10 : 100;
        Rig r(100000, 7, 100000, 9 * value);
        // The tenth press is already in bite_presses when the refusal runs, but not yet in the
        // multiplier or in the step counters, which still stand at nine.
        r.s.machine.bite_presses[static_cast<size_t>(place)] = 10;
        r.s.machine.step_counts.presses_1 = 9;
        r.s.machine.step_counts.presses_10 = 9;
        r.s.machine.step_counts.presses_100 = 9;
        refuse_tenth_press(r.m, place);
        EXPECT_EQ(r.world.dialogs.texts(), QStringList{QString::fromUtf8(hints[place])});
        EXPECT_EQ(r.st().bite_multiplier, 0);
        EXPECT_EQ(r.st().bite_presses[static_cast<size_t>(place)], 0);
        // Only the counter that belongs to the refused place is checked here.
        EXPECT_EQ(place == 0   ? r.st().step_counts.presses_1
                  : place == 1 ? r.st().step_counts.presses_10
                               : r.st().step_counts.presses_100,
                  0);
        EXPECT_EQ(r.st().code_trail, QStringLiteral("   >9 "));
        EXPECT_EQ(r.st().sum_counts.ten_presses, 1);
        EXPECT_EQ(r.st().step_counts.ten_presses, 1);
    }
}

TEST(RefuseTenthPress, FreeButtonsKeepTheRestOfTheBite) {
    Rig r(100000, 17, 100000, 39);  // three "10 x" and nine "1 x"
    // With this setting a bite may mix places, so only the part built with the refused button is
    // dropped. Without it the whole bite goes.
    r.s.settings.div_buttons = -1;
    r.s.machine.bite_presses = {10, 3, 0, 0};
    refuse_tenth_press(r.m, 0);
    // The multiplier still holds nine ones: 39 - 9 = 30, and 30 x 17 = 510 is what the bar has to
    // show.
    EXPECT_EQ(r.st().bite_multiplier, 30);
    EXPECT_EQ(r.st().bite_presses, (std::array<int, 4>{0, 3, 0, 0}));
    EXPECT_EQ(r.w.multiplication_bar.text, QStringLiteral("30 x 17 = 510"));
}

TEST(CheckSumFinished, TheQuotientMustBeComplete) {
    // 142 x 7 = 994 leaves 6, which is less than the divisor, so the quotient is complete.
    Rig done(1000, 7, 6, 0);
    done.s.machine.quotient_so_far = 142;
    EXPECT_EQ(check_sum_finished(done.m), SumFinishedCheck::finished);
    EXPECT_TRUE(done.st().code_trail.isEmpty());

    // 143 x 7 = 1001 is one more than the dividend. A quotient that is too large counts as
    // unfinished, just like one that is too small.
    Rig over(1000, 7, -1, 0);  // after a kept too-large bite
    over.s.machine.quotient_so_far = 143;
    EXPECT_EQ(check_sum_finished(over.m), SumFinishedCheck::not_yet);
    EXPECT_EQ(over.world.dialogs.texts(), QStringList{QStringLiteral("Som is nog niet af !")});
    EXPECT_EQ(over.st().code_trail, QStringLiteral("  nkl "));
    EXPECT_EQ(over.st().sum_counts.early_finish, 1);
    EXPECT_EQ(over.st().step_counts.early_finish, 1);

    // With divisor 0 there is no quotient to reach, so the check lets the pupil through although
    // nothing has been taken off.
    Rig no_divisor(100, 0, 100, 0);
    EXPECT_EQ(check_sum_finished(no_divisor.m), SumFinishedCheck::finished);
}

TEST(AnswerChecks, TheNumberWithoutTheBlanksAroundIt) {
    struct Case {
        const char* typed;
        int result;
    };
    // The comparison is made on the text and not on the number: "012" and "+12" have the right
    // value but are wrong. Blanks at the ends, a tab included, are ignored. A box with nothing but
    // blanks gives -1.
    const Case quotient[] = {{"12", 1},  {"12 ", 1},  {" 12", 1}, {"  12\t", 1},
                             {"1 2", 0}, {"012", 0},  {"+12", 0}, {"13", 0},
                             {"", -1},   {"   ", -1}, {"12.", 0}};
    for (const Case& c : quotient) {
        Rig r(100, 8, 4, 0);
        r.s.machine.quotient_so_far = 12;
        r.w.answer_box.text = QLatin1String(c.typed);
        EXPECT_EQ(static_cast<int>(check_quotient_answer(r.m)), c.result) << '"' << c.typed << '"';
        // An empty answer is neither right nor wrong, so it leaves no count and no code.
        EXPECT_EQ(r.st().sum_counts.wrong_quotient, c.result == 0 ? 1 : 0);
        EXPECT_EQ(r.st().code_trail, c.result == 0 ? QStringLiteral("  qnh ") : QString());
    }
    // The rest can be negative after a kept too-large bite. The minus sign must then stand
    // directly before the digits.
    const Case rest[] = {{"-3", 1}, {" -3 ", 1}, {"- 3", 0}, {"3", 0}, {"", -1}};
    for (const Case& c : rest) {
        Rig r(100, 8, -3, 0);
        r.w.answer_box.text = QLatin1String(c.typed);
        EXPECT_EQ(static_cast<int>(check_rest_answer(r.m)), c.result) << '"' << c.typed << '"';
        EXPECT_EQ(r.st().sum_counts.wrong_rest, c.result == 0 ? 1 : 0);
        EXPECT_EQ(r.st().code_trail, c.result == 0 ? QStringLiteral("  rnh ") : QString());
    }
}

TEST(BiteInRange, ThirtyTwoBitsEveryWay) {
    // Held in 64 bits, so that top + 1 below is a real number and not an overflow in the test
    // itself.
    constexpr int64_t top = std::numeric_limits<int32_t>::max();
    Rig r(0, 1, 0, 0);
    EXPECT_TRUE(bite_in_range(r.s, top));
    EXPECT_FALSE(bite_in_range(r.s, top + 1));
    EXPECT_FALSE(bite_in_range(r.s, -1));
    // Product and rest would still fit here. It is the sum 1 + top that goes too far.
    r.s.machine.quotient_so_far = 1;  // the quotient it gives leaves the range
    EXPECT_FALSE(bite_in_range(r.s, top));
    // (2147483647 - 999999) / 9999 rounds down to 214669. That many times 9999 plus the rest gives
    // 2147475330, which fits. One more gives 2147485329, which does not.
    Rig wide(999999, 9999, 999999, 0);
    // Put back, the bite would leave a rest of 999999 + 9999 x n.
    EXPECT_TRUE(bite_in_range(wide.s, (top - 999999) / 9999));
    EXPECT_FALSE(bite_in_range(wide.s, (top - 999999) / 9999 + 1));
    // With divisor 0 the product is 0 whatever the multiplier is, so only the quotient can limit
    // the bite.
    Rig none(100, 0, 100, 0);
    EXPECT_TRUE(bite_in_range(none.s, top));
}

// The trails are merged with the last three worksheet lines in pieces of 48 characters.
TEST(FlushTrails, PiecesOfEightItems) {
    // Named by their distance from the end of the worksheet: w1 is the newest line.
    const QString w3 = QStringLiteral("  210"), w2 = QStringLiteral(" ----"),
                  w1 = QStringLiteral("  790");
    const auto items = [](int n, const char* item) {
        QString t;
        for (int i = 0; i < n; ++i) t += QLatin1String(item);
        return t;
    };
    // Pieces after the first have no worksheet line beside them and start with these blanks
    // instead.
    const QString blanks34(34, QLatin1Char(' '));
    struct Case {
        int items;  // 8 items are 48 characters
        int bites;
        QString expected_tail;  // after line 0
    };
    const QString time_of_50 = items(8, "0001s ") + QStringLiteral("00");
    // Eight items fill one piece and give no tail. With no items the three worksheet lines are
    // still written. Sixteen items give a second piece, followed by a pair of lines that holds
    // only the blanks.
    const Case cases[] = {
        {8, 1, QString()},
        {0, 2, QString()},
        {16, 2,
         blanks34 + items(8, "0001s ") + crlf + blanks34 + items(8, " eraf ") + crlf + blanks34 +
             crlf + blanks34 + crlf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        Rig r(1000, 7, 790, 0);
        // The heading must not turn up in the result, which shows that lines are taken from the
        // end of the list.
        r.w.worksheet_list.items = {QStringLiteral("heading"), w3, w2, w1};
        r.s.machine.time_trail = items(c.items, "0001s ");
        r.s.machine.code_trail = items(c.items, " eraf ");
        r.s.machine.sum_counts.bites_off = c.bites;
        r.s.machine.sum_trail_text = QStringLiteral("before");
        flush_trails(r.m);
        // The code line moves with the number of bites: 20 blanks after the first bite, 5 after
        // the second.
        const QString indent(c.bites == 1 ? 20 : 5, QLatin1Char(' '));
        const QString line0 = w3 + QString(8, QLatin1Char(' ')) +
                              items(std::min(c.items, 8), "0001s ") + crlf + w2 + indent +
                              items(std::min(c.items, 8), " eraf ") + crlf + w1 + crlf;
        EXPECT_EQ(r.st().sum_trail_text, QStringLiteral("before") + crlf + line0 + c.expected_tail);
        // The trails are emptied once they are written, so that the next flush doesn't repeat
        // them.
        EXPECT_TRUE(r.st().time_trail.isEmpty() && r.st().code_trail.isEmpty());
    }

    // 50 characters: two lines, the second with the last two characters.
    Rig r(1000, 7, 790, 0);
    r.w.worksheet_list.items = {w3, w2, w1};
    r.s.machine.time_trail = time_of_50;
    // Cut off at 50 characters like the time trail, so that both run over into the second piece by
    // the same two characters.
    r.s.machine.code_trail = items(8, " eraf ") + QStringLiteral("er");
    r.s.machine.sum_counts.bites_on = 3;
    flush_trails(r.m);
    EXPECT_EQ(r.st().sum_trail_text,
              crlf + w3 + QString(8, QLatin1Char(' ')) + items(8, "0001s ") + crlf + w2 +
                  QString(5, QLatin1Char(' ')) + items(8, " eraf ") + crlf + w1 + crlf + blanks34 +
                  QStringLiteral("00") + crlf + blanks34 + QStringLiteral("er") + crlf);

    // Fewer than three worksheet lines: the missing ones are empty.
    Rig bare(1000, 7, 790, 0);
    bare.s.machine.time_trail = QStringLiteral("0001s ");
    bare.s.machine.code_trail = QStringLiteral(" leeg ");
    flush_trails(bare.m);
    // Only the texts of the missing lines drop out. Their line ends and the indents stay, so a
    // block keeps its three lines.
    EXPECT_EQ(bare.st().sum_trail_text,
              crlf + QString(8, QLatin1Char(' ')) + QStringLiteral("0001s ") + crlf +
                  QString(5, QLatin1Char(' ')) + QStringLiteral(" leeg ") + crlf + crlf);
}

}  // namespace
}  // namespace hpm
