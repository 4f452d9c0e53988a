// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace hpm::begeleider {

class MainWindow;

// The menu "Werkplaats" of the main window, with "Instellingen toepassen op…" for the pupils
// chosen in the class overview. Closing the window asks first about edits in the workshop.
void add_workshop_menu(MainWindow* window);

// Whether the workshop's edited forms may be left (another folder, the end of the program):
// each is shown and asks "Wijzigingen opslaan?". False to stay.
bool workshop_may_leave(MainWindow* window);

}  // namespace hpm::begeleider
