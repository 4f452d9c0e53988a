// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

#include "modal_dialog.h"

namespace hpm {

// The about window: the program's name, version and icon, on a window without a title bar.
class AboutWindowView : public ModalDialog {
    Q_OBJECT
  public:
    AboutWindowView(WindowModel& model, EventSink& sink);
};

// The program's icon: the windows' icon and the picture in the about window.
QIcon program_icon();

}  // namespace hpm
