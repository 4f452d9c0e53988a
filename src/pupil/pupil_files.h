#pragma once

#include "core/ports.h"
#include "core/session.h"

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

// The texts, for the tests and the benchmarks.
QString session_log_block(const Session& s);
QString total_time_text(double seconds);  // rounded, left-aligned in 4
QString score_text(float score);          // rounded, right-aligned in 3

}  // namespace hpm
