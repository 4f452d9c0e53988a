#pragma once

#include <QDialog>

#include "bound_window.h"

namespace hpm {

// A modal window for a model that has no layout of its own yet: its controls one under the
// other, in the model's order, so every button of it can be used.
class GenericWindow : public QDialog, public BoundWindow {
    Q_OBJECT
  public:
    GenericWindow(WindowModel& model, EventSink& sink);

    QWidget* widget() override { return this; }
    ModelBinder& binder() override { return *binder_; }
    bool modal() const override { return true; }

    // The window is closed through its own buttons; Escape and the title bar's close button
    // would leave the model believing it is still open.
    void reject() override {}

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    ModelBinder* binder_ = nullptr;
};

}  // namespace hpm
