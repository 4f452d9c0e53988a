// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

#include "app/program.h"
#include "core/manual_clock.h"
#include "core/ports.h"
#include "core/session.h"
#include "pupil/pupil_lock.h"
#include "script.h"
#include "transcript.h"

namespace hpm::scenario {

class Runner;

// The furthest the fake clock may go. A demo with no end would otherwise wait for ever.
inline constexpr double clock_limit_seconds = 1e7;

// What the transcript shows in place of the temporary program folder's path.
inline const QString folder_placeholder = QStringLiteral("<programmamap>");

using ScenarioClock = ManualClock;

class ScenarioDialogs : public Dialogs {
  public:
    explicit ScenarioDialogs(Runner& r) : r_(r) {}
    void message(Icon icon, const QString& text) override;
    bool question(const QString& text, Answer preset) override;

  private:
    Runner& r_;
};

class ScenarioPacer : public Pacer {
  public:
    explicit ScenarioPacer(Runner& r) : r_(r) {}
    void wait_seconds(double seconds) override;

  private:
    Runner& r_;
};

class ScenarioHost : public Host {
  public:
    explicit ScenarioHost(Runner& r) : r_(r) {}
    void window_opened(WindowModel& w) override;
    void window_closed(WindowModel& w) override;
    void program_ended() override;
    void not_pressed(const Control& c, bool hidden) override;
    void set_busy(bool) override {}
    void refresh() override {}

  private:
    Runner& r_;
};

// Runs one scenario on the whole program, in a temporary program folder of its own, and writes
// the transcript to `out` as it goes. Faults in the scenario throw ScenarioError.
class Runner {
  public:
    // With a folder, the run works there (made when missing, kept afterwards) instead of in a
    // temporary folder, so several runs can build up one class folder.
    explicit Runner(std::FILE* out, const QString& folder = {});
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    void run(const std::vector<Directive>& script);
    // Anything left that the scenario queued but the program never asked for.
    QStringList leftovers() const;

    // For the ports.
    void print(const QString& line);
    QString take_reply(bool question, const QString& text);
    void advance_clock_to(double t);
    // The demo's pause: the clock moves on by `seconds` (nothing for a pause that is not
    // positive).
    void wait(double seconds);
    // Moves the clock forward to `until`, firing the `later` clicks it passes on the way.
    void pass_time(double until);

  private:
    // A click, or a look at a window (`show`), due while the program waits.
    struct LaterClick {
        double time = 0;
        QString control;  // for a click
        int line = 0;
        bool show = false;
        QString window;  // for a show: the window, or empty for the one in front
    };

    void execute(const Directive& d);
    void lay_file(const QString& name, const QByteArray& content, bool append);
    void start_program(const Directive& d, bool directly);
    void set_up_machine_session();
    void apply_setting(const Directive& d);
    void apply_stored(const Directive& d);
    void print_changed_files();
    void require_not_started(const Directive& d);
    void require(bool ok, const Directive& d, const QString& what);
    WindowModel& named_window(const QString& name, int line);
    void show_window(const QString& name, int line);

    std::FILE* out_;
    QTemporaryDir dir_;
    QString folder_;
    Session s_;
    ScenarioClock clock_;
    ScenarioDialogs dialogs_{*this};
    ScenarioPacer pacer_{*this};
    ScenarioHost host_{*this};
    // The world's one process is process 1 of LOKAAL-01: a lock of another process of that
    // computer is one whose process is gone.
    SessionLock pupil_lock_{LockOwner::fixed_for_runner(), [](qint64 pid) { return pid == 1; }};
    std::unique_ptr<Program> program_;

    int line_ = 0;
    bool started_ = false;
    std::deque<QString> replies_;
    std::vector<LaterClick> later_;  // in the order they fire
    Settings machine_settings_;
    QString machine_pupil_key_ = QStringLiteral("testLee");
    QString machine_hele_naam_ = QStringLiteral("test leerling");
    std::vector<const Directive*> stored_;
    int first_machine_only_line_ = 0;
    FolderSnapshot laid_;  // what the scenario put in the folder, as it put it there
    long long waits_ = 0;
    long long boxes_ = 0;
};

}  // namespace hpm::scenario
