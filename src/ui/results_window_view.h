// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modal_dialog.h"

class QLabel;
class QPlainTextEdit;

namespace hpm {

class LogView;

// The results window: the signed-in pupil's session log, to read and scroll through.
class ResultsWindowView : public ModalDialog {
    Q_OBJECT
  public:
    ResultsWindowView(WindowModel& model, EventSink& sink);

    void after_refresh() override;

    void showEvent(QShowEvent* event) override;

  private:
    QPlainTextEdit* text_ = nullptr;
    LogView* log_ = nullptr;  // fills text_ with the log, a stretch at a time
    QLabel* name_ = nullptr;
};

// A viewer's text box: read-only, but the cursor moves and selects with the mouse and with the
// arrow keys. Shared by the results and the help window.
void keep_viewer_browsable(QPlainTextEdit* text);

// A label's caption with its CR LF line breaks as the line breaks a QLabel draws.
QString label_lines(const QString& caption);

}  // namespace hpm
