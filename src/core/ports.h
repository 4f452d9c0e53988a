// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/window_table.h"

namespace hpm {

// What the logic asks of the outside world. The window layer implements these with Qt, the
// scenario runner and the tests with fakes, so every procedure runs without a screen.

enum class Icon { info, warning, error, question };

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds, with fractions, from a monotonic clock: durations never go negative, not even
    // across midnight or when the system time is changed.
    virtual double seconds() = 0;
    // The current date and time as the system writes them: short date, a blank, the time with
    // seconds ("22-12-2026 09:00:00" on a Dutch system). No time-zone name.
    virtual QString date_time_text() = 0;
    // The current time of day with seconds, as the system writes it ("09:00:00").
    virtual QString time_text() = 0;
};

// The button of a question box that Enter chooses.
enum class Answer { ja, nee };

// The answers of a question that can also be called off: "Ja", "Nee" and "Annuleren".
enum class Reply { ja, nee, annuleren };

// Modal message boxes, always titled "Informatie".
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // An OK box with the given icon.
    virtual void message(Icon icon, const QString& text) = 0;
    // A question box with "Ja" and "Nee"; true for "Ja". A question whose "Ja" cannot be undone
    // (stopping, changing the settings) presets "Nee", so that a pupil who presses Enter twice
    // does not end up there by accident.
    bool ask(const QString& text, Answer preset = Answer::ja) { return question(text, preset); }
    // A question box with "Ja", "Nee" and "Annuleren", "Ja" preset; closing the box without
    // choosing is "Annuleren". For work that would be lost: save it, drop it, or stay.
    Reply ask_or_cancel(const QString& text) { return question_or_cancel(text); }

  protected:
    virtual bool question(const QString& text, Answer preset) = 0;
    // A port without a third button answers as its question of two does.
    virtual Reply question_or_cancel(const QString& text) {
        return question(text, Answer::ja) ? Reply::ja : Reply::nee;
    }
};

// The demo's pacing: waits while the window events keep being handled, so a click on
// "DEMO Stoppen" is seen during a wait.
class Pacer {
  public:
    virtual ~Pacer() = default;
    virtual void wait_seconds(double seconds) = 0;
};

// Windows coming and going, and the end of the program. The logic only asks; the program's
// wiring (src/app) runs the windows' load handlers and tells the screen.
class Shell {
  public:
    virtual ~Shell() = default;
    // Shows a window. Its load handler runs when it is not loaded yet (first shown, or
    // closed since); a hidden window comes back as it was.
    virtual void open_window(WindowId id) = 0;
    // Takes a window away and unloads it: the next open_window loads it afresh.
    virtual void close_window(WindowId id) = 0;
    // Takes a window away but keeps it loaded, with all its state.
    virtual void hide_window(WindowId id) = 0;
    // Hands the start button over to the demo player.
    virtual void start_demo() = 0;
    // Every way out of the program ends here. The caller returns at once afterwards; nothing
    // else runs in this program.
    virtual void end_program() = 0;
    // The hourglass pointer while files are read for display or the pupil's files are written.
    virtual void set_busy(bool busy) = 0;
    // Shows the screen models now (the demo, between its waits).
    virtual void refresh() = 0;
};

struct Ports {
    Clock& clock;
    Dialogs& dialogs;
    Pacer& pacer;
    Shell& shell;
};

}  // namespace hpm
