// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_window.h"

namespace hpm {

// Sets the state the window opens in: the sign-in buttons and the last-name box begin disabled,
// the captions beside the two disabled ribbons are greyed to match, and each menu item carries its
// menu's name.
StartWindow::StartWindow() : WindowModel("aanmeldfrm") {
    vnaamklaarbut.enabled = false;
    anaamtxt.enabled = false;
    anaamklaarbut.enabled = false;
    bestaandbut.enabled = false;
    nieuwbut.enabled = false;
    bestaandlab.grey = true;
    nieuwlab.grey = true;
    einde.group = QStringLiteral("hpm");
    result.group = QStringLiteral("opties");
    instel.group = QStringLiteral("opties");
    subhelp.group = QStringLiteral("help");
    info.group = QStringLiteral("help");
}

}  // namespace hpm
