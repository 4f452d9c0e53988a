// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace hpm::begeleider {

class MainWindow;

// The menu "Werkplaats" of the main window, with "Instellingen toepassen op…" for the pupils
// chosen in the class overview.
void add_workshop_menu(MainWindow* window);

}  // namespace hpm::begeleider
