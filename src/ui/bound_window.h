// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <memory>

#include "model_binder.h"

namespace hpm {

// A Qt window showing one screen model through its binder.
class BoundWindow {
  public:
    virtual ~BoundWindow() = default;
    virtual QWidget* widget() = 0;
    virtual ModelBinder& binder() = 0;
    // Shown modal and centred on the screen (the small windows), or maximized (the two main
    // windows).
    virtual bool modal() const { return false; }
    // Runs after the model has been copied into the widgets.
    virtual void after_refresh() {}
    // The room the window needs on the screen at the size it is drawn now.
    virtual QSize needed_size() {
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
    }
};

// The window for a model: the start window and the machine window have their own layouts;
// any other model gets a plain dialog holding its controls in order.
std::unique_ptr<BoundWindow> make_window(WindowModel& model, EventSink& sink);

}  // namespace hpm
