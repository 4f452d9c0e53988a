#pragma once

#include <QDialog>

#include "bound_window.h"

class QPlainTextEdit;

namespace hpm {

// The help window: one of the supervisor's three help texts, to read and scroll through.
class Helpfrm : public QDialog, public BoundWindow {
    Q_OBJECT
  public:
    Helpfrm(WindowModel& model, EventSink& sink);

    QWidget* widget() override { return this; }
    ModelBinder& binder() override { return *binder_; }
    bool modal() const override { return true; }
    void after_refresh() override;

    // Escape and the title bar's close button close it, as "Sluiten" does.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    EventSink& sink_;
    ModelBinder* binder_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace hpm
