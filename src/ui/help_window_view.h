// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modal_dialog.h"

class QPlainTextEdit;

namespace hpm {

// The help window: one of the supervisor's three help texts, to read and scroll through.
class HelpWindowView : public ModalDialog {
    Q_OBJECT
  public:
    HelpWindowView(WindowModel& model, EventSink& sink);

    void after_refresh() override;

  private:
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace hpm
