// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/writes_class_folder.h"

namespace hpm::klas {

// How a problem-set file is written, so that saving keeps what the teacher's editor made.
struct ProblemSetForm {
    enum class Encoding { utf8, utf8_mark, utf16le, utf16be, latin1 };
    Encoding encoding = Encoding::utf8;
    QByteArray line_end = "\r\n";  // as most lines have them; CR LF when there are none
    bool ends_with_line_end = true;
};

// The form of an existing file's bytes; a new file's form for none.
ProblemSetForm problem_set_form(const QByteArray& bytes);

// The file's lines, without their line ends, as the trainer's text reading splits them.
QStringList problem_set_lines(const QByteArray& bytes);

// The lines in the form, each ended by its line end (the last one as the form says).
QByteArray problem_set_bytes(const QStringList& lines, const ProblemSetForm& form);

// "84,4", the way the sample sets write a sum.
QString sum_line(int32_t dividend, int32_t divisor);

// Replaces the file atomically with the lines, in the form of the file that is there (a new
// file: UTF-8 with CR LF). The Dutch reason when it fails; empty when it is written.
QString save_problem_set(const QString& path, const QStringList& lines);

}  // namespace hpm::klas
