// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

#include "klas/class_model.h"
#include "klas/command_line.h"

QT_BEGIN_NAMESPACE
class QPrinter;
class QTextDocument;
class QWidget;
QT_END_NAMESPACE

namespace hpm::begeleider {

// The printed pages: the class overview, then a page per pupil with its chart and sums; with
// only_key that pupil's page alone.
std::unique_ptr<QTextDocument> make_report(const klas::ClassModel& model,
                                           const QString& only_key = {});
void print_report(const klas::ClassModel& model, QPrinter* printer, const QString& only_key = {});

// Writes the pages as a PDF; the Dutch reason when it fails.
QString write_pdf(const klas::ClassModel& model, const QString& path, const QString& only_key = {});

// The print dialog, and the preview with its own print button.
void print_with_dialog(const klas::ClassModel& model, QWidget* parent,
                       const QString& only_key = {});
void print_preview(const klas::ClassModel& model, QWidget* parent, const QString& only_key = {});

// --pdf FILE [--leerling KEY]
klas::Task pdf_task();

}  // namespace hpm::begeleider
