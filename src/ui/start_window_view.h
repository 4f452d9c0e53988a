// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include "bound_window.h"

namespace hpm {

// The start window: sign-in, the demo ribbon, the start and stop buttons and the menus.
class StartWindowView : public QMainWindow, public BoundWindow {
    Q_OBJECT
  public:
    StartWindowView(WindowModel& model, EventSink& sink);

    QWidget* widget() override { return this; }
    ModelBinder& binder() override { return *binder_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    EventSink& sink_;
    ModelBinder* binder_ = nullptr;
};

}  // namespace hpm
