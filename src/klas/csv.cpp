// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/csv.h"

#include "klas/class_table.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace hpm::klas {

namespace {

QByteArray table(const QStringList& header, const std::vector<QStringList>& rows) {
    QString text;
    auto add = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields) quoted << csv_field(f);
        text += quoted.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    };
    add(header);
    for (const QStringList& r : rows) add(r);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString n(int64_t value) {
    return QString::number(value);
}

}  // namespace

QString csv_field(const QString& text) {
    // A control character has no place in a cell: a spreadsheet shows it as a box, or takes a
    // line break inside a field for the end of the row.
    QString clean = text;
    for (QChar& c : clean)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    if (!clean.contains(QLatin1Char(';')) && !clean.contains(QLatin1Char('"')))
        return clean;
    clean.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + clean + QLatin1Char('"');
}

QString spreadsheet_text(const QString& text) {
    static const QString formula_starts = QStringLiteral("=+-@\t\r");
    // A spreadsheet looks past the blanks in front, and csv_field makes a control one.
    for (const QChar c : text) {
        if (formula_starts.contains(c))
            return QLatin1Char('\'') + text;
        if (c != QLatin1Char(' ') && c.category() != QChar::Other_Control)
            break;
    }
    return text;
}

QByteArray class_csv(const ClassModel& model) {
    const QStringList header = {
        QStringLiteral("Naam"),
        QStringLiteral("Sleutel"),
        QStringLiteral("Volgende som"),
        QStringLiteral("Gemaakt"),
        QStringLiteral("Werktijd (s)"),
        QStringLiteral("Tijd"),
        QStringLiteral("Acc"),
        QStringLiteral("Eff1"),
        QStringLiteral("Eff2"),
        QStringLiteral("Sessies"),
        QStringLiteral("Laatste sessie"),
        QStringLiteral("Foute antwoorden"),
        QStringLiteral("Stappen"),
        QStringLiteral("Minimale happen"),
        QStringLiteral("Gem. duur som (s)"),
        QStringLiteral("Let op"),
        QStringLiteral("Advies"),
    };
    std::vector<QStringList> rows;
    for (const Pupil& p : model.pupils) {
        const PupilIni& ini = p.record.ini;
        const PupilSummary& s = p.summary;
        rows.push_back({
            spreadsheet_text(ini.hele_naam),
            spreadsheet_text(p.record.key),
            n(ini.volgende_som),
            n(s.completed),
            n(ini.tot_tijd),
            n(ini.tijdscore),
            n(ini.accscore),
            n(ini.eff1score),
            n(ini.eff2score),
            n(s.sessions),
            spreadsheet_text(s.last_session),
            n(s.wrong_answers),
            n(s.steps),
            n(s.min_bites),
            s.mean_seconds_tenths ? tenths_text(*s.mean_seconds_tenths) : QString(),
            mark_texts(p, model.problem_set).join(QStringLiteral("; ")),
            s.not_signed_in ? QString() : s.advice.codes_text(),
        });
    }
    return table(header, rows);
}

QByteArray sums_csv(const ClassModel& model) {
    const QStringList header = {
        QStringLiteral("Sleutel"),
        QStringLiteral("Som"),
        QStringLiteral("Deeltal"),
        QStringLiteral("Deler"),
        QStringLiteral("Minimale happen"),
        QStringLiteral("Stappen"),
        QStringLiteral("Foute quotiënten"),
        QStringLiteral("Foute resten"),
        QStringLiteral("Duur (s)"),
        QStringLiteral("Sessie"),
        QStringLiteral("Datum"),
    };
    std::vector<const Pupil*> by_key;
    for (const Pupil& p : model.pupils) by_key.push_back(&p);
    QCollator collator(QLocale(QLocale::Dutch, QLocale::Netherlands));
    std::stable_sort(by_key.begin(), by_key.end(), [&](const Pupil* a, const Pupil* b) {
        const int c = collator.compare(a->record.key, b->record.key);
        return c != 0 ? c < 0 : a->record.key < b->record.key;
    });
    std::vector<QStringList> rows;
    for (const Pupil* p : by_key) {
        const std::vector<SumSession> sessions = trail_sum_sessions(p->record);
        for (size_t i = 0; i < p->record.trail.sums.size(); ++i) {
            const TrailSum& t = p->record.trail.sums[i];
            const SumSession& in = sessions[i];
            rows.push_back({spreadsheet_text(p->record.key), n(t.sum_number), n(t.dividend),
                            n(t.divisor), n(t.min_bites), n(t.steps), n(t.wrong_quotients),
                            n(t.wrong_rests), n(t.seconds), in.block > 0 ? n(in.block) : QString(),
                            in.block > 0 ? spreadsheet_text(in.started) : QString()});
        }
    }
    return table(header, rows);
}

QByteArray csv_table(const QStringList& header, const std::vector<QStringList>& rows) {
    return table(header, rows);
}

}  // namespace hpm::klas
