// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/dialog_logic.h"

namespace hpm {

class ResultsWindow : public WindowModel {
  public:
    ResultsWindow();

    HPM_CONTROL(Text1, ControlKind::text_box);  // the session log, read-only
    HPM_CONTROL(Label1, ControlKind::label);
    HPM_CONTROL(sluitres, ControlKind::button, QStringLiteral("Sluiten"));
};

// The results window: the signed-in pupil's session log.
class ResultsWindowLogic : public DialogLogic<ResultsWindow> {
  public:
    using DialogLogic::DialogLogic;
    bool opening() override;
    void pressed(Control& c) override;
};

}  // namespace hpm
