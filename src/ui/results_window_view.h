// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "modal_dialog.h"

class QLabel;
class QPlainTextEdit;

namespace hpm {

// The results window: the signed-in pupil's session log, to read and scroll through.
class Resfrm : public ModalDialog {
    Q_OBJECT
  public:
    Resfrm(WindowModel& model, EventSink& sink);

    void after_refresh() override;

    void showEvent(QShowEvent* event) override;

  private:
    void show_log(const QString& text);
    void count_lines();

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
