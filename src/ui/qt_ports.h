// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>

#include "core/ports.h"

namespace hpm {

// The real clock: seconds since the program started, from a monotonic timer, and the date and
// time in the formats of the system's locale.
class QtClock : public Clock {
  public:
    QtClock();
    double seconds() override;
    QString date_time_text() override;
    QString time_text() override;

  private:
    QElapsedTimer timer_;
};

// A locale's long time format with its time-zone part taken out: the program writes local
// times without a zone name ("HH:mm:ss t" becomes "HH:mm:ss").
QString time_format_without_zone(const QString& format);

// Modal message boxes titled "Informatie", centred on the screen, with buttons reading "Ja",
// "Nee" and "OK".
class QtDialogs : public Dialogs {
  public:
    void message(Icon icon, const QString& text) override;
    bool question(const QString& text, Answer preset) override;
    Reply question_or_cancel(const QString& text) override;
};

// The demo's waits: a nested event loop on a timer, so the processor idles and a click on
// "DEMO Stoppen" is handled during the wait.
class QtPacer : public Pacer {
  public:
    // refresh shows the screen models before each wait; stopped tells that the program has
    // ended, after which no wait is worth waiting.
    QtPacer(std::function<void()> refresh, std::function<bool()> stopped)
        : refresh_(std::move(refresh)), stopped_(std::move(stopped)) {}
    void wait_seconds(double seconds) override;

  private:
    std::function<void()> refresh_;
    std::function<bool()> stopped_;
};

}  // namespace hpm
