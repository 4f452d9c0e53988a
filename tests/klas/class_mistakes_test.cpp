// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/class_mistakes.h"

#include <gtest/gtest.h>

namespace hpm::klas {
namespace {

constexpr int herstel = 0;    // "Herstel bij een te grote hap"
constexpr int too_early = 2;  // "Te vroeg op "Som klaar""

TrailSum sum(int number, int dividend, int divisor, int herstels, int early, int wrong = 0) {
    TrailSum t;
    t.sum_number = number;
    t.dividend = dividend;
    t.divisor = divisor;
    t.moves[herstel] = herstels;
    t.moves[too_early] = early;
    t.wrong_quotients = wrong;
    return t;
}

// A pupil whose sums each come from a session of its own that started on the given date.
Pupil pupil(const std::vector<std::pair<TrailSum, const char*>>& sums) {
    Pupil p;
    for (const auto& [t, started] : sums) {
        p.record.trail.sums.push_back(t);
        LogSession s;
        s.started = QString::fromUtf8(started);
        LogSum l;
        l.sum_number = t.sum_number;
        l.heading = {true, true, t.dividend, t.divisor};
        s.sums.push_back(l);
        p.record.log.sessions.push_back(s);
    }
    return p;
}

TEST(ClassMistakes, MovesByPupilAndTimeThisWeekAndInAll) {
    // Thursday 31 December 2026: the week began on Monday the 28th.
    const QDateTime now(QDate(2026, 12, 31), QTime(12, 0));
    ClassModel model;
    model.pupils.push_back(pupil({{sum(1, 100, 7, 2, 0), "21-12-2026 09:00:00"},
                                  {sum(2, 95, 4, 1, 1), "28-12-2026 09:00:00"}}));
    model.pupils.push_back(pupil({{sum(1, 100, 7, 3, 0, 1), "12/29/26 9:00:00 AM"}}));
    model.pupils.push_back(pupil({{sum(1, 100, 7, 0, 0), "29-12-2026 10:00:00"}}));
    // Sums that do not pair with the log count in all weeks only.
    Pupil unpaired = pupil({{sum(3, 60, 5, 4, 0), "30-12-2026 10:00:00"}});
    unpaired.record.log.sessions.clear();
    model.pupils.push_back(unpaired);

    const ClassMistakes m = class_mistakes(model, now);
    EXPECT_EQ(m.moves[herstel].ever.pupils, 3);
    EXPECT_EQ(m.moves[herstel].ever.times, 2 + 1 + 3 + 4);
    EXPECT_EQ(m.moves[herstel].this_week.pupils, 2);
    EXPECT_EQ(m.moves[herstel].this_week.times, 1 + 3);
    EXPECT_EQ(m.moves[too_early].ever.pupils, 1);
    EXPECT_EQ(m.moves[1].ever.times, 0);

    // 100 : 7 went wrong 2 + 3 + 1 times, 60 : 5 four, 95 : 4 twice; a sum without fault is
    // not among them.
    const TextTable worst = worst_sums_table(m);
    ASSERT_EQ(worst.rows.size(), 3u);
    EXPECT_EQ(worst.rows[0],
              (QStringList{QStringLiteral("1"), QStringLiteral("100 : 7"), QStringLiteral("6")}));
    EXPECT_EQ(worst.rows[1][1], QStringLiteral("60 : 5"));
    EXPECT_EQ(worst.rows[2][1], QStringLiteral("95 : 4"));
    // Only the moves that occurred are rows.
    EXPECT_EQ(class_moves_table(m).rows.size(), 2u);
}

TEST(ClassMistakes, TenWorstSumsAtMost) {
    ClassModel model;
    std::vector<std::pair<TrailSum, const char*>> sums;
    for (int i = 1; i <= 12; ++i) sums.push_back({sum(i, 100 + i, 7, i, 0), "1-12-2026 9:00:00"});
    model.pupils.push_back(pupil(sums));
    const ClassMistakes m = class_mistakes(model, QDateTime(QDate(2026, 12, 31), QTime(12, 0)));
    ASSERT_EQ(m.worst_sums.size(), 10u);
    EXPECT_EQ(m.worst_sums.front().sum_number, 12);
    EXPECT_EQ(m.worst_sums.back().sum_number, 3);
}

}  // namespace
}  // namespace hpm::klas
