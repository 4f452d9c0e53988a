// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores.h"

#include <algorithm>
#include <cmath>

namespace hpm {

namespace {

// A score that could not be formed (no sum counted, an empty denominator, or a result that is
// not a number) reads 0: the pupil sees and keeps nothing rather than an infinity.
float finite_or_zero(float score) {
    return std::isfinite(score) ? score : 0.0f;
}

// The falling curve shared by efficiency 2 and time: 100 at ratio 0, 50 at ratio 1, then
// 50 / ratio.
float curve(float progress, float ratio) {
    if (ratio < 1.0f)
        return progress * (100.0f - 50.0f * ratio);
    return progress * 50.0f / ratio;
}

// The number of sums the scores are spread over. A stored maxsomeff can have dropped below the
// sums already counted (a returning pupil whose problem set changed and lost sums as invalid),
// even to 0 or below; spreading over at least the counted sums keeps progress at most 1 and
// never divides by zero. In a consistent history maxsomeff is never below them, so this changes
// nothing there. The carried-over totals are rebuilt with the same spread, so the two agree.
int64_t spread(int64_t maxsomeff, int64_t counted) {
    return std::max(maxsomeff, counted);
}

}  // namespace

bool scores_due(const Session& s) {
    return int64_t{s.somcnteff} > int64_t{s.scores.sums_counted_at_load} + 1;
}

Scores score_formulas(const Session& s, float time_so_far) {
    const ScoreState& sc = s.scores;
    const int64_t n = int64_t{s.somcnteff} - 1;
    const int64_t spread_over = spread(s.maxsomeff, n);
    Scores out;
    if (n <= 0 || spread_over <= 0)
        return out;

    const float progress = static_cast<float>(n) / static_cast<float>(spread_over);

    // The 16-bit products of the original formulas, formed wide so long histories do not wrap.
    const int64_t clumsy_base = n * int64_t{sc.difficulty_total};
    if (clumsy_base != 0) {
        const float x = (static_cast<float>(sc.clumsy_total) + sc.prior_clumsy) /
                        static_cast<float>(clumsy_base);
        out.eff2score = finite_or_zero(curve(progress, x));
    }

    out.eff1score =
        finite_or_zero((sc.eff1_total + sc.prior_eff1_total) / static_cast<float>(spread_over));

    const int64_t answers = 2 * n;
    const float wrong = static_cast<float>(sc.sums_wrong_quotient) + sc.prior_wrong_answers +
                        static_cast<float>(sc.sums_wrong_rest);
    out.accscore =
        finite_or_zero(progress * (100.0f - 100.0f * wrong / static_cast<float>(answers)));

    const float time_norm = sc.time_norm_total + sc.prior_time_norm;
    if (time_norm != 0.0f)
        out.tijdscore = finite_or_zero(curve(progress, time_so_far / time_norm));
    return out;
}

void rebuild_prior_totals(Session& s, float work_time) {
    ScoreState& sc = s.scores;
    sc.prior_clumsy = 0;
    sc.prior_eff1_total = 0;
    sc.prior_wrong_answers = 0;
    sc.prior_time_norm = 0;
    const int64_t k = sc.sums_counted_at_load;
    // Without a counted sum there is nothing to carry over (and nothing to divide by).
    if (k <= 0)
        return;
    const float kf = static_cast<float>(k);
    const float m = static_cast<float>(spread(s.maxsomeff, k));
    const float two_k = static_cast<float>(2 * k);

    const float e = m * sc.eff2score / kf;
    if (e > 50.0f) {
        sc.prior_clumsy = (100.0f - e) / 50.0f * two_k;
    } else if (e > 0.0f) {
        sc.prior_clumsy = (50.0f / e) * 2.0f * kf;
    } else if (e == 0.0f) {
        sc.prior_clumsy = 1000.0f;
    } else if (e < 0.0f) {
        sc.prior_clumsy = e;
    }

    sc.prior_eff1_total = m * sc.eff1score;
    sc.prior_wrong_answers = (100.0f - m * sc.accscore / kf) / 100.0f * 2.0f * kf;

    const float t = m * sc.tijdscore / kf;
    if (t > 50.0f && t < 100.0f) {
        sc.prior_time_norm = work_time / ((100.0f - t) / 50.0f);
    } else if (t > 0.0f && t <= 50.0f) {
        sc.prior_time_norm = work_time / (50.0f / t);
    } else if (t == 100.0f) {
        sc.prior_time_norm = 1000.0f;
    } else if (t == 0.0f) {
        sc.prior_time_norm = 1.0f;
    } else if (t > 100.0f || t < 0.0f) {
        sc.prior_time_norm = t;
    }

    // Stored scores that are not numbers would carry over as such into every later score.
    for (float* v :
         {&sc.prior_clumsy, &sc.prior_eff1_total, &sc.prior_wrong_answers, &sc.prior_time_norm}) {
        *v = finite_or_zero(*v);
    }
}

}  // namespace hpm
