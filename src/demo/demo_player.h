// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "machine/machine.h"
#include "pupil/start_window.h"

namespace hpm {

// Plays the demo set "demosom.hpm" on the machine window and returns when the start window is
// back. Writes no file.
void play_demo(Machine& m, StartWindowLogic& start);

}  // namespace hpm
