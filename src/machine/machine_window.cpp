// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine_window.h"

namespace hpm {

// Puts the window in its starting state: layout positions set, the answer controls, demo button,
// finish notice and highlights hidden, and the menu items assigned to their groups.
MachineWindow::MachineWindow() : WindowModel(WindowId::hpm1) {
    heading_strip.value = 2565;
    worksheet_panel.value = 200;
    control_panel.value = 4845;
    worksheet_panel.shows_position = true;
    control_panel.shows_position = true;
    // The answer box and OK stay hidden until the sum is finished, when finish_sum shows both and
    // enables OK.
    answer_box.visible = false;
    OK.visible = false;
    OK.enabled = false;
    demostop.visible = false;
    finish_notice.visible = false;
    for (Control* s : {&fac_1_highlight, &fac_10_highlight, &fac_100_highlight, &fac_1000_highlight,
                       &eraf_highlight, &somaf_highlight, &ok_highlight}) {
        s->visible = false;
    }
    einde.group = QStringLiteral("hpm");
    for (Control* m : {&helpwerk, &helpbuttons, &info}) m->group = QStringLiteral("help");
}

}  // namespace hpm
