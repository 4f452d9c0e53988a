// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "klas/class_table.h"
#include "klas/pupil_record.h"

namespace hpm::klas {

// The tables of one pupil's view and printed page.

// Every key of the pupil file with its value and its Dutch meaning.
TextTable settings_table(const PupilRecord& pupil);
// Every whole session: when it began, how long it took, the four scores, the sums completed.
TextTable sessions_table(const PupilRecord& pupil);
// Every completed sum of the trail.
TextTable sums_table(const PupilRecord& pupil);
// The refused or clumsy moves: for the sum with that index in the trail (or none, -1) and in
// total over all sums. Moves that never occurred are left out.
TextTable moves_table(const PupilRecord& pupil, int sum_index);

// The text shown for a sum of the trail that pairs with none of the log's.
QString unpaired_text();
// The worksheet and action codes the log holds for the trail's sum with that index, or
// unpaired_text() when no sum of the log pairs with it (pair_log_with_trail); the pupil read
// with the log's text (LogText::kept).
QString worksheet_text(const PupilRecord& pupil, int sum_index);

}  // namespace hpm::klas
