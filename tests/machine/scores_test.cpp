// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/scores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/text_layout.h"

namespace hpm {
namespace {

// A session in which `counted` sums have been counted out of a set of `set_size`.
Session counted_sums(int counted, int set_size) {
    Session s;
    s.somcnteff = counted + 1;
    s.maxsomeff = set_size;
    return s;
}

TEST(Scores, DueOnlyAfterASumOfThisSession) {
    Session s;
    EXPECT_FALSE(scores_due(s));  // a new pupil
    s.scores.sums_counted_at_load = 2;
    s.somcnteff = 3;
    EXPECT_FALSE(scores_due(s));
    s.somcnteff = 4;
    EXPECT_TRUE(scores_due(s));
}

TEST(Scores, EfficiencyTwoFallsOffWithClumsyActions) {
    struct Case {
        int clumsy;
        float prior;
        float expected;
    };
    // N = 4 and a difficulty total of 10: 40 clumsy actions are a ratio of 1.
    const Case cases[] = {{0, 0, 100}, {40, 0, 50}, {80, 0, 25}, {20, 0, 75}, {30, 10, 50}};
    for (const Case& c : cases) {
        Session s = counted_sums(4, 4);
        s.scores.difficulty_total = 10;
        s.scores.clumsy_total = c.clumsy;
        s.scores.prior_clumsy = c.prior;
        EXPECT_FLOAT_EQ(score_formulas(s, 0).eff2score, c.expected) << c.clumsy;
    }
}

TEST(Scores, ProductsBeyondSixteenBitsDoNotWrap) {
    // 150 x 250 = 37500 would wrap in 16 bits; 2 x 20000 too.
    Session s = counted_sums(150, 150);
    s.scores.difficulty_total = 250;
    s.scores.clumsy_total = 37500;
    EXPECT_FLOAT_EQ(score_formulas(s, 0).eff2score, 50);

    Session many = counted_sums(20000, 20000);
    many.scores.sums_wrong_quotient = 10000;
    many.scores.sums_wrong_rest = 10000;
    EXPECT_FLOAT_EQ(score_formulas(many, 0).accscore, 50);
}

TEST(Scores, TimeAccuracyAndEfficiencyOne) {
    Session half = counted_sums(2, 4);
    half.scores.time_norm_total = 200;
    const Scores t = score_formulas(half, 100);  // y = 0.5 at progress 0.5
    EXPECT_FLOAT_EQ(t.tijdscore, 37.5f);
    EXPECT_EQ(round_half_even(t.tijdscore), 38);
    EXPECT_FLOAT_EQ(score_formulas(half, 200).tijdscore, 25);  // y = 1
    EXPECT_FLOAT_EQ(score_formulas(half, 400).tijdscore, 12.5f);
    half.scores.prior_time_norm = 200;
    EXPECT_FLOAT_EQ(score_formulas(half, 400).tijdscore, 25);

    Session acc = counted_sums(2, 2);
    acc.scores.sums_wrong_quotient = 1;
    acc.scores.sums_wrong_rest = 1;
    EXPECT_FLOAT_EQ(score_formulas(acc, 0).accscore, 50);
    acc.scores.prior_wrong_answers = 2;
    EXPECT_FLOAT_EQ(score_formulas(acc, 0).accscore, 0);

    Session eff = counted_sums(2, 10);
    eff.scores.eff1_total = 150;  // per-sum efficiencies 100 and 50
    EXPECT_FLOAT_EQ(score_formulas(eff, 0).eff1score, 15);
    eff.scores.prior_eff1_total = 50;
    EXPECT_FLOAT_EQ(score_formulas(eff, 0).eff1score, 20);
}

TEST(Scores, SetSizeBelowTheCountedSumsSpreadsOverTheCountedSums) {
    // A maxsomeff of 0, below 0 or below N counts as N: progress 1, and efficiency 1 the mean.
    for (int set_size : {0, -5, 2}) {
        Session s = counted_sums(4, set_size);
        s.scores.eff1_total = 300;
        s.scores.difficulty_total = 10;
        s.scores.time_norm_total = 100;
        const Scores sc = score_formulas(s, 50);
        EXPECT_FLOAT_EQ(sc.eff1score, 75) << set_size;
        EXPECT_FLOAT_EQ(sc.eff2score, 100) << set_size;
        EXPECT_FLOAT_EQ(sc.accscore, 100) << set_size;
        EXPECT_FLOAT_EQ(sc.tijdscore, 75) << set_size;
    }
}

TEST(Scores, NothingToScoreReadsZero) {
    // No sum counted, with or without a set.
    for (int set_size : {0, -1, 10}) {
        Session s = counted_sums(0, set_size);
        s.scores.eff1_total = 100;
        s.scores.time_norm_total = 100;
        const Scores sc = score_formulas(s, 10);
        EXPECT_EQ(sc.tijdscore, 0);
        EXPECT_EQ(sc.accscore, 0);
        EXPECT_EQ(sc.eff1score, 0);
        EXPECT_EQ(sc.eff2score, 0);
    }
    // Sums counted but an empty difficulty or time norm: only the score that divides by it.
    Session s = counted_sums(2, 2);
    s.scores.clumsy_total = 3;
    const Scores sc = score_formulas(s, 10);
    EXPECT_EQ(sc.eff2score, 0);
    EXPECT_EQ(sc.tijdscore, 0);
    EXPECT_FLOAT_EQ(sc.accscore, 100);

    s.scores.time_norm_total = 100;
    EXPECT_EQ(score_formulas(s, std::numeric_limits<float>::quiet_NaN()).tijdscore, 0);
}

TEST(Scores, RebuildBranches) {
    struct Case {
        float eff2score;
        float prior_clumsy;
    };
    // K = M = 2, so s is the stored score itself.
    const Case clumsy[] = {{0, 1000}, {50, 4}, {25, 8}, {75, 2}, {100, 0}, {-10, -10}};
    for (const Case& c : clumsy) {
        Session s = counted_sums(2, 2);
        s.scores.sums_counted_at_load = 2;
        s.scores.eff2score = c.eff2score;
        rebuild_prior_totals(s, 600);
        EXPECT_FLOAT_EQ(s.scores.prior_clumsy, c.prior_clumsy) << c.eff2score;
    }

    struct TimeCase {
        float tijdscore;
        float prior_time_norm;
    };
    const TimeCase times[] = {{100, 1000}, {0, 1},    {120, 120}, {-5, -5},
                              {50, 600},   {25, 300}, {75, 1200}};
    for (const TimeCase& c : times) {
        Session s = counted_sums(2, 2);
        s.scores.sums_counted_at_load = 2;
        s.scores.tijdscore = c.tijdscore;
        rebuild_prior_totals(s, 600);
        EXPECT_FLOAT_EQ(s.scores.prior_time_norm, c.prior_time_norm) << c.tijdscore;
    }
}

TEST(Scores, RebuiltTotalsGiveTheStoredScoresBack) {
    // At load the session's totals are 0; with a difficulty total of 2 per counted sum the
    // forward formulas undo the rebuild (which stands in 2 x K for that product).
    for (float stored : {10.0f, 30.0f, 38.0f}) {
        Session s = counted_sums(4, 10);
        s.scores.sums_counted_at_load = 4;
        s.scores.tijdscore = stored;
        s.scores.accscore = stored;
        s.scores.eff1score = stored;
        s.scores.eff2score = stored;
        rebuild_prior_totals(s, 1000);
        s.scores.difficulty_total = 2;
        const Scores sc = score_formulas(s, 1000);
        EXPECT_NEAR(sc.tijdscore, stored, 1e-3) << stored;
        EXPECT_NEAR(sc.accscore, stored, 1e-3) << stored;
        EXPECT_NEAR(sc.eff1score, stored, 1e-3) << stored;
        EXPECT_NEAR(sc.eff2score, stored, 1e-3) << stored;
    }
}

TEST(Scores, RebuildWithoutAUsableCountOrSetSize) {
    // No counted sum: nothing carried over, and no division by zero.
    Session none = counted_sums(0, 10);
    none.scores.eff2score = 80;
    none.scores.prior_clumsy = 7;
    rebuild_prior_totals(none, 100);
    EXPECT_EQ(none.scores.prior_clumsy, 0);
    EXPECT_EQ(none.scores.prior_time_norm, 0);

    // A set size of 0 or below is spread over the counted sums, as the forward formulas do.
    for (int set_size : {0, -3}) {
        Session s = counted_sums(3, set_size);
        s.scores.sums_counted_at_load = 3;
        s.scores.eff1score = 40;
        s.scores.accscore = 50;
        s.scores.eff2score = 75;
        s.scores.tijdscore = 75;
        rebuild_prior_totals(s, 300);
        EXPECT_FLOAT_EQ(s.scores.prior_eff1_total, 120) << set_size;
        EXPECT_FLOAT_EQ(s.scores.prior_wrong_answers, 3) << set_size;
        EXPECT_FLOAT_EQ(s.scores.prior_clumsy, 3) << set_size;
        EXPECT_FLOAT_EQ(s.scores.prior_time_norm, 600) << set_size;
    }

    // Stored scores that are no numbers carry nothing over.
    Session bad = counted_sums(2, 2);
    bad.scores.sums_counted_at_load = 2;
    bad.scores.eff2score = std::numeric_limits<float>::infinity();
    bad.scores.tijdscore = std::numeric_limits<float>::quiet_NaN();
    rebuild_prior_totals(bad, 100);
    EXPECT_TRUE(std::isfinite(bad.scores.prior_clumsy));
    EXPECT_TRUE(std::isfinite(bad.scores.prior_time_norm));
}

}  // namespace
}  // namespace hpm
