// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The advice from the trail's sums: each difficulty at its threshold and just below it, the
// window of the last sums since the reset, and the trend against the sums before.
#include <gtest/gtest.h>

#include <functional>

#include "klas/advice_tables.h"
#include "klas/diagnosis.h"

namespace hpm::klas {
namespace {

// A sum worked in its fewest bites, with nothing refused.
TrailSum clean_sum() {
    TrailSum s;
    s.dividend = 100;
    s.divisor = 7;
    s.min_bites = 2;
    s.steps = 2;
    return s;
}

// The step row's counters, in the row's order (trail.h).
constexpr size_t early = 2, over_undone = 3, over_refused = 4, over_kept = 5, ten_presses = 8,
                 constraint_4 = 9, constraint_1 = 12, could_be_bigger = 13;

std::vector<TrailSum> sums(int n, const std::function<void(TrailSum&, int)>& change = {}) {
    std::vector<TrailSum> v(static_cast<size_t>(n), clean_sum());
    if (change)
        for (int i = 0; i < n; ++i) change(v[static_cast<size_t>(i)], i);
    return v;
}

TEST(Diagnosis, EachDifficultyAtItsThresholdAndJustBelow) {
    struct Case {
        const char* what;
        std::function<void(TrailSum&, int)> change;
        const char* codes;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, "goed-op-weg"},
        {"every kind of big bite, five in all",
         [](TrailSum& s, int i) {
             if (i < 2)
                 s.moves[over_undone] = 1;
             if (i == 2)
                 s.moves[over_kept] = 1;
             if (i >= 3 && i < 5)
                 s.moves[over_refused] = 1;
         },
         "te-grote-happen"},
        {"four big bites", [](TrailSum& s, int i) { s.moves[over_undone] = i < 4 ? 1 : 0; },
         "goed-op-weg"},
        {"steps one and a half times the fewest bites", [](TrailSum& s, int) { s.steps = 3; },
         "kleine-happen"},
        {"steps just below", [](TrailSum& s, int i) { s.steps = i == 0 ? 2 : 3; }, "goed-op-weg"},
        {"refused small bites, five in all",
         [](TrailSum& s, int i) {
             s.moves[could_be_bigger] = i < 3 ? 1 : 0;
             s.moves[constraint_1] = i == 3 ? 1 : 0;
             s.moves[constraint_4] = i == 4 ? 1 : 0;
         },
         "kleine-happen"},
        {"three tenth presses", [](TrailSum& s, int i) { s.moves[ten_presses] = i < 3; },
         "tiende-druk"},
        {"two tenth presses", [](TrailSum& s, int i) { s.moves[ten_presses] = i < 2; },
         "goed-op-weg"},
        {"three early finishes in one sum", [](TrailSum& s, int i) { s.moves[early] = i ? 0 : 3; },
         "te-vroeg-klaar"},
        {"three wrong quotients", [](TrailSum& s, int i) { s.wrong_quotients = i < 3; },
         "quotient"},
        {"three wrong rests and two quotients",
         [](TrailSum& s, int i) {
             s.wrong_rests = i < 3;
             s.wrong_quotients = i < 2;
         },
         "rest"},
        {"two difficulties, in the table's order",
         [](TrailSum& s, int) {
             s.wrong_rests = 1;
             s.moves[over_refused] = 1;
         },
         "te-grote-happen, rest"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(diagnose(sums(10, c.change), 0).codes_text().toStdString(), c.codes) << c.what;
}

TEST(Diagnosis, LooksAtTheLastTenSumsSinceTheReset) {
    // Three wrong quotients long ago, then ten clean sums.
    std::vector<TrailSum> trail = sums(3, [](TrailSum& s, int) { s.wrong_quotients = 1; });
    const std::vector<TrailSum> later = sums(10);
    trail.insert(trail.end(), later.begin(), later.end());
    const Diagnosis d = diagnose(trail, 0);
    EXPECT_EQ(d.sums, 10);
    EXPECT_EQ(d.first_sum, 3);
    EXPECT_TRUE(d.good());

    // Two sums are too few, also when there were many before the reset.
    EXPECT_EQ(diagnose(sums(2), 0).codes_text(), QStringLiteral("te weinig sommen"));
    EXPECT_TRUE(diagnose(sums(12), 10).too_few());
    EXPECT_TRUE(diagnose({}, 0).too_few());
    EXPECT_TRUE(diagnose({}, 0).codes().isEmpty());
    // Three are enough; a reset beyond the trail (files replaced since) counts nothing.
    const std::vector<TrailSum> three = sums(3, [](TrailSum& s, int) { s.wrong_rests = 1; });
    EXPECT_EQ(diagnose(three, 0).codes_text(), QStringLiteral("rest"));
    EXPECT_EQ(diagnose(three, 3).codes_text(), QStringLiteral("te weinig sommen"));
    EXPECT_TRUE(diagnose(three, 7).too_few());

    // The old sums before a reset do not count.
    std::vector<TrailSum> reset = sums(3, [](TrailSum& s, int) { s.wrong_rests = 1; });
    const std::vector<TrailSum> after = sums(3);
    reset.insert(reset.end(), after.begin(), after.end());
    EXPECT_EQ(diagnose(reset, 0).codes_text(), QStringLiteral("rest"));
    EXPECT_EQ(diagnose(reset, 3).codes_text(), QStringLiteral("goed-op-weg"));
}

TEST(Diagnosis, EvidenceSumsAndTrend) {
    // Ten sums with one wrong rest in each of the last seven, after ten with three.
    std::vector<TrailSum> trail =
        sums(20, [](TrailSum& s, int i) { s.wrong_rests = (i < 3 || i >= 13) ? 1 : 0; });
    Diagnosis d = diagnose(trail, 0);
    ASSERT_EQ(d.findings.size(), 1U);
    const Finding& f = d.findings.front();
    EXPECT_EQ(f.difficulty, Difficulty::rest);
    EXPECT_EQ(f.evidence, QStringLiteral("in 7 van de 10 sommen een foute rest (7 keer)"));
    EXPECT_EQ(f.sums, (std::vector<int>{13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(f.trend, Trend::more);
    EXPECT_EQ(trend_text(f.trend), QStringLiteral("vaker dan in de 10 sommen ervoor"));

    // Fewer than ten before: no trend; fewer now than before: less.
    EXPECT_EQ(
        diagnose(sums(15, [](TrailSum& s, int) { s.wrong_rests = 1; }), 0).findings.front().trend,
        Trend::none);
    trail = sums(20, [](TrailSum& s, int i) { s.wrong_rests = i < 10 ? 2 : (i < 13 ? 1 : 0); });
    EXPECT_EQ(diagnose(trail, 0).findings.front().trend, Trend::less);
    // The sums before the reset are not "before" either.
    EXPECT_EQ(diagnose(trail, 5).findings.front().trend, Trend::none);

    // Small bites by the steps: the evidence says steps against bites.
    d = diagnose(sums(4, [](TrailSum& s, int) { s.steps = 5; }), 0);
    ASSERT_EQ(d.findings.size(), 1U);
    EXPECT_EQ(d.findings.front().evidence, QStringLiteral("20 stappen waar 8 happen genoeg waren"));
    EXPECT_EQ(d.findings.front().sums, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(advice_names(d), QStringLiteral("Neemt kleinere happen dan kan"));
    EXPECT_EQ(advice_names(diagnose(sums(3), 0)), QStringLiteral("Gaat goed"));

    // On paper: the first difficulty in the sentence, the others after "Ook".
    d = diagnose(sums(3,
                      [](TrailSum& s, int) {
                          s.wrong_rests = 1;
                          s.moves[early] = 1;
                      }),
                 0);
    EXPECT_EQ(
        advice_paragraphs(d),
        (QStringList{QStringLiteral("Advies: Klikt te vroeg op Som klaar: in 3 van de 3 sommen "
                                    "te vroeg op \"Som klaar\" (3 keer). De oefenset: elke "
                                    "som heeft een quotiënt dat niet op een 0 eindigt."),
                     QStringLiteral("Ook: vindt de rest niet (in 3 van de 3 sommen een foute "
                                    "rest (3 keer)).")}));
    EXPECT_EQ(advice_paragraphs(diagnose(sums(2), 0)),
              QStringList{QStringLiteral(
                  "Advies: Nog geen advies: 2 van de minstens 3 sommen gemaakt sinds het begin.")});
}

}  // namespace
}  // namespace hpm::klas
