// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/dialog_logic.h"

namespace hpm {

class HelpWindow : public WindowModel {
  public:
    HelpWindow();

    HPM_CONTROL(Text1, ControlKind::text_box);  // the help text, read-only
    HPM_CONTROL(sluithelp, ControlKind::button, QStringLiteral("Sluiten"));
};

// The help window: one of the three help texts (Session::help_file).
class HelpWindowLogic : public DialogLogic<HelpWindow> {
  public:
    using DialogLogic::DialogLogic;
    bool opening() override;
    void pressed(Control& c) override;
};

}  // namespace hpm
