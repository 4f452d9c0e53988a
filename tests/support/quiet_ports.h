// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ports that do nothing visible, for the benchmarks (what is measured is the program's own work)
// and for tests that only need the ports to be there.

#include <QString>

#include "app/program.h"
#include "core/manual_clock.h"
#include "core/ports.h"

namespace hpm::testing {

using QuietClock = ManualClock;

class QuietDialogs : public Dialogs {
  public:
    explicit QuietDialogs(bool answer = false) : answer_(answer) {}
    int messages = 0;
    void message(Icon, const QString&) override { ++messages; }
    bool question(const QString&, Answer) override { return answer_; }
    Reply question_or_cancel(const QString&) override { return answer_ ? Reply::ja : Reply::nee; }

  private:
    bool answer_;
};

class QuietPacer : public Pacer {
  public:
    explicit QuietPacer(QuietClock& clock) : clock_(clock) {}
    void wait_seconds(double seconds) override { clock_.now += seconds; }

  private:
    QuietClock& clock_;
};

class QuietShell : public Shell {
  public:
    void open_window(WindowId) override {}
    void close_window(WindowId) override {}
    void hide_window(WindowId) override {}
    void start_demo() override {}
    void end_program() override {}
    void set_busy(bool) override {}
    void refresh() override {}
};

class QuietHost : public Host {
  public:
    void window_opened(WindowModel&) override {}
    void window_closed(WindowModel&) override {}
    void program_ended() override {}
    void not_pressed(const Control&, bool) override {}
    void set_busy(bool) override {}
    void refresh() override {}
};

}  // namespace hpm::testing
