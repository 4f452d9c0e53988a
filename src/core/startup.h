// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ports.h"
#include "session.h"

namespace hpm {

// reset_session: the session state to its initial values, the settings from init.ini (or the
// built-in defaults, with a warning), normalising, and the end of the program when the problem
// set is missing. Returns false when the program has ended.
bool reset_session(Session& s, Ports& io);

// Sets init_path, problem_set_path (from settings.sommenbestand) and the help paths from
// program_folder.
void set_init_path(Session& s);
void set_problem_set_path(Session& s);
void set_help_paths(Session& s);

// Whether a problem set's name names a file of the program folder itself: not empty, no folder
// in it, no way up. The name comes from a file any pupil can write, so nothing else is opened.
bool is_plain_file_name(const QString& name);

// After a returning pupil's sign-in: the pupil's own problem set (settings.sommenbestand, just
// read from the pupil's file), when that names a file of the program folder; otherwise the
// path stays. The pupil's progress counts in that set, so it is the set the pupil works.
void use_pupils_problem_set(Session& s);

}  // namespace hpm
