// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/setup.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "support/fake_ports.h"

// Readable failures: gtest finds this through the argument's namespace.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace hpm {
namespace {

using testing::FakeWorld;

// One machine on a table of sums, with the built-in settings.
struct Rig {
    // The separator shows up in the classic rest display and hele_naam in the window caption, so
    // the expected texts depend on both. The body runs after the members are built, which works
    // because the machine uses this same Session.
    Rig() {
        s.decimal_separator = QLatin1Char('.');
        s.hele_naam = QStringLiteral("test leerling");
    }
    // Replaces the table and keeps sum_count in step with it. sum_index is left alone: tests that
    // do not set it find their results in sum_table[0], so start_sum works on the first record
    // there.
    void sums(std::initializer_list<std::pair<int, int>> list) {
        s.sum_table.clear();
        for (auto [dividend, divisor] : list) {
            SumRecord r;
            r.dividend = dividend;
            r.divisor = divisor;
            s.sum_table.push_back(r);
        }
        s.sum_count = static_cast<int>(s.sum_table.size());
    }
    Session s;
    MachineWindow w;
    FakeWorld world{s};
    Machine m{s, w, world.io};
};

// Each place with a count above zero costs one bite. 10203 splits into 3, 0, 2 and 10, which is
// three places that are not empty, so min_bites is 3.
struct DecomposeCase {
    int dividend;
    int divisor;
    std::array<int32_t, 4> counts;  // by place: units, tens, hundreds, thousands
    int min_bites;
};

TEST(DecomposeQuotient, CountsEachPlaceOfTheQuotient) {
    const DecomposeCase cases[] = {
        {4567, 3, {2, 2, 5, 1}, 4},    // 1522
        {305, 5, {1, 6, 0, 0}, 2},     // 61
        {30609, 3, {3, 0, 2, 10}, 3},  // 10203: the thousands are not limited to 9
        {5, 7, {0, 0, 0, 0}, 0},       // quotient 0
        {999999, 1, {9, 9, 9, 999}, 4}, {100, 0, {0, 0, 0, 0}, 0},  // no sum the machine could work
        {100, -3, {0, 0, 0, 0}, 0},
    };
    // A new Rig per case keeps the counts of one sum out of the next. With a divisor of 0 or -3
    // the counts and min_bites stay 0, but rest and rest_before_step must still start at the
    // dividend, 100.
    for (const DecomposeCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(c.dividend).arg(c.divisor).toStdString());
        Rig r;
        r.sums({{c.dividend, c.divisor}});
        start_sum(r.m);
        EXPECT_EQ(r.s.machine.place_counts, c.counts);
        EXPECT_EQ(r.s.sum_table[0].min_bites, c.min_bites);
        EXPECT_EQ(r.s.sum_table[0].rest, c.dividend);
        EXPECT_EQ(r.s.sum_table[0].rest_before_step, c.dividend);
    }
}

// With div_buttons at 0 this sum needs four bites, one for each place of 1522. Both nonzero values
// bring that down to one, while the quotient is still split by place: place_counts[3] keeps its
// single thousand.
TEST(DecomposeQuotient, OneBiteIsEnoughWithFreeFactorButtons) {
    for (int16_t div_buttons : {-1, 1}) {
        Rig r;
        r.s.settings.div_buttons = div_buttons;
        r.sums({{4567, 3}});
        start_sum(r.m);
        EXPECT_EQ(r.s.sum_table[0].min_bites, 1);
        EXPECT_EQ(r.s.machine.place_counts[3], 1);
    }
}

// place is the power of ten of the quotient's first digit: 4567 : 3 gives 1522, so 3. One value
// serves for both current_place and top_place, which start out equal.
struct RestLabelCase {
    int dividend;
    int divisor;
    int16_t klassiek;
    int16_t div_buttons;
    QChar separator;
    int place;
    QString label1;
};

