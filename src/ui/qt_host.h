// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include "app/program.h"
#include "bound_window.h"
#include "focus_mark.h"
#include "model_binder.h"

namespace hpm {

// The screen side of the program: a Qt window for every screen model the program opens, the
// widgets' events routed to the program, and the models shown again after every event.
class QtHost : public Host, public EventSink {
  public:
    QtHost();
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    void attach(Program& program) { program_ = &program; }

    // Host
    void window_opened(WindowModel& w) override;
    void window_closed(WindowModel& w) override;
    void program_ended() override;
    void not_pressed(const Control&, bool) override {}
    void set_busy(bool busy) override;
    void refresh() override;

    // EventSink
    void press(WindowModel& model, const QString& control) override;
    void type(WindowModel& model, const QString& control, const QString& text) override;
    void focus(WindowModel& model, const QString& control) override;
    void menu_opening(WindowModel& model, const QString& menu) override;
    void choose_menu(WindowModel& model, const QString& item) override;
    void scroll(WindowModel& model, const QString& control, int position) override;

    // The Qt window of a model, once it has been opened (nullptr before).
    QWidget* window_widget(const QString& window_name) const;

  private:
    struct Entry {
        WindowModel* model;
        std::unique_ptr<BoundWindow> window;
    };
    // Events only reach the program from the window in front, and not after the end.
    bool accepts(const WindowModel& model) const;
    BoundWindow* find(const WindowModel& model) const;

    Program* program_ = nullptr;
    std::vector<Entry> windows_;
    std::vector<WindowModel*> shown_;
    bool busy_ = false;
    // Last, so that it lets go of the windows before they go.
    FocusMark focus_mark_;
};

}  // namespace hpm
