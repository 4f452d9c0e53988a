// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/machine.h"

#include <array>
#include <utility>

namespace hpm {

// Translates between the name of a control, the MachineButton it stands for and the member of
// MachineWindow that holds it. A pressed control's name is looked up here and the result goes to
// the dispatcher; a name that is not found becomes `other`. The second function goes from button
// to control.
MachineButton machine_button_named(const QString& object_name) {
    static const std::array<std::pair<const char*, MachineButton>, 10> buttons{{
        {"fac_1", MachineButton::fac_1},
        {"fac_10", MachineButton::fac_10},
        {"fac_100", MachineButton::fac_100},
        {"fac_1000", MachineButton::fac_1000},
        {"eraf", MachineButton::eraf},
        {"erbij", MachineButton::erbij},
        {"somaf", MachineButton::somaf},
        {"OK", MachineButton::OK},
        {"herstel", MachineButton::herstel},
        {"stop", MachineButton::stop},
    }};
    // The comparison is exact, including case: "ok" would not match "OK" and would end as `other`.
    for (const auto& [name, button] : buttons) {
        if (object_name == QLatin1String(name))
            return button;
    }
    return MachineButton::other;
}

// Returns a pointer to member, so the caller applies it to a window of its own, as in w.*control.
Control MachineWindow::*machine_button_control(MachineButton b) {
    switch (b) {
        case MachineButton::fac_1:
            return &MachineWindow::fac_1;
        case MachineButton::fac_10:
            return &MachineWindow::fac_10;
        case MachineButton::fac_100:
            return &MachineWindow::fac_100;
        case MachineButton::fac_1000:
            return &MachineWindow::fac_1000;
        case MachineButton::eraf:
            return &MachineWindow::eraf;
        case MachineButton::erbij:
            return &MachineWindow::erbij;
        case MachineButton::somaf:
            return &MachineWindow::somaf;
        case MachineButton::OK:
            return &MachineWindow::OK;
        case MachineButton::herstel:
        case MachineButton::stop:
        case MachineButton::other:
            break;
    }
    // Also reached by a value without a case of its own, so the function returns a valid member
    // for any input.
    return &MachineWindow::herstel;
}

}  // namespace hpm
