// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include "core/ports.h"
#include "core/session.h"
#include "core/window.h"

namespace hpm {

class StartWindow;
class MachineWindow;
class MachineWindowLogic;
class StartWindowLogic;

// What the program's wiring asks of the screen: the Qt windows, or the scenario runner's
// transcript.
class Host {
  public:
    virtual ~Host() = default;
    virtual void window_opened(WindowModel& w) = 0;
    virtual void window_closed(WindowModel& w) = 0;
    virtual void program_ended() = 0;
    // A click on a control a pupil could not click; it changes nothing.
    virtual void not_pressed(const Control& c, bool hidden) = 0;
    virtual void set_busy(bool busy) = 0;
    virtual void refresh() = 0;
};

// The whole program without a screen: the windows' logic and models, which window is open and
// in front, and the routing of every click, key and menu choice to its handler. The Qt windows,
// the demo and the scenario runner all drive the program through here.
class Program : public Shell {
  public:
    Program(Session& s, Clock& clock, Dialogs& dialogs, Pacer& pacer, Host& host);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the program: the start window opens and its load handler runs.
    void launch();

    // Events on the window in front. Each returns false when the control (or menu item) does
    // not exist there; a control that exists but cannot be used is reported to the host as not
    // pressed, and true is returned.
    bool press(const QString& control);
    bool type(const QString& control, const QString& text);
    bool focus(const QString& control);
    bool choose_menu(const QString& item);
    bool scroll(const QString& control, int position);

    // Starts work without the start window, as the start button does for real work.
    void start_machine_directly();

    bool ended() const { return s_.program_ended; }
    WindowModel* front() const;
    WindowModel& model(WindowId id);
    Window& window(WindowId id);
    bool is_open(WindowId id) const;
    Ports& ports() { return io_; }
    Session& session() { return s_; }

    // Shell
    void open_window(WindowId id) override;
    void close_window(WindowId id) override;
    void hide_window(WindowId id) override;
    void start_demo() override;
    void end_program() override;
    void set_busy(bool busy) override;
    void refresh() override;

  private:
    struct Windows;

    // The demo's waits, held while a modal window (help, about) is open over the machine
    // window: the demo goes on only once it is closed, as the pupil's own work would.
    class ModalPacer : public Pacer {
      public:
        ModalPacer(Program& program, Pacer& pacer) : program_(program), pacer_(pacer) {}
        void wait_seconds(double seconds) override;

      private:
        Program& program_;
        Pacer& pacer_;
    };

    bool modal_open() const;
    Control* usable(const QString& control, bool* exists);
    bool is_loaded(WindowId id) const;
    void take_away(WindowId id);

    Session& s_;
    ModalPacer pacer_;
    Ports io_;
    Host& host_;
    std::unique_ptr<Windows> windows_;
    std::vector<WindowId> open_;    // the last one is in front
    std::vector<WindowId> loaded_;  // shown at least once and not closed since
};

}  // namespace hpm
