// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace hpm {

// A clearly visible frame around whatever control has the keyboard focus, in every window of
// the program: the style's own focus marks are a dotted line or a faint glow, which a pupil at
// the keyboard does not find. The frame is drawn over the window, around the control, and lets
// every click through.
class FocusMark : public QObject {
    Q_OBJECT
  public:
    FocusMark();
    ~FocusMark() override;
    FocusMark(const FocusMark&) = delete;
    FocusMark& operator=(const FocusMark&) = delete;

    // Two pixels wide (scaled with the screen like everything else), and dark blue: high
    // contrast on the white windows and the grey panels, and another colour than the demo's
    // red highlights.
    static constexpr int width = 2;
    static QColor colour();

    // The frame now shown, or nullptr when no control has the focus.
    QWidget* frame() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void focus_changed(QWidget* now);
    void follow();

    QPointer<QWidget> target_;
    QPointer<QWidget> frame_;
};

}  // namespace hpm
