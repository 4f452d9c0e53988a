// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "machine.h"

namespace hpm {

// The one dispatcher of the machine window: every machine button, pressed by the pupil, the
// demo or a test, goes through here. The timing prologue runs first for every event.
void dispatch_machine_button(Machine& m, MachineButton button);

enum class StepDirection { off, on };
// The common end of an accepted "Hap eraf" (off) and "Hap erbij" (on).
void apply_step(Machine& m, StepDirection direction);

}  // namespace hpm
