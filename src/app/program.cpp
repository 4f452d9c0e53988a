// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include <algorithm>
#include <array>

#include "app/about_window.h"
#include "app/help_window.h"
#include "app/results_window.h"
#include "app/settings_window.h"
#include "demo/demo_player.h"
#include "machine/machine_window.h"
#include "machine/machine_window_logic.h"
#include "pupil/pupil_lock.h"
#include "pupil/session_control.h"
#include "pupil/start_window.h"

namespace hpm {

// Holds the model and the logic of every window. Members are built in the order of declaration and
// destroyed in reverse, so with the models declared first, each logic object refers to a model
// that exists for its whole life.
struct Program::Windows {
    Windows(Session& s, Ports& io)
        : start(s, start_model, io),
          machine(s, machine_model, io),
          settings(s, settings_model, io),
          results(s, results_model, io),
          help(s, help_model, io),
          about(s, about_model, io) {}

    // In the order of WindowId.
    Window& operator[](WindowId id) {
        // The id serves as the index, so a new WindowId needs its entry at the same place here. An
        // entry too few would still compile and leave a null pointer at the end.
        const std::array<Window*, window_table.size()> by_id{&start,   &machine, &settings,
                                                             &results, &help,    &about};
        return *by_id[static_cast<size_t>(id)];
    }

    StartWindow start_model;
    MachineWindow machine_model;
    SettingsWindow settings_model;
    ResultsWindow results_model;
    HelpWindow help_model;
    AboutWindow about_model;
    StartWindowLogic start;
    MachineWindowLogic machine;
    SettingsWindowLogic settings;
    ResultsWindowLogic results;
    HelpWindowLogic help;
    AboutWindowLogic about;
};

// io_ gets pacer_ and not the pacer passed in, so that waits made through the ports go through
// ModalPacer. The windows are made last because their logic is given io_.
Program::Program(Session& s, Clock& clock, Dialogs& dialogs, Pacer& pacer, Host& host)
    : s_(s),
      pacer_(*this, pacer),
      io_{clock, dialogs, pacer_, *this},
      host_(host),
      windows_(std::make_unique<Windows>(s, io_)) {}

// Defined here, where Windows is a complete type, since the unique_ptr needs that to delete it.
Program::~Program() = default;

bool Program::modal_open() const {
    for (WindowId id : open_) {
        if (window_info(id).modal)
            return true;
    }
    return false;
}

// Waits the time asked for, then goes on waiting while a modal window is open. The test of ended()
// is needed because end_program does not itself take windows out of open_, so a modal window left
// open could hold the loop for good.
void Program::ModalPacer::wait_seconds(double seconds) {
    pacer_.wait_seconds(seconds);
    // Short steps, so the demo goes on soon after the window is closed.
    while (program_.modal_open() && !program_.ended()) pacer_.wait_seconds(0.1);
}

void Program::launch() {
    open_window(WindowId::aanmeldfrm);
}

void Program::start_machine_directly() {
    set_level_and_marks(s_);
    start_real_work(s_, io_);
}

Window& Program::window(WindowId id) {
    return (*windows_)[id];
}

WindowModel& Program::model(WindowId id) {
    return window(id).model();
}

bool Program::is_open(WindowId id) const {
    for (WindowId open : open_) {
        if (open == id)
            return true;
    }
    return false;
}

WindowModel* Program::front() const {
    if (open_.empty())
        return nullptr;
    return &const_cast<Program*>(this)->model(open_.back());
}

bool Program::is_loaded(WindowId id) const {
    return std::find(loaded_.begin(), loaded_.end(), id) != loaded_.end();
}

// opening() can refuse the window, and nothing has been recorded by then. A window that was only
// hidden is still in loaded_, so it comes back without opening() and loaded(); after close_window
// both run again.
void Program::open_window(WindowId id) {
    if (s_.program_ended || is_open(id))
        return;
    const bool first = !is_loaded(id);
    if (first && !window(id).opening())
        return;
    if (first)
        loaded_.push_back(id);
    // Listed before the host and loaded() are called, so that code run from there already finds
    // this window open and in front.
    open_.push_back(id);
    host_.window_opened(model(id));
    if (first)
        window(id).loaded();
}

// Does nothing for a window that is not open, so the host hears of a closing only when there was
// one.
void Program::take_away(WindowId id) {
    auto it = std::find(open_.begin(), open_.end(), id);
    if (it == open_.end())
        return;
    open_.erase(it);
    host_.window_closed(model(id));
}

// The window leaves loaded_ even if it was hidden at the time, when take_away has nothing to do.
void Program::close_window(WindowId id) {
    take_away(id);
    loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), id), loaded_.end());
}

