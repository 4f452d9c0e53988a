// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAccessibleInterface;

namespace hpm {

// Tells a screen reader short sentences about a window that no focus move would make it read:
// the state of the sum, a verdict on the message line. A screen reader speaks a change of a
// label only while the label has the keyboard, and Qt sends a changed description without its
// text; what it does speak at once, wherever the keyboard is, is a notification that appears.
// So each telling shows a notification whose name is the sentence: one pixel, painting nothing,
// beneath every control, so nothing changes on the screen. Without an assistive technology
// listening nothing is sent at all.
class Announcer {
  public:
    explicit Announcer(QWidget* window);

    // One telling: the sentences are said together, in order.
    void say(const QStringList& sentences);

    // The accessible interface of a notification, for the program's accessibility factory.
    static QAccessibleInterface* interface_for(QObject* object);

  private:
    QPointer<QWidget> window_;
    // A screen reader reads a notification's name when it gets to the event, a moment later:
    // tellings in quick succession (the demo's) each keep a notification of their own until
    // it has surely been read.
    QList<QPointer<QWidget>> notes_;
    int next_ = 0;
};

}  // namespace hpm
