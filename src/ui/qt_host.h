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

    // The size the pupil asked for, in percent of the design (Ctrl+plus, Ctrl+minus, Ctrl+0),
    // and the size the windows are drawn at: the same, or the largest that fits the screen.
    int zoom_wanted() const { return zoom_wanted_; }
    int zoom_shown() const { return zoom_shown_; }
    // Asks for a size: remembered on this computer, and the windows drawn anew.
    void set_zoom(int percent);

  private:
    struct Entry {
        WindowModel* model;
        std::unique_ptr<BoundWindow> window;
    };
    // Events only reach the program from the window in front, and not after the end.
    bool accepts(const WindowModel& model) const;
    BoundWindow* find(const WindowModel& model) const;
    std::unique_ptr<BoundWindow> build(WindowModel& model);
    void show(BoundWindow& window);
    void add_zoom_keys(QWidget* window);
    // The largest size up to `wanted` at which every shown window fits its screen.
    int fitting(int wanted);
    void draw_at(int percent);

    Program* program_ = nullptr;
    std::vector<Entry> windows_;
    std::vector<WindowModel*> shown_;
    bool busy_ = false;
    int zoom_wanted_ = 100;
    int zoom_shown_ = 100;
    // Windows replaced by ones of another size, hidden: one of them may be inside a click that
    // is still running (the demo waits inside the start button's), so none goes away before the
    // program is back in its outermost event loop.
    std::vector<std::unique_ptr<BoundWindow>> replaced_;
    // The context of the host's queued calls: they are dropped when the host goes.
    QObject alive_;
    // Last, so that it lets go of the windows before they go.
    FocusMark focus_mark_;
};

}  // namespace hpm
