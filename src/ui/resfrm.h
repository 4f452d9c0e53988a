#pragma once

#include <QDialog>
#include <vector>

#include "bound_window.h"

class QLabel;
class QPlainTextEdit;

namespace hpm {

// The results window: the signed-in pupil's session log, to read and scroll through.
class Resfrm : public QDialog, public BoundWindow {
    Q_OBJECT
  public:
    Resfrm(WindowModel& model, EventSink& sink);

    QWidget* widget() override { return this; }
    ModelBinder& binder() override { return *binder_; }
    bool modal() const override { return true; }
    void after_refresh() override;

    // Escape and the title bar's close button close it, as "Sluiten" does.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void show_log(const QString& text);
    void count_lines();

    EventSink& sink_;
    ModelBinder* binder_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QLabel* name_ = nullptr;
    QString shown_;                 // the model's text now in the box
    std::vector<int> block_lines_;  // how many log lines each block of the box holds
};

// A viewer's text box: read-only, but the cursor moves and selects with the mouse and with the
// arrow keys. Shared by the results and the help window.
void keep_viewer_browsable(QPlainTextEdit* text);

// A label's caption with its CR LF line breaks as the line breaks a QLabel draws.
QString label_lines(const QString& caption);

}  // namespace hpm
