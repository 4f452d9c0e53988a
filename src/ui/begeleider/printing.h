// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "klas/class_model.h"
#include "klas/command_line.h"
#include "klas/report.h"

QT_BEGIN_NAMESPACE
class QPrinter;
class QWidget;
QT_END_NAMESPACE

namespace hpm::begeleider {

// What a print painted: the pages it meant and the pages it started; a Dutch reason when
// the printer refused.
struct PrintOutcome {
    int meant = 0;
    int painted = 0;
    QString problem;
};

// Paper, margins and the orientation the job's tables need.
void set_up_printer(QPrinter& printer, const klas::ClassModel& model, const klas::PrintJob& job);
// Lays out and paints the job page by page into the printer: the overview, then each pupil
// from a new page. Only the page being painted is held.
PrintOutcome print_job(const klas::ClassModel& model, const klas::PrintJob& job, QPrinter* printer);

// Writes the job as a PDF and reads back how many pages it holds; the Dutch reason when it
// fails.
QString write_pdf(const klas::ClassModel& model, const QString& path, const klas::PrintJob& job);

// The print dialog, and the preview with its own print button.
void print_with_dialog(const klas::ClassModel& model, QWidget* parent, const klas::PrintJob& job);
void print_preview(const klas::ClassModel& model, QWidget* parent, const klas::PrintJob& job);

// The question what to print; pupil_key names the pupil in front (empty when none). Nothing
// when the teacher cancels.
std::optional<klas::PrintJob> choose_print(QWidget* parent, const QString& title,
                                           const QString& pupil_key, const QString& pupil_name);

// --pdf FILE [--leerling KEY | --overzicht]
klas::Task pdf_task();

}  // namespace hpm::begeleider
