// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include "bound_window.h"

namespace hpm {

// A small modal window over the program, bound to its screen model. Escape and the title bar's
// close button press the window's own closing button, so the window is only ever closed
// through its logic and the model never thinks it is open when it is not.
class ModalDialog : public QDialog, public BoundWindow {
    Q_OBJECT
  public:
    ModalDialog(WindowModel& model, EventSink& sink, QString closing_button);

    QWidget* widget() override { return this; }
    ModelBinder& binder() override { return *binder_; }
    bool modal() const override { return true; }

    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Binds the model once the window's widgets exist.
    void bind();

    WindowModel& model_;
    EventSink& sink_;
    ModelBinder* binder_ = nullptr;

  private:
    QString closing_button_;
};

}  // namespace hpm
