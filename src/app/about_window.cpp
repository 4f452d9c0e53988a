// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_window.h"

#include "core/paths.h"

namespace hpm {

AboutWindow::AboutWindow() : WindowModel(WindowId::aboutfrm) {}

// Runs before the window is shown, so the panel already has its text; returning true lets
// Program::open_window carry on.
bool AboutWindowLogic::opening() {
    w_.aboutpanel.text = QStringLiteral("Hapmolen ") + program_version();
    return true;
}

void AboutWindowLogic::pressed(Control& c) {
    if (&c == &w_.aboutok)
        io_.shell.close_window(WindowId::aboutfrm);
}

}  // namespace hpm
