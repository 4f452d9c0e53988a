// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/machine.h"

#include <array>
#include <utility>

namespace hpm {

// Finds the machine button that belongs to a control's object name by walking a table that is
// built once, on the first call. Names must match exactly, capitals included: "OK" is found, while
// "ok" or any unlisted name gives `other`, which the dispatcher only times.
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
    for (const auto& [name, button] : buttons) {
        if (object_name == QLatin1String(name))
            return button;
    }
    return MachineButton::other;
}

}  // namespace hpm
