// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/reset_memory_writes.h"

#include "core/ini_file.h"
#include "core/paths.h"

namespace hpm::klas {

// Keeps two one-line notes per pupil in one file of the class folder, both under the pupil's key
// but each in its own section, so that replacing one leaves the other alone. 12 sums and 3
// sessions become the text "12 3".
bool remember_reset(const QString& folder, const QString& pupil_key, ResetPoint at) {
    return write_ini_string(
        reset_section_name(), reset_memory_key(pupil_key),
        QString::number(at.trail_sums) + QLatin1Char(' ') + QString::number(at.sessions),
        join_path(folder, reset_memory_file_name()));
}

bool remember_class_set(const QString& folder, const QString& pupil_key, const ClassSetPoint& at) {
    // The file name goes last, so that a name with spaces in it can still be told from the two
    // numbers.
    return write_ini_string(class_set_section_name(), reset_memory_key(pupil_key),
                            QString::number(at.volgende_som) + QLatin1Char(' ') +
                                QString::number(at.maxsomeff) + QLatin1Char(' ') + at.sommenbestand,
                            join_path(folder, reset_memory_file_name()));
}

bool forget_class_set(const QString& folder, const QString& pupil_key) {
    return write_ini_string(class_set_section_name(), reset_memory_key(pupil_key), QString(),
                            join_path(folder, reset_memory_file_name()));
}

}  // namespace hpm::klas
