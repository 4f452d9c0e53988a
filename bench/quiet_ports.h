#pragma once

// Ports that do nothing visible, for the benchmarks: what is measured is the program's own work.

#include <QString>

#include "app/program.h"
#include "core/ports.h"

namespace hpm::bench {

// A clock that moves only when told: by `step` at every reading, and by the pacer's waits.
class QuietClock : public Clock {
  public:
    explicit QuietClock(double step = 0) : step_(step) {}
    double now = 0;
    double seconds() override { return now += step_; }
    QString date_time_text() override { return QStringLiteral("22-12-2026 09:00:00"); }
    QString time_text() override { return QStringLiteral("09:00:00"); }

  private:
    double step_;
};

class QuietDialogs : public Dialogs {
  public:
    explicit QuietDialogs(bool answer = false) : answer_(answer) {}
    int messages = 0;
    void message(Icon, const QString&) override { ++messages; }
    bool question(const QString&, Answer) override { return answer_; }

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

}  // namespace hpm::bench
