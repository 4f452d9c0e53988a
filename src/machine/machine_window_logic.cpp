// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/machine_window_logic.h"

#include "machine/answer_phase.h"
#include "machine/dispatcher.h"
#include "machine/setup.h"

namespace hpm {

namespace {

const QString stop_question = QStringLiteral("Wil je echt stoppen met de Hapmolen ?");

// Where the keyboard goes after a button: into the answer box while it is shown, so that the
// digits typed next land there; otherwise, when the focused control went away with the answer
// phase (or was disabled), to the first button of the sum's work.
void place_focus(MachineWindow& w) {
    if (w.answer_box.visible && w.answer_box.enabled) {
        w.focus = w.answer_box.name;
        return;
    }
    const Control* focused = w.find(w.focus);
    if (focused != nullptr && focused->visible && focused->enabled)
        return;
    for (Control* c : {&w.fac_1, &w.fac_10, &w.fac_100, &w.fac_1000, &w.eraf}) {
        if (c->visible && c->enabled) {
            w.focus = c->name;
            return;
        }
    }
}

}  // namespace

void MachineWindowLogic::loaded() {
    load_machine_window(m_);
    // The demo moves the focus itself, along the buttons it presses.
    if (m_.s.demo_mode != 1)
        place_focus(m_.w);
}

void MachineWindowLogic::pressed(Control& c) {
    MachineWindow& w = m_.w;
    if (&c == &w.stop) {
        if (!m_.io.dialogs.ask(stop_question, Answer::nee)) {
            place_focus(w);
            return;
        }
        dispatch_machine_button(m_, MachineButton::stop);
        m_.io.shell.end_program();
        return;
    }
    if (&c == &w.demostop) {
        m_.s.demo_stop_requested = -1;
        w.finish_notice.visible = true;
        w.sum_status_panel.text.clear();
        return;
    }
    // The demo presses the machine's buttons itself; a pupil's click in between would change
    // its bites and turn the demonstration into hints. Only "DEMO Stoppen" is the pupil's.
    if (m_.s.demo_mode == 1)
        return;
    dispatch_machine_button(m_, machine_button_named(c.name));
    place_focus(w);
}

void MachineWindowLogic::menu_chosen(Control& item) {
    MachineWindow& w = m_.w;
    if (&item == &w.einde) {
        if (!m_.io.dialogs.ask(stop_question, Answer::nee))
            return;
        end_session_from_menu(m_);
        m_.io.shell.end_program();
    } else if (&item == &w.helpwerk || &item == &w.helpbuttons) {
        m_.s.help_file = &item == &w.helpwerk ? 2 : 3;
        m_.io.shell.open_window(WindowId::helpfrm);
    } else if (&item == &w.info) {
        m_.io.shell.open_window(WindowId::aboutfrm);
    }
}

}  // namespace hpm
