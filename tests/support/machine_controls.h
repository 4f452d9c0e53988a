// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The control of the machine window that a machine button stands for, for tests that press
// buttons as the window would let them through. Buttons without a control of their own fall
// back to "herstel".

#include "machine/machine.h"

namespace hpm::testing {

inline Control& machine_control(MachineWindow& w, MachineButton b) {
    switch (b) {
        case MachineButton::fac_1:
            return w.fac_1;
        case MachineButton::fac_10:
            return w.fac_10;
        case MachineButton::fac_100:
            return w.fac_100;
        case MachineButton::fac_1000:
            return w.fac_1000;
        case MachineButton::eraf:
            return w.eraf;
        case MachineButton::erbij:
            return w.erbij;
        case MachineButton::somaf:
            return w.somaf;
        case MachineButton::OK:
            return w.OK;
        default:
            return w.herstel;
    }
}

}  // namespace hpm::testing
