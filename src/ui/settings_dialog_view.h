// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modal_dialog.h"

class QLineEdit;

namespace hpm {

// The settings dialog: ten of the pupil's settings as check boxes, options, two number boxes
// and the demo's speed bar.
class SettingsDialogView : public ModalDialog {
    Q_OBJECT
  public:
    SettingsDialogView(WindowModel& model, EventSink& sink);

    void after_refresh() override;

  private:
    QLineEdit* boxes_[2] = {};
};

}  // namespace hpm
