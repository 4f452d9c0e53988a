// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/report.h"

#include <QDateTime>
#include <QDir>
#include <algorithm>

#include "klas/class_table.h"
#include "klas/pupil_tables.h"

namespace hpm::klas {

namespace {

// Builds the printed report as one HTML string from a class model. report_html puts the class
// overview first, unless a single pupil is asked for, and then a section per chosen pupil with its
// heading, scores, marks, chart and sums. The helpers take plain text and escape it themselves, so
// callers must not escape cells beforehand. Charts are only named here, through chart_resource;
// whoever renders the HTML has to supply images under those names.
QString cell(const QString& text, const char* tag = "td") {
    const QString t = QString::fromLatin1(tag);
    return QLatin1Char('<') + t + QLatin1Char('>') + text.toHtmlEscaped() + QStringLiteral("</") +
           t + QLatin1Char('>');
}

QString table_html(const QStringList& header, const std::vector<QStringList>& rows) {
    QString html = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    for (const QString& h : header) html += cell(h, "th");
    html += QStringLiteral("</tr>");
    for (const QStringList& r : rows) {
        html += QStringLiteral("<tr>");
        for (const QString& c : r) html += cell(c);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// A long table as aligned lines of a fixed-width font: a pupil can have hundreds of sums, and
// a rich-text table of that size takes the printing many seconds a page.
QString text_table_html(const QStringList& header, const std::vector<QStringList>& rows) {
    // The header fixes the number of columns and their least width. With header "Som" over the
    // cells "7" and "12" the column stays 3 wide; a cell "12345" makes it 5. Cells beyond the last
    // header column are neither measured nor printed.
    std::vector<qsizetype> widths(static_cast<size_t>(header.size()));
    for (qsizetype c = 0; c < header.size(); ++c) widths[static_cast<size_t>(c)] = header[c].size();
    for (const QStringList& r : rows)
        for (qsizetype c = 0; c < r.size() && c < header.size(); ++c)
            widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], r[c].size());
    auto line = [&](const QStringList& cells) -> QString {
        QString text;
        for (qsizetype c = 0; c < header.size(); ++c) {
            // A row shorter than the header gets blank cells, so its line stays as long as the
            // others.
            const QString cell = c < cells.size() ? cells[c] : QString();
            // The first column left, the numbers right, two blanks between.
            text +=
                c == 0 ? cell.leftJustified(widths[0])
                       : QStringLiteral("  ") + cell.rightJustified(widths[static_cast<size_t>(c)]);
        }
        // Escaped only after padding: "&" becomes the five characters "&amp;", which would
        // otherwise count towards the width and shift the columns after it.
        return text.toHtmlEscaped() + QLatin1Char('\n');
    };
    QString html = QStringLiteral("<pre>") + line(header);
    for (const QStringList& r : rows) html += line(r);
    return html + QStringLiteral("</pre>");
}

QString overview_html(const ClassModel& model) {
    const QStringList header = {
        QStringLiteral("Naam"),    QStringLiteral("Volgende som"),   QStringLiteral("Voortgang"),
        QStringLiteral("Gemaakt"), QStringLiteral("Werktijd"),       QStringLiteral("Acc"),
        QStringLiteral("Tijd"),    QStringLiteral("Eff1"),           QStringLiteral("Eff2"),
        QStringLiteral("Sessies"), QStringLiteral("Laatste sessie"), QStringLiteral("Let op"),
    };
    std::vector<QStringList> rows;
    for (const Pupil& p : model.pupils) {
        const PupilIni& ini = p.record.ini;
        rows.push_back({shown_name(ini.hele_naam), next_sum_text(p, model.problem_set),
                        progress_text(p.summary), QString::number(p.summary.completed),
                        hours_minutes(ini.tot_tijd), QString::number(ini.accscore),
                        QString::number(ini.tijdscore), QString::number(ini.eff1score),
                        QString::number(ini.eff2score), QString::number(p.summary.sessions),
                        p.summary.last_session,
                        mark_texts(p, model.problem_set).join(QStringLiteral("; "))});
    }
    // The dashes are joined outside the escaped pieces, or their "&" would be escaped too. The
    // file name is filled in last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("<h1>Klasoverzicht</h1><p>") +
           QDir::toNativeSeparators(model.folder).toHtmlEscaped() + QStringLiteral(" &mdash; ") +
           QStringLiteral("%1 leerlingen, sommenbestand %2")
               .arg(model.pupils.size())
               .arg(model.problem_set.file_name)
               .toHtmlEscaped() +
           QStringLiteral("</p>") + table_html(header, rows);
}

// The index serves twice, for the pupil and for the name of its chart, so it must be the place in
// the model and not a count of printed pages. It is not checked against the size.
QString pupil_html(const ClassModel& model, size_t index, bool page_break) {
    const Pupil& p = model.pupils[index];
    const PupilIni& ini = p.record.ini;
    QString html = page_break ? QStringLiteral("<h1 style=\"page-break-before: always\">")
                              : QStringLiteral("<h1>");
    html += shown_name(ini.hele_naam).toHtmlEscaped() + QStringLiteral("</h1><p>");
    // One arg call fills all four places in a single pass, so a percent sign in a key or file name
    // cannot be replaced by a later value. Each value is escaped separately because the pattern
    // itself holds markup.
    html +=
        QStringLiteral("Sleutel %1 &mdash; %2 &mdash; voortgang %3 &mdash; werktijd %4")
            .arg(p.record.key.toHtmlEscaped(), next_sum_text(p, model.problem_set).toHtmlEscaped(),
                 progress_text(p.summary).toHtmlEscaped(),
                 hours_minutes(ini.tot_tijd).toHtmlEscaped());
    html +=
        QStringLiteral("<br>Scores: Acc %1, Tijd %2, Eff1 %3, Eff2 %4 &mdash; %5")
            .arg(ini.accscore)
            .arg(ini.tijdscore)
            .arg(ini.eff1score)
            .arg(ini.eff2score)
            .arg(p.summary.sessions == 1 ? QStringLiteral("1 sessie")
                                         : QStringLiteral("%1 sessies").arg(p.summary.sessions));
    const QStringList marks = mark_texts(p, model.problem_set);
    if (!marks.isEmpty())
        html += QStringLiteral("<br>Let op: ") + marks.join(QStringLiteral("; ")).toHtmlEscaped();
    html += QStringLiteral("</p>");
    // A pupil whose log has no closed session gets no image; torn sessions are kept in another
    // list and do not count here.
    if (!p.record.log.sessions.empty())
        html += QStringLiteral("<p><img src=\"") + chart_resource(index) +
                QStringLiteral("\" width=\"600\"></p>");
    const TextTable sums = sums_table(p.record);
    if (sums.rows.empty())
        html += QStringLiteral("<p>Nog geen sommen gemaakt.</p>");
    else
        html +=
            QStringLiteral("<h2>Gemaakte sommen</h2>") + text_table_html(sums.header, sums.rows);
    return html;
}

}  // namespace

QString chart_resource(size_t pupil_index) {
    return QStringLiteral("grafiek-%1.png").arg(pupil_index);
}

// A key that matches no pupil gives a document with an empty body, not an error.
QString report_html(const ClassModel& model, const QString& only_key) {
    QString html = QStringLiteral("<html><body>");
    bool first = true;
    if (only_key.isEmpty()) {
        html += overview_html(model);
        // The overview has taken the first page, so every pupil after it starts with a page break.
        // Without the overview the first printed pupil has none, which avoids a blank page in
        // front.
        first = false;
    }
    // Runs over the whole model even for one key, so that i stays the pupil's place there and the
    // chart name fits.
    for (size_t i = 0; i < model.pupils.size(); ++i) {
        if (!only_key.isEmpty() && model.pupils[i].record.key != only_key)
            continue;
        html += pupil_html(model, i, !first);
        first = false;
    }
    return html + QStringLiteral("</body></html>");
}

}  // namespace hpm::klas
