// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine_window.h"

namespace hpm {

// Puts the machine window in its starting state: the layout panels get their positions, the menu
// items their groups, and the answer box, OK button and demo controls start hidden. finish_sum
// later shows the box and enables OK.
MachineWindow::MachineWindow() : WindowModel(WindowId::hpm1) {
    Picture1.value = 2565;
    Panel3D6.value = 200;
    Panel3D2.value = 4845;
    Panel3D6.shows_position = true;
    Panel3D2.shows_position = true;
    Text1.visible = false;
    OK.visible = false;
    OK.enabled = false;
    demostop.visible = false;
    Panel3D10.visible = false;
    for (Control* s : {&Shape2, &Shape3, &Shape4, &Shape5, &Shape6, &Shape7, &Shape8}) {
        s->visible = false;
    }
    einde.group = QStringLiteral("hpm");
    for (Control* m : {&helpwerk, &helpbuttons, &info}) m->group = QStringLiteral("help");
}

}  // namespace hpm