TEST(SetUpSum, RestDisplayInThePlainAndTheClassicForm) {
    const QChar point = QLatin1Char('.');
    const QChar comma = QLatin1Char(',');
    // The classic form leaves as many digits behind the separator as place says: 5678 with place 2
    // becomes 56.78, and 199 with place 1 becomes 19.9. At place 0 there is no separator. The
    // plain form works out the place too, and has a leading space where a negative number has its
    // minus sign.
    const RestLabelCase cases[] = {
        {4567, 3, -1, 0, point, 3, QStringLiteral("4.567 :  3")},
        {4567, 3, 0, 0, point, 3, QStringLiteral(" 4567 :  3")},
        {4567, 3, -1, 0, comma, 3, QStringLiteral("4,567 :  3")},
        {4567, 3, -1, -1, point, 3, QStringLiteral(" 4567 :  3")},  // free buttons: plain
        {1000, 1, -1, 0, point, 3, QStringLiteral("1.000 :  1")},
        {199, 2, -1, 0, point, 1, QStringLiteral("19.9 :  2")},  // q = 99.5
        {5678, 30, -1, 0, point, 2, QStringLiteral("56.78 :  30")},
        {25, 7, -1, 0, point, 0, QStringLiteral(" 25 :  7")},    // quotient below 10
        {100, 0, -1, 0, point, 0, QStringLiteral(" 100 :  0")},  // invalid: no division
        {-5, 3, 0, 0, point, 0, QStringLiteral("-5 :  3")},
    };
    for (const RestLabelCase& c : cases) {
        SCOPED_TRACE(c.label1.toStdString());
        Rig r;
        r.s.settings.klassiek_algoritme = c.klassiek;
        r.s.settings.div_buttons = c.div_buttons;
        r.s.decimal_separator = c.separator;
        r.sums({{c.dividend, c.divisor}});
        start_sum(r.m);
        EXPECT_EQ(r.w.rest_display.text, c.label1);
        EXPECT_EQ(r.s.machine.current_place, c.place);
        EXPECT_EQ(r.s.sum_table[0].top_place, c.place);
    }
}

TEST(SetUpSum, CaptionsOfTheBarThePanelAndTheScores) {
    Rig r;
    r.sums({{1, 7}, {2, 7}, {100, 7}});
    // These pushes do not go through sums(), so the table grows to twelve records while sum_count
    // stays 3. The second half of the test needs a sum_index of two digits.
    for (int i = 0; i < 9; ++i) r.s.sum_table.push_back(r.s.sum_table[2]);
    r.s.sum_index = 3;
    r.s.level = 2;
    r.s.quotient_mark = QStringLiteral("+");
    r.s.bar_mark = QStringLiteral("-");
    r.s.scores.tijdscore = 12.5f;  // halves go to the even neighbour
    r.s.scores.accscore = 13.5f;
    r.s.scores.eff1score = 100;
    r.s.scores.eff2score = 1234;
    r.w.rest_cover.visible = true;
    r.w.worksheet_list.items = QStringList{QStringLiteral("old")};
    r.world.clock.now = 50;
    start_sum(r.m);

    EXPECT_EQ(r.w.multiplication_bar.text, QStringLiteral(".. x 7 = .."));
    EXPECT_EQ(r.w.sum_status_panel.text, QStringLiteral(" Som  3, Level 2+-"));
    EXPECT_EQ(r.w.message_line.text, QStringLiteral(" Tijd   Acc   Eff1   Eff2"));
    // Scores are rounded and then padded to three places, so 12.5 becomes 12 and 13.5 becomes 14,
    // each with a leading space. The width is a minimum: 1234 is shown in full.
    EXPECT_EQ(r.w.time_score.text, QStringLiteral(" 12"));
    EXPECT_EQ(r.w.accuracy_score.text, QStringLiteral(" 14"));
    EXPECT_EQ(r.w.efficiency1_score.text, QStringLiteral("100"));
    EXPECT_EQ(r.w.efficiency2_score.text, QStringLiteral("1234"));
    EXPECT_FALSE(r.w.rest_cover.visible);
    EXPECT_TRUE(r.w.worksheet_list.items.isEmpty());
    EXPECT_EQ(r.s.machine.sum_time.start, 50);
    EXPECT_EQ(r.s.machine.step_time.start, 50);
    EXPECT_EQ(r.s.machine.last_action_time, 50);

    r.s.settings.vermenigvuldigbalk = 0;
    r.s.sum_index = 12;
    start_sum(r.m);
    EXPECT_EQ(r.w.multiplication_bar.text, QStringLiteral(".. x 7"));
    EXPECT_EQ(r.w.sum_status_panel.text, QStringLiteral(" Som 12, Level 2+-"));
}

