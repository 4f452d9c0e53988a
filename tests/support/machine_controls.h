// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The control of the machine window that a machine button stands for, for tests that press
// buttons as the window would let them through. Buttons without a control of their own fall
// back to "herstel".

#include "machine/machine.h"

namespace hpm::testing {

inline Control& machine_control(MachineWindow& w, MachineButton b) {
    return w.*machine_button_control(b);
}

}  // namespace hpm::testing
