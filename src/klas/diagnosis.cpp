// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/diagnosis.h"

#include <algorithm>

namespace hpm::klas {

namespace {

// The step row's counters of the moves (trail.h's order): the first "Herstel" kind is 0.
enum MoveIndex {
    // The values are positions in moves, running from 0 here to 13 for could_be_bigger, so
    // inserting, dropping or reordering a name shifts every counter behind it. Names that no
    // difficulty counts still hold their places.
    undo_too_big,
    undo_other,
    early,
    over_undone,
    over_refused,
    over_kept,
    under_undone,
    under_kept,
    ten_presses,
    constraint_4,
    constraint_3,
    constraint_2,
    constraint_1,
    could_be_bigger,
};

int move(const TrailSum& s, MoveIndex i) {
    return s.moves[static_cast<size_t>(i)];
}

// One difficulty summed over a run of the trail. Three moves in a single sum give times 3 but
// in_sums 1; steps and min_bites are totalled over every sum of the run, with or without a move.
struct Tally {
    int times = 0;
    int in_sums = 0;
    int steps = 0;
    int min_bites = 0;
    // Indices into the whole trail, not offsets within the run, as Finding::sums needs them.
    std::vector<int> sums;
};

// The run is half-open: from is counted, to is not, so two windows that meet at an index share no
// sum. diagnose keeps both ends within the trail.
Tally tally(Difficulty d, const std::vector<TrailSum>& trail, int from, int to) {
    Tally t;
    for (int i = from; i < to; ++i) {
        const TrailSum& s = trail[static_cast<size_t>(i)];
        const int n = difficulty_moves(d, s);
        t.times += n;
        t.steps += s.steps;
        t.min_bites += s.min_bites;
        if (n > 0) {
            ++t.in_sums;
            t.sums.push_back(i);
        }
    }
    return t;
}

// True from one and a half times the fewest bites, reckoned without fractions: against 10 fewest
// bites, 15 steps pass (30 >= 30) and 14 do not (28 < 30). Without the test for 0, a run of 0
// steps and 0 bites would pass as well.
bool many_steps(const Tally& t) {
    return t.min_bites > 0 && static_cast<int64_t>(t.steps) * 2 >=
                                  static_cast<int64_t>(t.min_bites) * small_bites_step_halves;
}

// Small bites have two ways in: many steps are enough by themselves, even with times at 0. The
// other difficulties depend on their threshold alone.
bool found(Difficulty d, const Tally& t) {
    if (d == Difficulty::small_bites && many_steps(t))
        return true;
    return t.times >= difficulty_row(d).threshold;
}

// What the trend compares: the moves, and for small bites the steps beyond the fewest too.
int64_t weight(Difficulty d, const Tally& t) {
    // For small bites, 4 moves with 18 steps against 12 fewest bites weigh 4 + 6 = 10. A total of
    // steps below the fewest bites adds nothing, rather than pulling the moves down.
    int64_t w = t.times;
    if (d == Difficulty::small_bites)
        w += std::max(0, t.steps - t.min_bites);
    return w;
}

// Expects a tally that found has accepted; that is what guarantees at least one part to join.
QString evidence_text(Difficulty d, const Tally& t, int sums) {
    const DifficultyRow& row = difficulty_row(d);
    QStringList parts;
    if (d == Difficulty::small_bites && many_steps(t))
        parts << QStringLiteral("%1 stappen waar %2 happen genoeg waren")
                     .arg(t.steps)
                     .arg(t.min_bites);
    // Small bites found by their steps mention the moves only when these reach the threshold too:
    // 2 moves beside many steps stay unsaid, 5 are added after "; ".
    if (t.times > 0 &&
        (d != Difficulty::small_bites || t.times >= row.threshold || parts.isEmpty()))
        parts << QStringLiteral("in %1 van de %2 sommen %3 (%4 keer)")
                     .arg(t.in_sums)
                     .arg(sums)
                     .arg(QString::fromUtf8(row.evidence))
                     .arg(t.times);
    return parts.join(QStringLiteral("; "));
}

}  // namespace

// The order of the rows is behaviour, not layout: diagnose lists its findings in it, and
// personal_aim practises the first one found. The table is built on the first call and lives until
// the program ends, so references to its rows stay valid.
const std::vector<DifficultyRow>& difficulty_table() {
    // Thresholds over at most advice_window sums. A bite that is too big is refused, undone
    // or kept; every way counts, as does the classic check's own refusal.
    static const std::vector<DifficultyRow> table = {
        {Difficulty::big_bites, "te-grote-happen", "Neemt te grote happen", "een te grote hap", 5,
         "een deler van twee cijfers (10 tot en met 99)", SumProperty::two_digit_divisor},
        {Difficulty::small_bites, "kleine-happen", "Neemt kleinere happen dan kan",
         "een hap die groter kon", 5, "een quotiënt met minstens drie cijfers die geen 0 zijn",
         SumProperty::three_non_zero_digits},
        {Difficulty::tenth_press, "tiende-druk", "Drukt tien keer op dezelfde knop",
         "tien keer op dezelfde knop", 3,
         "een quotiënt met een 5, 6, 7, 8 of 9 als tiental of honderdtal",
         SumProperty::tens_or_hundreds_5_to_9},
        {Difficulty::early_finish, "te-vroeg-klaar", "Klikt te vroeg op Som klaar",
         "te vroeg op \"Som klaar\"", 3, "een quotiënt dat niet op een 0 eindigt",
         SumProperty::units_not_0},
        {Difficulty::quotient, "quotient", "Vindt het quotiënt niet", "een fout quotiënt", 3,
         "een quotiënt met een 0 tussen twee cijfers die geen 0 zijn",
         SumProperty::zero_between_non_zero},
        {Difficulty::rest, "rest", "Vindt de rest niet", "een foute rest", 3,
         "een rest die geen 0 is", SumProperty::rest_not_0},
    };
    return table;
}

// The result of the search is dereferenced without a test, so a new Difficulty needs its row in
// the table before anything asks for it.
const DifficultyRow& difficulty_row(Difficulty d) {
    const auto& table = difficulty_table();
    return *std::find_if(table.begin(), table.end(),
                         [d](const DifficultyRow& r) { return r.difficulty == d; });
}

int difficulty_moves(Difficulty d, const TrailSum& s) {
    switch (d) {
        case Difficulty::big_bites:
            // " tgrh ", "tgrnh ", and " tgr  " and "  tgr " share their counter.
            return move(s, over_undone) + move(s, over_kept) + move(s, over_refused);
        case Difficulty::small_bites:
            // A bite that could be bigger and the four constraint counters weigh the same; one of
            // each in a sum makes 5, which already reaches the threshold.
            return move(s, could_be_bigger) + move(s, constraint_1) + move(s, constraint_2) +
                   move(s, constraint_3) + move(s, constraint_4);
        case Difficulty::tenth_press:
            return move(s, ten_presses);
        case Difficulty::early_finish:
            return move(s, early);
        case Difficulty::quotient:
            return s.wrong_quotients;
        case Difficulty::rest:
            return s.wrong_rests;
    }
    return 0;
}

// Judges the last advice_window sums after the reset and, when there is room, the window before
// them for the trend. With 25 sums and a reset after 3, it judges 15 to 24 and compares them with
// 5 to 14; with the reset after 8, only 7 sums lie in between and the trend stays none.
Diagnosis diagnose(const std::vector<TrailSum>& trail, int sums_before_reset) {
    Diagnosis d;
    const int total = static_cast<int>(trail.size());
    // A reset count beyond the trail, or below 0, is brought back into range, so the number of
    // sums left never turns negative.
    const int since = std::clamp(sums_before_reset, 0, total);
    d.sums = std::min(advice_window, total - since);
    d.first_sum = total - d.sums;
    if (d.too_few())
        return d;
    // Only a whole earlier window after the reset will do. When there is one, the judged window is
    // full too, so the weights compare ten sums with ten.
    const bool has_before = d.first_sum - since >= advice_window;
    for (const DifficultyRow& row : difficulty_table()) {
        const Tally t = tally(row.difficulty, trail, d.first_sum, total);
        if (!found(row.difficulty, t))
            continue;
        Finding f;
        f.difficulty = row.difficulty;
        f.times = t.times;
        f.in_sums = t.in_sums;
        f.steps = t.steps;
        f.min_bites = t.min_bites;
        f.sums = t.sums;
        // Many steps without one counted move would leave the finding with no sums to point at, so
        // the sums that took more than their fewest bites stand in. times and in_sums remain 0.
        if (row.difficulty == Difficulty::small_bites && many_steps(t) && f.sums.empty())
            for (int i = d.first_sum; i < total; ++i)
                if (trail[static_cast<size_t>(i)].steps > trail[static_cast<size_t>(i)].min_bites)
                    f.sums.push_back(i);
        f.evidence = evidence_text(row.difficulty, t, d.sums);
        if (has_before) {
            const Tally before =
                tally(row.difficulty, trail, d.first_sum - advice_window, d.first_sum);
            const int64_t now_w = weight(row.difficulty, t);
            const int64_t before_w = weight(row.difficulty, before);
            f.trend = now_w > before_w ? Trend::more : now_w < before_w ? Trend::less : Trend::same;
        }
        d.findings.push_back(std::move(f));
    }
    return d;
}

QStringList Diagnosis::codes() const {
    QStringList codes;
    if (too_few())
        return codes;
    // No findings means doing well only because too few sums were ruled out first.
    if (findings.empty())
        return {QString::fromUtf8(good_code)};
    for (const Finding& f : findings) codes << QString::fromUtf8(difficulty_row(f.difficulty).code);
    return codes;
}

QString Diagnosis::codes_text() const {
    if (too_few())
        return QString::fromUtf8(too_few_text);
    return codes().join(QStringLiteral(", "));
}

QString advice_names(const Diagnosis& d) {
    if (d.too_few())
        return QString::fromUtf8(too_few_text);
    if (d.findings.empty())
        return QString::fromUtf8(good_name);
    QStringList names;
    for (const Finding& f : d.findings)
        names << QString::fromUtf8(difficulty_row(f.difficulty).name);
    return names.join(QStringLiteral(", "));
}

QString trend_text(Trend t) {
    switch (t) {
        case Trend::none:
            return {};
        case Trend::more:
            return QStringLiteral("vaker dan in de %1 sommen ervoor").arg(advice_window);
        case Trend::less:
            return QStringLiteral("minder dan in de %1 sommen ervoor").arg(advice_window);
        case Trend::same:
            return QStringLiteral("even vaak als in de %1 sommen ervoor").arg(advice_window);
    }
    return {};
}

// Just one difficulty is practised at a time: findings keep the order of the table, so the front
// one goes first even when a later one has more moves.
std::optional<PersonalAim> personal_aim(const Diagnosis& advice) {
    if (advice.too_few())
        return std::nullopt;
    PersonalAim aim;
    // difficulty stays empty here; that is how a caller tells one more digit from a difficulty to
    // practise.
    if (advice.findings.empty()) {
        aim.code = QString::fromUtf8(good_code);
        aim.practice = QString::fromUtf8(good_practice);
        return aim;
    }
    const DifficultyRow& row = difficulty_row(advice.findings.front().difficulty);
    aim.difficulty = row.difficulty;
    aim.code = QString::fromUtf8(row.code);
    aim.practice = QString::fromUtf8(row.practice);
    return aim;
}

}  // namespace hpm::klas