// Outside the demo, start_sum writes the score captions, and the classic setting with div_buttons
// at 0 turns erbij off. With demo_mode set it must leave message_line, time_score and erbij as it
// found them.
TEST(SetUpSum, TheDemoGetsOnlyTheCaption) {
    Rig r;
    r.sums({{100, 7}});
    r.s.demo_mode = 1;
    r.s.settings.klassiek_algoritme = -1;  // would disable "Hap erbij"
    r.w.message_line.text = QStringLiteral("demo");
    r.w.time_score.text = QStringLiteral("x");
    start_sum(r.m);
    EXPECT_EQ(r.w.sum_status_panel.text, QStringLiteral(" Som  1, Level 0"));
    EXPECT_EQ(r.w.message_line.text, QStringLiteral("demo"));
    EXPECT_EQ(r.w.time_score.text, QStringLiteral("x"));
    EXPECT_TRUE(r.w.erbij.enabled);
}

TEST(SetUpSum, HapErbijIsDisabledWhereTheRuleSaysSo) {
    struct Case {
        int16_t klassiek, div_buttons, constraints, aanvang;
        int sum_index;
        bool enabled;
    };
    // aanvang is the last sum without the restriction: at strength 2 and aanvang 3, sum 3 still
    // has the button and sum 4 loses it. The classic setting takes it away at strength 0 too,
    // unless div_buttons is nonzero. With both of those set, even strength 2 past its threshold
    // leaves the button on.
    const Case cases[] = {
        {0, 0, 2, 3, 1, true},   {0, 0, 2, 3, 3, true},   {0, 0, 2, 3, 4, false},
        {0, 0, 0, 0, 4, true},   {0, -1, 3, 0, 1, false}, {-1, 0, 0, 9, 1, false},
        {-1, -1, 0, 9, 1, true}, {-1, 1, 0, 9, 1, true},  {-1, -1, 2, 0, 1, true},
        {0, 0, 4, 0, 2, true},  // not a strength the rules know
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.klassiek << " " << c.div_buttons << " " << c.constraints << " "
                     << c.aanvang << " sum " << c.sum_index);
        Rig r;
        r.sums({{100, 7}, {100, 7}, {100, 7}, {100, 7}});
        r.s.settings.klassiek_algoritme = c.klassiek;
        r.s.settings.div_buttons = c.div_buttons;
        r.s.settings.constraints = c.constraints;
        r.s.settings.aanvang_beperkingen = c.aanvang;
        r.s.sum_index = c.sum_index;
        start_sum(r.m);
        EXPECT_EQ(r.w.erbij.enabled, c.enabled);
    }
}

// Works on the Session alone, without a window. The three fields checked last keep their values,
// so code that needs them fresh has to set them itself, as start_sum does for current_place.
TEST(ResetSumState, ClearsTheSumButKeepsWhatOutlivesIt) {
    Session s;
    MachineState& st = s.machine;
    st.quotient_so_far = 5;
    st.bite_multiplier = 3;
    st.bite_presses = {3, 0, 0, 0};
    st.step_count = 2;
    st.answer_stage = 1;
    st.sum_counts.bites_off = 2;
    st.step_counts.presses_1 = 3;
    st.current_place = 2;
    st.last_factor_place = 1;
    st.time_trail = st.code_trail = st.sum_trail_text = st.dat_sum_header = QStringLiteral("x");
    reset_sum_state(s);
    EXPECT_EQ(st.quotient_so_far, 0);
    EXPECT_EQ(st.bite_multiplier, 0);
    EXPECT_EQ(st.bite_presses, (std::array<int, 4>{}));
    EXPECT_EQ(st.step_count, 0);
    EXPECT_EQ(st.answer_stage, 0);
    EXPECT_EQ(st.sum_counts.bites_off, 0);
    EXPECT_TRUE(st.time_trail.isEmpty() && st.code_trail.isEmpty() && st.sum_trail_text.isEmpty() &&
                st.dat_sum_header.isEmpty());
    EXPECT_EQ(st.step_counts.presses_1, 3);
    EXPECT_EQ(st.current_place, 2);
    EXPECT_EQ(st.last_factor_place, 1);
}

