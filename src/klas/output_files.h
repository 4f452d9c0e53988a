// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "core/text_file.h"

namespace hpm::klas {

// The files the teacher asks for (a CSV, a PDF, the lines of --advies): the only writing the
// read side does, never into a pupil's file. Built without HPM_READ_ONLY, as the one file of
// the read side that may (src/klas/CMakeLists.txt).

// Writes a whole output file (replaced atomically); the Dutch reason when it fails.
QString write_output_file(const QString& path, const QByteArray& bytes);

// Writes bytes as they are to standard output (the file "-" of a school's script).
QString write_standard_output(const QByteArray& bytes);

// Writes an output as it is made, to the file (replaced atomically) or, for "-", to standard
// output; the Dutch reason when it fails. produce may run again (replace_file_streamed).
QString write_output(const QString& path, const StreamedBytes& produce);

}  // namespace hpm::klas
