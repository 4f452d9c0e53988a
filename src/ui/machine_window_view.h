// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include "bound_window.h"

class QListWidget;

namespace hpm {

class MachineWindow;

// The machine window: the worksheet panel and the control panel, their sides swapped by the
// pupil's setting. It is left only through its own buttons and menu.
class Hpm1 : public QMainWindow, public BoundWindow {
    Q_OBJECT
  public:
    Hpm1(MachineWindow& model, EventSink& sink);

    QWidget* widget() override { return this; }
    ModelBinder& binder() override { return *binder_; }
    void after_refresh() override;

    // How many lines of List1 fit in its height, in the window's font.
    int lines_in_view() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place_panels();
    void report_lines_in_view();

    MachineWindow& model_;
    ModelBinder* binder_ = nullptr;
    QWidget* worksheet_ = nullptr;
    QWidget* controls_ = nullptr;
    QListWidget* list_ = nullptr;
    QWidget* rule_ = nullptr;
};

}  // namespace hpm
