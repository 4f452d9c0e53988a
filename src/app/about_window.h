// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/dialog_logic.h"

namespace hpm {

class AboutWindow : public WindowModel {
  public:
    AboutWindow();

    HPM_CONTROL(aboutpanel, ControlKind::panel);
    HPM_CONTROL(aboutok, ControlKind::button, QStringLiteral("Ok"));
};

// Only a press on aboutok does anything here: it closes the window through the shell, which makes
// the next opening run opening() afresh.
class AboutWindowLogic : public DialogLogic<AboutWindow> {
  public:
    using DialogLogic::DialogLogic;
    bool opening() override;
    void pressed(Control& c) override;
};

}  // namespace hpm
