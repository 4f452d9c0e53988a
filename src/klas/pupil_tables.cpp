// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/pupil_tables.h"

#include "klas/setting_labels.h"

namespace hpm::klas {

namespace {

// Turns one pupil's record into what the view and the printed page show: tables of settings,
// sessions, trail sums and moves, and the worksheet text of one sum. The tables other than the
// settings also fill sort_keys, one list of plain values beside each row of text, so a column can
// be ordered by number instead of by its shown text. The worksheet text starts from a place in the
// trail, crosses over to the log through trail_log_sums, and takes the sum at that place in
// log_sums.
QString score_text(const std::optional<int>& v) {
    return v ? QString::number(*v) : QString();
}

// A missing score gets the smallest int, so it orders below any real score, a 0 included, while
// its cell stays empty.
QVariant score_key(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant(INT_MIN);
}

}  // namespace

TextTable settings_table(const PupilRecord& pupil) {
    TextTable t;
    t.header = {QStringLiteral("Instelling"), QStringLiteral("Waarde"),
                QStringLiteral("Betekenis")};
    const auto& keys = pupil_file_keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        // The values follow pupil_file_keys() place by place. A record whose INI was not read may
        // hold fewer of them, so a key beyond the list gets an empty value instead of an index out
        // of range.
        QString value = i < static_cast<size_t>(pupil.ini.values.size())
                            ? pupil.ini.values[static_cast<qsizetype>(i)]
                            : QString();
        // The INI reader's word for a key the file does not hold.
        if (value == QLatin1String("Unknown"))
            value = QStringLiteral("(ontbreekt)");
        t.rows.push_back({keys[i].key, value, keys[i].meaning});
    }
    return t;
}

TextTable sessions_table(const PupilRecord& pupil) {
    TextTable t;
    t.header = {QStringLiteral("Sessie"), QStringLiteral("Begonnen op"), QStringLiteral("Duur"),
                QStringLiteral("Acc"),    QStringLiteral("Tijd"),        QStringLiteral("Eff1"),
                QStringLiteral("Eff2"),   QStringLiteral("Sommen")};
    for (const QString& title : std::as_const(t.header)) t.header_tips << score_explanation(title);
    int n = 0;
    for (const LogSession& s : pupil.log.sessions) {
        ++n;
        t.rows.push_back({QString::number(n), shown_date(s.started),
                          s.duration ? hours_minutes(*s.duration) : QString(),
                          score_text(s.accscore), score_text(s.tijdscore), score_text(s.eff1score),
                          score_text(s.eff2score), QString::number(s.sums.size())});
        // The keys must stand in the order of the header's columns. The date column takes the
        // session's number, so it orders by place in the log and not by the shown date's text; a
        // missing duration becomes -1, below a session of 0.
        t.sort_keys.push_back({n, n, s.duration.value_or(-1), score_key(s.accscore),
                               score_key(s.tijdscore), score_key(s.eff1score),
                               score_key(s.eff2score), static_cast<int>(s.sums.size())});
    }
    return t;
}

TextTable sums_table(const PupilRecord& pupil) {
    TextTable t;
    t.header = {QStringLiteral("Som"),         QStringLiteral("Deeltal : deler"),
                QStringLiteral("Min. happen"), QStringLiteral("Stappen"),
                QStringLiteral("Foute quot."), QStringLiteral("Foute resten"),
                QStringLiteral("Seconden")};
    for (const TrailSum& s : pupil.trail.sums) {
        t.rows.push_back({QString::number(s.sum_number),
                          QStringLiteral("%1 : %2").arg(s.dividend).arg(s.divisor),
                          QString::number(s.min_bites), QString::number(s.steps),
                          QString::number(s.wrong_quotients), QString::number(s.wrong_rests),
                          QString::number(s.seconds)});
        // The second column orders by the dividend alone: 96 : 4 comes before 812 : 7, where the
        // texts would compare the other way round.
        t.sort_keys.push_back({s.sum_number, s.dividend, s.min_bites, s.steps, s.wrong_quotients,
                               s.wrong_rests, s.seconds});
    }
    return t;
}

TextTable moves_table(const PupilRecord& pupil, int sum_index) {
    TextTable t;
    // With -1 or an index beyond the trail there is no chosen sum: its column stays empty, while
    // the totals are still counted.
    const bool one = sum_index >= 0 && sum_index < static_cast<int>(pupil.trail.sums.size());
    t.header = {QStringLiteral("Zet"), QStringLiteral("Deze som"), QStringLiteral("Alle sommen")};
    MoveCounts total{};
    for (const TrailSum& s : pupil.trail.sums)
        for (int k = 0; k < move_kinds; ++k) total[k] += s.moves[k];
    for (int k = 0; k < move_kinds; ++k) {
        const int here = one ? pupil.trail.sums[static_cast<size_t>(sum_index)].moves[k] : 0;
        if (total[k] == 0 && here == 0)
            continue;
        t.rows.push_back({move_kind_labels()[k], one ? QString::number(here) : QString(),
                          QString::number(total[k])});
        t.sort_keys.push_back({k, here, total[k]});
    }
    return t;
}

QString unpaired_text() {
    return QStringLiteral("niet te koppelen");
}

QString worksheet_text(const PupilRecord& pupil, int sum_index) {
    if (sum_index < 0 || sum_index >= static_cast<int>(pupil.trail.sums.size()))
        return {};
    // trail_log_sums has an entry for each header of the trail, so the index checked above fits it
    // too. Its value is a place in log_sums order and only means something in that list.
    const int paired = trail_log_sums(pupil)[static_cast<size_t>(sum_index)];
    if (paired < 0)
        return unpaired_text();
    return sum_lines(pupil.log, *log_sums(pupil)[static_cast<size_t>(paired)])
        .join(QLatin1Char('\n'));
}

}  // namespace hpm::klas