TEST(LoadMachineWindow, PreparesTheWindowAndStartsTheFirstSum) {
    Rig r;
    r.sums({{1000, 7}});
    r.s.stored_work_time = 600;
    // somcnteff runs one ahead of the counted sums, so 1 means none counted yet and
    // sums_counted_at_load comes out as 0.
    r.s.somcnteff = 1;
    r.s.settings.lijst_links = 0;
    r.s.settings.somweergave = 0;
    r.world.clock.now = 86395;  // just before midnight: only the monotonic clock counts
    r.world.clock.date_time = QStringLiteral("21-12-2026 23:59:55");
    r.w.OK.visible = true;
    r.w.OK.enabled = true;
    r.w.erbij.enabled = false;  // as a demo may have left it
    load_machine_window(r.m);

    EXPECT_EQ(r.w.caption, QStringLiteral("Hapmolen 8.0 - test leerling"));
    EXPECT_FALSE(r.w.has_close_item);
    EXPECT_EQ(r.s.machine.session_date, QStringLiteral("21-12-2026 23:59:55"));
    EXPECT_EQ(r.s.machine.session_start_time, 86395);
    EXPECT_EQ(r.s.machine.total_work_time, 600);
    EXPECT_EQ(r.w.worksheet_panel.value, 4845);
    EXPECT_EQ(r.w.control_panel.value, 200);
    EXPECT_FALSE(r.w.column_rule.visible);
    EXPECT_FALSE(r.w.OK.visible);
    EXPECT_FALSE(r.w.OK.enabled);
    EXPECT_TRUE(r.w.erbij.enabled);
    EXPECT_EQ(r.s.scores.sums_counted_at_load, 0);
    EXPECT_EQ(r.world.shell.busy_calls, 2);
    EXPECT_EQ(r.s.sum_table[0].rest, 1000);
    // The built-in settings give the plain form. The classic one would put a separator here: 1000
    // : 7 is 142, place 2, so it would read 10.00.
    EXPECT_EQ(r.w.rest_display.text, QStringLiteral(" 1000 :  7"));

    // Ten seconds have passed since the first load, yet session_elapsed must read 0 after the
    // second. The flipped lijst_links has to swap the two panel values.
    r.world.clock.now = 86405;
    r.s.settings.lijst_links = -1;
    r.s.settings.somweergave = -1;
    load_machine_window(r.m);
    EXPECT_EQ(r.w.worksheet_panel.value, 200);
    EXPECT_EQ(r.w.control_panel.value, 4845);
    EXPECT_TRUE(r.w.column_rule.visible);
    EXPECT_EQ(r.s.machine.session_elapsed, 0);
}

TEST(SetUpSum, SurvivesSumsThatAreNoSums) {
    // The lowest int divided by -1 gives 2147483648, one more than a 32-bit int holds, and a
    // divisor of 0 has no quotient at all. The classic setting is on so that its placing of the
    // separator meets these sums too.
    for (auto [dividend, divisor] : std::initializer_list<std::pair<int, int>>{
             {100, 0}, {0, 0}, {-7, 0}, {2147483647, 1}, {-2147483647 - 1, -1}, {5, -1}}) {
        Rig r;
        r.sums({{dividend, divisor}});
        r.s.settings.klassiek_algoritme = -1;
        start_sum(r.m);
        EXPECT_EQ(r.s.sum_table[0].rest, dividend);
    }
    Rig none;  // sum_index beyond the table
    none.s.sum_index = 4;
    start_sum(none.m);
    EXPECT_EQ(none.w.rest_display.text, QStringLiteral(" 0 :  0"));
}

}  // namespace
}  // namespace hpm
