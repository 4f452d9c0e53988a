// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

#include "core/ports.h"
#include "core/session.h"
#include "core/writes_class_folder.h"

namespace hpm {

// The pupil's three files: <pupil_key>.ini, .log and .dat.

// A new pupil's INI file, from the settings in force and the initial progress, in the
// documented key order. False when it could not be written.
[[nodiscard]] bool create_new_pupil_file(const Session& s);

// Reads a returning pupil's settings, progress and scores, in the documented order, as read.
void read_returning_pupil(Session& s);
// Only where the pupil had got to: the next sum and maxsomeff, read as sign-in reads them.
void read_stored_progress(Session& s);

// The end of a session: progress keys, scores, the session block of the log and the trail.
// The scores stored are those in s.scores: the machine, which owns the score formulas, brings
// them up to date first when a sum was completed in the session.
// A write that fails is told to the pupil in a warning naming the file; what could be written
// is kept.
void write_pupil_files(Session& s, Ports& io);

// Whether the pupil's file at path may be read and written: it is no symbolic link, and it lies
// in the class folder itself (its canonical path, or its folder's when it is not there yet, is
// the class folder's canonical path). A class folder reached through a link or a mount is fine.
bool pupil_file_is_in_folder(const QString& program_folder, const QString& path);
// The first of the pupil's three files that may not be used, or an empty text.
QString pupil_file_out_of_folder(const Session& s);
// What the pupil is told about such a file.
QString pupil_file_out_of_folder_text(const QString& path);

// Whether a file of the class folder is a save of the pupil's INI file that never finished: its
// name is exactly the INI file's name, a dot and six characters, and it was last changed more
// than an hour ago (a younger one may be another computer saving this pupil right now).
bool is_stale_save_temporary(const QString& ini_file_name, const QString& file_name,
                             const QDateTime& modified, const QDateTime& now);
// Removes the stale saves of the pupil's INI file; the number removed.
int remove_stale_save_temporaries(const Session& s, const QDateTime& now);

// The texts, for the tests and the benchmarks.
QString session_log_block(const Session& s);
QString total_time_text(double seconds);  // rounded, left-aligned in 4
QString score_text(float score);          // rounded, right-aligned in 3

}  // namespace hpm
