// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ports.h"
#include "core/session.h"

namespace hpm {

// level from constraints, klassiek_algoritme and div_buttons, in 16-bit arithmetic.
int16_t compute_level(const Settings& st);
// level, quotient_mark and bar_mark.
void set_level_and_marks(Session& s);
// What the start button does for real work once the level is set: loads the problem set,
// skips invalid sums, ends the program at the end of the set or the time limit (writing
// nothing), and otherwise opens the machine window. The start window is closed first.
void start_real_work(Session& s, Ports& io);

}  // namespace hpm
