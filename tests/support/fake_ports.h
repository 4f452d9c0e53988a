// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fakes of the ports for unit tests: a clock that moves only when told, message boxes that
// record what they show and take queued answers, and a shell that records windows.

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "core/manual_clock.h"
#include "core/ports.h"
#include "core/session.h"

namespace hpm::testing {

using FakeClock = ManualClock;

struct ShownMessage {
    Icon icon;
    QString text;
    bool question;
    Answer preset = Answer::ja;  // for a question: the button Enter would choose
};

class FakeDialogs : public Dialogs {
  public:
    std::vector<ShownMessage> shown;
    std::deque<bool> answers;  // for ask(); an empty queue answers "Nee"

    void message(Icon icon, const QString& text) override { shown.push_back({icon, text, false}); }
    bool question(const QString& text, Answer preset) override {
        shown.push_back({Icon::question, text, true, preset});
        if (answers.empty())
            return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<Reply> replies;  // for ask_or_cancel(); an empty queue answers "Annuleren"
    Reply question_or_cancel(const QString& text) override {
        shown.push_back({Icon::question, text, true, Answer::ja});
        if (replies.empty())
            return Reply::annuleren;
        const Reply r = replies.front();
        replies.pop_front();
        return r;
    }
    QStringList texts() const {
        QStringList t;
        for (const auto& m : shown) t << m.text;
        return t;
    }
};

class FakePacer : public Pacer {
  public:
    explicit FakePacer(FakeClock& clock) : clock_(clock) {}
    double waited = 0;
    void wait_seconds(double s) override {
        waited += s;
        clock_.now += s;
    }

  private:
    FakeClock& clock_;
};

class FakeShell : public Shell {
  public:
    explicit FakeShell(Session& s) : s_(s) {}
    std::vector<WindowId> opened;
    std::vector<WindowId> closed;
    std::vector<WindowId> hidden;
    bool demo_started = false;
    int busy_calls = 0;

    void open_window(WindowId id) override { opened.push_back(id); }
    void close_window(WindowId id) override { closed.push_back(id); }
    void hide_window(WindowId id) override { hidden.push_back(id); }
    void start_demo() override { demo_started = true; }
    void end_program() override { s_.program_ended = true; }
    void set_busy(bool) override { ++busy_calls; }
    void refresh() override {}

  private:
    Session& s_;
};

// All four fakes wired together, for a test that needs Ports.
struct FakeWorld {
    explicit FakeWorld(Session& s) : pacer(clock), shell(s), io{clock, dialogs, pacer, shell} {}
    FakeClock clock;
    FakeDialogs dialogs;
    FakePacer pacer;
    FakeShell shell;
    Ports io;
};

}  // namespace hpm::testing
