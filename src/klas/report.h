// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "klas/class_model.h"
#include "klas/class_table.h"

namespace hpm::klas {

// What the printed pages say, without the drawing: the window's printing lays these out page
// by page.

// What is printed: the overview, the pupils' pages, or both; with only_key one pupil's pages.
struct PrintJob {
    bool overview = true;
    bool pupils = true;
    QString only_key;  // with pupils: that pupil alone
};

// The choices "Afdrukken…", "Afdrukvoorbeeld…" and "Als PDF opslaan…" offer; the pupil in
// front only when a pupil's tab is in front (pupil_key not empty).
struct PrintOption {
    QString label;
    PrintJob job;
    bool preset = false;  // chosen when the question opens: the pupil in front, or the overview
};
std::vector<PrintOption> print_options(const QString& pupil_key, const QString& pupil_name);
QString print_question();

// The class overview: a heading, the table and a legend of its columns and of the marks that
// occur in it.
struct OverviewReport {
    QString title;    // "Klasoverzicht groep 6"
    QString date;     // "31-12-2026"
    QString summary;  // "28 leerlingen, sommenbestand sommen.hpm"
    TextTable table;
    std::vector<bool> numeric;  // per column: right-aligned
    QStringList legend;         // one paragraph a line
};
OverviewReport overview_report(const ClassModel& model, const QDate& today);

// What goes wrong for the class, as on the tab "Fouten": the moves table and the sums most
// often wrong, each with a heading; a table without rows prints its empty text instead.
struct MistakesReport {
    QString title;  // "Fouten groep 6"
    QString date;
    QString moves_heading;
    TextTable moves;
    std::vector<bool> moves_numeric;
    QString moves_empty;
    QString sums_heading;
    TextTable sums;
    std::vector<bool> sums_numeric;
    QString sums_empty;
};
MistakesReport mistakes_report(const ClassModel& model, const QDateTime& now);

// The class's name as the teacher knows it: the folder's own name.
QString class_name(const QString& folder);

// One pupil's pages: the heading, some lines about the pupil, then the completed sums.
struct PupilReport {
    QString name;
    QStringList lines;
    TextTable sums;  // empty rows: "Nog geen sommen gemaakt."
    bool chart = false;
};
PupilReport pupil_report(const ClassModel& model, size_t index);

// The pupils a job prints, as places in the model.
std::vector<size_t> printed_pupils(const ClassModel& model, const PrintJob& job);

// How many pages a PDF holds, counted on its page objects; nullopt when the device cannot be
// read. Reads in pieces of the given size, so a large file costs no more than a piece.
std::optional<int> pdf_page_count(QIODevice& pdf, qint64 piece = qint64{1} << 20);
// One PDF of the pages of several, in their order: the parts a print wrote side by side, each
// a whole file as the PDF writer makes it (one cross-reference table, every object listed in
// it). The first part's document information stays. Nothing when a part cannot be read so.
std::optional<QByteArray> join_pdfs(const std::vector<QByteArray>& parts);
// The same, written to out; false when a part cannot be read or out takes no more.
bool join_pdfs(const std::vector<QByteArray>& parts, QIODevice& out);

// The Dutch message when a print holds other than the pages meant (written nullopt: the file
// could not be read back); empty when all is well.
QString page_count_problem(const QString& path, std::optional<int> written, int meant);

}  // namespace hpm::klas
