// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/advice_tables.h"

#include "klas/diagnosis.h"

namespace hpm::klas {

// Turns one pupil's diagnosis, or the whole class model, into Dutch text and table rows. The
// sentence names only the first finding; the paragraphs reuse that sentence and add the later
// findings, so the order of the findings decides what the reader sees first. Names and codes come
// from the difficulty rows, which keeps the labels the same in text, tables and matrix. The
// functions keep no state and can be called in any order.
QString advice_sentence(const Diagnosis& advice) {
    if (advice.too_few())
        return QStringLiteral(
                   "Nog geen advies: %1 van de minstens %2 sommen gemaakt sinds het "
                   "begin.")
            .arg(advice.sums)
            .arg(advice_min_sums);
    // Both endings below close with this practice text, so an aim is needed for a diagnosis
    // without findings too.
    const std::optional<PersonalAim> aim = personal_aim(advice);
    const QString practice =
        QStringLiteral(" De oefenset: elke som heeft ") + aim->practice + QLatin1Char('.');
    // Returning here also keeps front() below from being called on an empty list.
    if (advice.findings.empty())
        return QStringLiteral("Gaat goed: geen moeilijkheid in de laatste %1 sommen.")
                   .arg(advice.sums) +
               practice;
    const Finding& f = advice.findings.front();
    QString why = f.evidence;
    if (f.trend != Trend::none)
        why += QStringLiteral(", ") + trend_text(f.trend);
    return QString::fromUtf8(difficulty_row(f.difficulty).name) + QStringLiteral(": ") + why +
           QLatin1Char('.') + practice;
}

QStringList advice_paragraphs(const Diagnosis& advice) {
    QStringList lines = {QStringLiteral("Advies: ") + advice_sentence(advice)};
    QStringList more;
    // Starts at 1 because the sentence has already told finding 0. With three findings "Ook: "
    // lists the second and third; with one or none the loop does not run and the paragraph is left
    // out.
    for (size_t i = 1; i < advice.findings.size(); ++i) {
        const Finding& f = advice.findings[i];
        more << QString::fromUtf8(difficulty_row(f.difficulty).name).toLower() +
                    QStringLiteral(" (") + f.evidence + QLatin1Char(')');
    }
    if (!more.isEmpty())
        lines << QStringLiteral("Ook: ") + more.join(QStringLiteral("; ")) + QLatin1Char('.');
    return lines;
}

TextTable advice_table(const Diagnosis& advice) {
    TextTable t;
    t.header = {QStringLiteral("Moeilijkheid"), QStringLiteral("Code"),
                QStringLiteral("Wat het laat zien"), QStringLiteral("Verloop")};
    for (const Finding& f : advice.findings) {
        const DifficultyRow& row = difficulty_row(f.difficulty);
        t.rows.push_back({QString::fromUtf8(row.name), QString::fromUtf8(row.code), f.evidence,
                          trend_text(f.trend)});
    }
    return t;
}

TextTable advice_sums_table(const PupilRecord& pupil, const Diagnosis& advice) {
    TextTable t;
    t.header = {QStringLiteral("Som"), QStringLiteral("Deeltal : deler"), QStringLiteral("Stappen"),
                QStringLiteral("Minimale happen"), QStringLiteral("Gevonden")};
    // One past the last judged index: first_sum 20 with 10 sums gives 20 to 29. The loop also
    // stops at the end of the trail if that comes sooner.
    const int end = advice.first_sum + advice.sums;
    for (int i = advice.first_sum; i < end && i < static_cast<int>(pupil.trail.sums.size()); ++i) {
        const TrailSum& s = pupil.trail.sums[static_cast<size_t>(i)];
        QStringList found;
        // A finding's sums are indexes into the trail, so they are compared with i and not with
        // sum_number.
        for (const Finding& f : advice.findings)
            if (std::find(f.sums.begin(), f.sums.end(), i) != f.sums.end())
                found << QString::fromUtf8(difficulty_row(f.difficulty).code);
        t.rows.push_back({QString::number(s.sum_number),
                          QStringLiteral("%1 : %2").arg(s.dividend).arg(s.divisor),
                          QString::number(s.steps), QString::number(s.min_bites),
                          found.join(QStringLiteral(", "))});
        // One key per column, in column order. The division sorts by its dividend alone, and the
        // last column by how many codes were found, not by their text.
        t.sort_keys.push_back({i, s.dividend, s.steps, s.min_bites, found.size()});
    }
    return t;
}

TextTable advice_matrix(const ClassModel& model) {
    TextTable t;
    t.header << QStringLiteral("Leerling");
    // The empty tip keeps each later tip at the same index as its header.
    t.header_tips << QString();
    for (const DifficultyRow& row : difficulty_table()) {
        t.header << QString::fromUtf8(row.code);
        t.header_tips << QString::fromUtf8(row.name);
    }
    t.header << QStringLiteral("Anders");
    for (const Pupil& p : model.pupils) {
        // Skipped pupils get no row, so a row's index need not be the pupil's index in the model.
        if (p.summary.not_signed_in)
            continue;
        const Diagnosis& d = p.summary.advice;
        QStringList r = {shown_name(p.record.ini.hele_naam)};
        // Walks the same table in the same order as the header did; that alone puts each "x" under
        // its own code.
        for (const DifficultyRow& row : difficulty_table()) {
            const bool found =
                std::any_of(d.findings.begin(), d.findings.end(),
                            [&row](const Finding& f) { return f.difficulty == row.difficulty; });
            r << (found ? QStringLiteral("x") : QString());
        }
        // Too few sums is tested first and wins over good; when neither holds the cell stays
        // empty.
        r << (d.too_few() ? QString::fromUtf8(too_few_text)
              : d.good()  ? QString::fromUtf8(good_name)
                          : QString());
        t.rows.push_back(r);
    }
    return t;
}

}  // namespace hpm::klas
