#pragma once

#include <QDialog>

#include "bound_window.h"

class QLineEdit;

namespace hpm {

// The settings dialog: ten of the pupil's settings as check boxes, options, two number boxes
// and the demo's speed bar.
class Instfrm : public QDialog, public BoundWindow {
    Q_OBJECT
  public:
    Instfrm(WindowModel& model, EventSink& sink);

    QWidget* widget() override { return this; }
    ModelBinder& binder() override { return *binder_; }
    bool modal() const override { return true; }
    void after_refresh() override;

    // Escape and the title bar's close button cancel, as "Annuleren" does.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    EventSink& sink_;
    ModelBinder* binder_ = nullptr;
    QLineEdit* boxes_[2] = {};
};

}  // namespace hpm
