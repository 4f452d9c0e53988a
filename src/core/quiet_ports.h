// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ports that show nothing, for the trainer's rules run where nobody watches: the supervisor's
// program checking a problem set or replaying a sum, the scenario runner, the tests and the
// benchmarks (where what is measured is the program's own work).

#include <QString>

#include "core/manual_clock.h"
#include "core/ports.h"

namespace hpm {

using QuietClock = ManualClock;

// Every message is dropped (and counted); every question gets the one answer it was made with.
// The default "Nee" drops what would be lost: nobody is there to save it.
class QuietDialogs : public Dialogs {
  public:
    explicit QuietDialogs(bool answer = false) : answer_(answer) {}
    int messages = 0;
    void message(Icon, const QString&) override { ++messages; }

  protected:
    bool question(const QString&, Answer) override { return answer_; }
    Reply question_or_cancel(const QString&) override { return answer_ ? Reply::ja : Reply::nee; }

  private:
    bool answer_;
};

// Waits take no time; given a clock, they move it on as the wait would have.
class QuietPacer : public Pacer {
  public:
    QuietPacer() = default;
    explicit QuietPacer(QuietClock& clock) : clock_(&clock) {}
    void wait_seconds(double seconds) override {
        if (clock_ != nullptr)
            clock_->now += seconds;
    }

  private:
    QuietClock* clock_ = nullptr;
};

// No windows to show; the end of the program is only noted.
class QuietShell : public Shell {
  public:
    bool ended = false;
    void open_window(WindowId) override {}
    void close_window(WindowId) override {}
    void hide_window(WindowId) override {}
    void start_demo() override {}
    void end_program() override { ended = true; }
    void set_busy(bool) override {}
    void refresh() override {}
};

}  // namespace hpm
