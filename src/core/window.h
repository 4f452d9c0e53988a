// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screen_model.h"

namespace hpm {

// The event handlers of one window, working on its screen model. The program's wiring
// (src/app/program.h) calls them for the Qt windows, the demo and the scenario runner alike,
// after it has checked that the control can be used (visible and enabled) and has given it the
// focus where a click would.
class Window {
  public:
    virtual ~Window() = default;
    virtual WindowModel& model() = 0;

    // Runs before the window is shown; false keeps it closed (a help file that is missing).
    virtual bool opening() { return true; }
    // The window is shown: its load handler.
    virtual void loaded() {}
    // A button, ribbon button, check box or option button was clicked. A ribbon button or check
    // box has already changed its state, an option button is already selected.
    virtual void pressed(Control&) {}
    // A control got the focus.
    virtual void focused(Control&) {}
    // Keys were typed into a text box; its text is already the new text.
    virtual void typed(Control&) {}
    // A menu is about to open (its items' enabled state may be computed now).
    virtual void menu_opened(const QString& /*menu*/) {}
    // A menu item was chosen.
    virtual void menu_chosen(Control&) {}
    // A scroll bar was moved; its value is already the new position.
    virtual void scrolled(Control&) {}
};

}  // namespace hpm