void Program::hide_window(WindowId id) {
    take_away(id);
}

void Program::start_demo() {
    play_demo(windows_->machine.machine(), windows_->start);
}

void Program::end_program() {
    if (s_.program_ended)
        return;
    // Set before the rest, so that a call coming back in from the host returns at once.
    s_.program_ended = true;
    // Every way out ends here, so the pupil can sign in elsewhere at once.
    release_pupil_lock(s_);
    host_.program_ended();
}

void Program::set_busy(bool busy) {
    host_.set_busy(busy);
}
void Program::refresh() {
    host_.refresh();
}

// A null result has two meanings, told apart by exists: false when the program has ended, no
// window is open or the control is not there; true when it is there but hidden or disabled, which
// the host has then been told.
Control* Program::usable(const QString& control, bool* exists) {
    *exists = false;
    if (s_.program_ended || open_.empty())
        return nullptr;
    Control* c = front()->find(control);
    if (c == nullptr)
        return nullptr;
    *exists = true;
    if (!c->visible || !c->enabled) {
        host_.not_pressed(*c, !c->visible);
        return nullptr;
    }
    return c;
}

bool Program::press(const QString& control) {
    bool exists = false;
    Control* c = usable(control, &exists);
    if (c == nullptr)
        return exists;
    if (c->kind == ControlKind::menu_item)
        return false;
    Window& w = window(open_.back());
    WindowModel& m = w.model();
    // The focus moves before the press is handled, so focused() runs ahead of pressed(), and only
    // when the focus really changes.
    if (m.focus != c->name) {
        m.focus = c->name;
        w.focused(*c);
    }
    switch (c->kind) {
        case ControlKind::ribbon:
        case ControlKind::check_box:
            c->down = !c->down;
            break;
        case ControlKind::option:
            // The whole group goes up before this option goes down, so exactly one is down
            // afterwards, and pressing the one already down leaves it down.
            for (Control* other : m.controls()) {
                if (other->kind == ControlKind::option && other->group == c->group) {
                    other->down = false;
                }
            }
            c->down = true;
            break;
        default:
            break;
    }
    w.pressed(*c);
    return true;
}

bool Program::type(const QString& control, const QString& text) {
    bool exists = false;
    Control* c = usable(control, &exists);
    if (c == nullptr)
        return exists;
    Window& w = window(open_.back());
    WindowModel& m = w.model();
    if (m.focus != c->name) {
        m.focus = c->name;
        w.focused(*c);
    }
    // Another kind of control takes the focus but drops the text, and still counts as found.
    if (c->kind != ControlKind::text_box)
        return true;
    c->text = filter_typed_text(*c, text);
    w.typed(*c);
    return true;
}

bool Program::focus(const QString& control) {
    bool exists = false;
    Control* c = usable(control, &exists);
    if (c == nullptr)
        return exists;
    Window& w = window(open_.back());
    if (w.model().focus != c->name) {
        w.model().focus = c->name;
        w.focused(*c);
    }
    return true;
}

bool Program::choose_menu(const QString& item) {
    if (s_.program_ended || open_.empty())
        return false;
    Window& w = window(open_.back());
    Control* c = w.model().find(item);
    if (c == nullptr || c->kind != ControlKind::menu_item)
        return false;
    // Comes before the test below, so that the handler can still show, hide, enable or disable the
    // items of the menu being opened.
    w.menu_opened(c->group);
    if (!c->visible || !c->enabled) {
        host_.not_pressed(*c, !c->visible);
        return true;
    }
    w.menu_chosen(*c);
    return true;
}

bool Program::scroll(const QString& control, int position) {
    bool exists = false;
    Control* c = usable(control, &exists);
    if (c == nullptr)
        return exists;
    if (c->kind != ControlKind::scroll_bar)
        return false;
    // With a range of 0 to 10, position 14 becomes 10. scrolled() is called even when the value
    // stays the same.
    c->value = std::clamp(position, c->minimum, c->maximum);
    window(open_.back()).scrolled(*c);
    return true;
}

}  // namespace hpm
