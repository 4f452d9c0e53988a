#pragma once

#include <QDialog>
#include <QIcon>

#include "bound_window.h"

namespace hpm {

// The about window: the program's name, version and icon, on a window without a title bar.
class Aboutfrm : public QDialog, public BoundWindow {
    Q_OBJECT
  public:
    Aboutfrm(WindowModel& model, EventSink& sink);

    QWidget* widget() override { return this; }
    ModelBinder& binder() override { return *binder_; }
    bool modal() const override { return true; }

    // Escape closes it, as "Ok" does.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    EventSink& sink_;
    ModelBinder* binder_ = nullptr;
};

// The program's icon: the windows' icon and the picture in the about window.
QIcon program_icon();

}  // namespace hpm
