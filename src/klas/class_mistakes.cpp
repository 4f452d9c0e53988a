// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/class_mistakes.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "klas/csv.h"
#include "klas/pupil_record.h"

namespace hpm::klas {

// Adds up the clumsy or refused moves and the wrong answers in the pupils' trails, then lays the
// totals out as tables or CSV. One pass over the pupils fills both the totals per kind of move and
// a map of trouble per sum, which is then sorted and shortened. The two table functions format a
// result that is passed in, while the CSV function works out its own from the model and the time.
ClassMistakes class_mistakes(const ClassModel& model, const QDateTime& now) {
    ClassMistakes m;
    // Qt numbers the days from 1 for Monday to 7 for Sunday, so a Wednesday goes back 1 - 3 = -2
    // days and a Monday stays put.
    const QDate monday = now.date().addDays(1 - now.date().dayOfWeek());
    // Keyed by number, dividend and divisor together, so the same sum number with another division
    // is counted apart.
    std::map<std::tuple<int, int, int>, int> troubles;
    for (const Pupil& p : model.pupils) {
        // Read below with the index of the trail's sums, so it must hold an entry for each of them
        // in the same order.
        const std::vector<SumSession> sessions = trail_sum_sessions(p.record);
        MoveCounts all{};
        MoveCounts week{};
        for (size_t i = 0; i < p.record.trail.sums.size(); ++i) {
            const TrailSum& t = p.record.trail.sums[i];
            // Without a paired block the time stays invalid, which makes this_week false; the sum
            // still counts in the totals of all weeks.
            const QDateTime at =
                sessions[i].block > 0 ? session_start_time(sessions[i].started) : QDateTime();
            const bool this_week = at.isValid() && at.date() >= monday;
            // Wrong answers count towards the sum's trouble only, not the move totals: one wrong
            // quotient and two refused moves make 3.
            int wrong = t.wrong_quotients + t.wrong_rests;
            for (int k = 0; k < move_kinds; ++k) {
                all[k] += t.moves[k];
                if (this_week)
                    week[k] += t.moves[k];
                wrong += t.moves[k];
            }
            // The test keeps faultless sums out of the map, since operator[] would add them with a
            // count of 0.
            if (wrong > 0)
                troubles[{t.sum_number, t.dividend, t.divisor}] += wrong;
        }
        // Done once per pupil, after all the sums, because add_pupil counts a pupil on each call.
        // Three moves in one sum and two in another add 5 times but one pupil.
        for (int k = 0; k < move_kinds; ++k) {
            m.moves[k].ever.add_pupil(all[k]);
            m.moves[k].this_week.add_pupil(week[k]);
        }
    }
    for (const auto& [sum, count] : troubles)
        m.worst_sums.push_back({std::get<0>(sum), std::get<1>(sum), std::get<2>(sum), count});
    // Stable, so equal counts keep the map's order: lowest sum number first, then dividend, then
    // divisor.
    std::stable_sort(m.worst_sums.begin(), m.worst_sums.end(),
                     [](const SumTrouble& a, const SumTrouble& b) { return a.count > b.count; });
    if (m.worst_sums.size() > 10)
        m.worst_sums.resize(10);
    return m;
}

TextTable class_moves_table(const ClassMistakes& mistakes) {
    TextTable t;
    t.header = {QStringLiteral("Zet"), QStringLiteral("Leerlingen"), QStringLiteral("Keer"),
                QStringLiteral("Leerlingen deze week"), QStringLiteral("Keer deze week")};
    for (int k = 0; k < move_kinds; ++k) {
        const MoveCount& ever = mistakes.moves[k].ever;
        const MoveCount& week = mistakes.moves[k].this_week;
        if (ever.times == 0)
            continue;
        t.rows.push_back({move_kind_labels()[k], QString::number(ever.pupils),
                          QString::number(ever.times), QString::number(week.pupils),
                          QString::number(week.times)});
        // Kinds that never occurred have no row, so k, not the row's position, is the key that
        // restores the order of the kinds.
        t.sort_keys.push_back({k, ever.pupils, ever.times, week.pupils, week.times});
    }
    return t;
}

TextTable worst_sums_table(const ClassMistakes& mistakes) {
    TextTable t;
    t.header = {QStringLiteral("Som"), QStringLiteral("Deeltal : deler"),
                QStringLiteral("Keer fout")};
    for (const SumTrouble& s : mistakes.worst_sums) {
        t.rows.push_back({QString::number(s.sum_number),
                          QStringLiteral("%1 : %2").arg(s.dividend).arg(s.divisor),
                          QString::number(s.count)});
        t.sort_keys.push_back({s.sum_number, s.dividend, s.count});
    }
    return t;
}

QByteArray moves_csv(const ClassModel& model, const QDateTime& now) {
    const ClassMistakes mistakes = class_mistakes(model, now);
    std::vector<QStringList> rows;
    // Unlike the table, a kind that was never made keeps its row, with zeros, so the number of
    // rows is fixed.
    for (int k = 0; k < move_kinds; ++k) {
        const MoveTotals& m = mistakes.moves[k];
        rows.push_back({move_kind_labels()[k], QString::number(m.ever.pupils),
                        QString::number(m.ever.times), QString::number(m.this_week.times)});
    }
    return csv_table({QStringLiteral("Zet"), QStringLiteral("Leerlingen"), QStringLiteral("Keer"),
                      QStringLiteral("Deze week")},
                     rows);
}

}  // namespace hpm::klas
