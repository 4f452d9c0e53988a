// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_host.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QThread>
#include <algorithm>

#include "about_window_view.h"
#include "accessibility.h"
#include "help_window_view.h"
#include "machine/machine_window.h"
#include "machine_window_view.h"
#include "results_window_view.h"
#include "settings_dialog_view.h"
#include "start_window_view.h"
#include "twips.h"
#include "zoom.h"

namespace hpm {

std::unique_ptr<BoundWindow> make_window(WindowModel& model, EventSink& sink) {
    if (auto* machine = dynamic_cast<MachineWindow*>(&model))
        return std::make_unique<MachineWindowView>(*machine, sink);
    const WindowInfo* info = find_window(model.name);
    if (info == nullptr)
        return nullptr;
    switch (info->id) {
        case WindowId::aanmeldfrm:
            return std::make_unique<StartWindowView>(model, sink);
        case WindowId::instfrm:
            return std::make_unique<SettingsDialogView>(model, sink);
        case WindowId::resfrm:
            return std::make_unique<ResultsWindowView>(model, sink);
        case WindowId::helpfrm:
            return std::make_unique<HelpWindowView>(model, sink);
        case WindowId::aboutfrm:
            return std::make_unique<AboutWindowView>(model, sink);
        case WindowId::hpm1:
            break;  // above, by its model's own type
    }
    return nullptr;
}

QtHost::QtHost() {
    QGuiApplication::setWindowIcon(program_icon());
    install_accessibility();
    zoom_wanted_ = stored_zoom();
    zoom_shown_ = zoom_wanted_;
    ui_scale() = zoom_shown_ / 100.0;
}

QtHost::~QtHost() {
    if (busy_)
        QGuiApplication::restoreOverrideCursor();
}

BoundWindow* QtHost::find(const WindowModel& model) const {
    for (const Entry& e : windows_) {
        if (e.model == &model)
            return e.window.get();
    }
    return nullptr;
}

QWidget* QtHost::window_widget(const QString& window_name) const {
    for (const Entry& e : windows_) {
        if (e.model->name == window_name)
            return e.window->widget();
    }
    return nullptr;
}

std::unique_ptr<BoundWindow> QtHost::build(WindowModel& model) {
    std::unique_ptr<BoundWindow> made = make_window(model, *this);
    if (made == nullptr)
        return nullptr;
    if (auto* machine = dynamic_cast<MachineWindowView*>(made.get());
        machine != nullptr && program_ != nullptr)
        machine->speak_for(program_->session());
    add_zoom_keys(made->widget());
    return made;
}

void QtHost::add_zoom_keys(QWidget* window) {
    // Ctrl+plus is Ctrl+= on most keyboards, or Ctrl+Shift+=; the keypad has its own plus and
    // minus. Each window has the keys while it is the active one; a message box has none.
    const auto bind = [this, window](const QList<QKeySequence>& keys, int (*next)(int)) {
        // One shortcut for all the keys of a size: two shortcuts for the same key would leave
        // it to neither.
        auto* shortcut = new QShortcut(window);
        QList<QKeySequence> distinct;
        for (const QKeySequence& k : keys) {
            if (!k.isEmpty() && !distinct.contains(k))
                distinct << k;
        }
        shortcut->setKeys(distinct);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, [this, next] {
            // After the key's own handling: the window that has it is replaced.
            QMetaObject::invokeMethod(
                &alive_, [this, next] { set_zoom(next(zoom_shown_)); }, Qt::QueuedConnection);
        });
    };
    const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
    bind({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal),
          QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(keypad | Qt::Key_Plus)},
         [](int p) { return zoom_in(p); });
    bind({QKeySequence(QKeySequence::ZoomOut), QKeySequence(Qt::CTRL | Qt::Key_Minus),
          QKeySequence(keypad | Qt::Key_Minus)},
         [](int p) { return zoom_out(p); });
    bind({QKeySequence(Qt::CTRL | Qt::Key_0), QKeySequence(keypad | Qt::Key_0)},
         [](int) { return zoom_smallest; });
}

void QtHost::show(BoundWindow& window) {
    QWidget* widget = window.widget();
    if (window.modal()) {
        widget->setWindowModality(Qt::ApplicationModal);
        widget->adjustSize();
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            widget->move(screen->availableGeometry().center() - widget->rect().center());
        }
        widget->show();
    } else {
        // Maximized by the window manager where there is one; the screen's free area where
        // there is none (a kiosk session, a test display).
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            widget->setGeometry(screen->availableGeometry());
        }
        widget->showMaximized();
    }
    widget->raise();
    widget->activateWindow();
}

void QtHost::window_opened(WindowModel& w) {
    BoundWindow* window = find(w);
    if (window == nullptr) {
        std::unique_ptr<BoundWindow> made = build(w);
        if (made == nullptr)
            return;
        window = made.get();
        windows_.push_back({&w, std::move(made)});
    }
    if (std::find(shown_.begin(), shown_.end(), &w) == shown_.end())
        shown_.push_back(&w);
    window->binder().copy_to_widgets();
    window->after_refresh();
    show(*window);
    // A window that does not fit the screen at the size asked for makes every window smaller.
    if (const int fits = fitting(zoom_wanted_); fits != zoom_shown_)
        draw_at(fits);
}

void QtHost::set_zoom(int percent) {
    zoom_wanted_ = clamp_zoom(percent);
    store_zoom(zoom_wanted_);
    draw_at(fitting(zoom_wanted_));
}

int QtHost::fitting(int wanted) {
    int fits = clamp_zoom(wanted);
    for (WindowModel* m : shown_) {
        BoundWindow* window = find(*m);
        if (window == nullptr)
            continue;
        QScreen* screen = window->widget()->screen();
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            continue;
        fits = std::min(fits, fitting_zoom(wanted, zoom_shown_, window->needed_size(),
                                           screen->availableGeometry().size()));
    }
    return fits;
}

void QtHost::draw_at(int percent) {
    if (percent == zoom_shown_ && !windows_.empty())
        return;
    zoom_shown_ = percent;
    ui_scale() = percent / 100.0;
    // Every window is made anew at the new size; the models hold all there is to show.
    std::vector<Entry> old = std::move(windows_);
    windows_.clear();
    for (Entry& e : old) {
        const bool shown = std::find(shown_.begin(), shown_.end(), e.model) != shown_.end();
        e.window->widget()->hide();
        if (shown) {
            std::unique_ptr<BoundWindow> made = build(*e.model);
            if (made != nullptr) {
                if (auto* machine = dynamic_cast<MachineWindowView*>(made.get())) {
                    if (auto* before = dynamic_cast<MachineWindowView*>(e.window.get()))
                        machine->carry_on_from(*before);
                }
                windows_.push_back({e.model, std::move(made)});
            }
        }
        replaced_.push_back(std::move(e.window));
    }
    // In the order they were opened, so the one in front comes last.
    for (WindowModel* m : shown_) {
        if (BoundWindow* window = find(*m)) {
            window->binder().copy_to_widgets();
            window->after_refresh();
            show(*window);
        }
    }
    QMetaObject::invokeMethod(
        &alive_,
        [this] {
            if (QThread::currentThread()->loopLevel() <= 1)
                replaced_.clear();
        },
        Qt::QueuedConnection);
}

void QtHost::window_closed(WindowModel& w) {
    shown_.erase(std::remove(shown_.begin(), shown_.end(), &w), shown_.end());
    // Hidden, not destroyed: the close may come from a click on this very window, and the
    // window is used again when the model opens once more.
    if (BoundWindow* window = find(w))
        window->widget()->hide();
}

void QtHost::program_ended() {
    for (WindowModel* m : shown_) {
        if (BoundWindow* window = find(*m))
            window->widget()->hide();
    }
    shown_.clear();
    if (busy_) {
        QGuiApplication::restoreOverrideCursor();
        busy_ = false;
    }
    // Queued, so the handler that ended the program runs to its end first, and a quit asked
    // for before the event loop runs is not lost.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void QtHost::set_busy(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

void QtHost::refresh() {
    if (program_ != nullptr && program_->ended())
        return;
    // A copy: refreshing never opens or closes windows, but the list must not be walked while
    // it could change under it.
    const std::vector<WindowModel*> shown = shown_;
    for (WindowModel* m : shown) {
        if (BoundWindow* window = find(*m)) {
            window->binder().copy_to_widgets();
            window->after_refresh();
        }
    }
}

bool QtHost::accepts(const WindowModel& model) const {
    return program_ != nullptr && !program_->ended() && program_->front() == &model;
}

void QtHost::press(WindowModel& model, const QString& control) {
    if (accepts(model))
        program_->press(control);
    refresh();
}

void QtHost::type(WindowModel& model, const QString& control, const QString& text) {
    if (accepts(model))
        program_->type(control, text);
    refresh();
}

void QtHost::focus(WindowModel& model, const QString& control) {
    if (!accepts(model))
        return;
    // Focus on something the model does not know (a menu bar) is no event of the window.
    if (model.find(control) == nullptr)
        return;
    program_->focus(control);
    refresh();
}

void QtHost::menu_opening(WindowModel& model, const QString& menu) {
    if (!accepts(model))
        return;
    for (const WindowInfo& w : window_table) {
        if (&program_->model(w.id) == &model) {
            program_->window(w.id).menu_opened(menu);
            break;
        }
    }
    refresh();
}

void QtHost::choose_menu(WindowModel& model, const QString& item) {
    if (accepts(model))
        program_->choose_menu(item);
    refresh();
}

void QtHost::scroll(WindowModel& model, const QString& control, int position) {
    if (accepts(model))
        program_->scroll(control, position);
    refresh();
}

}  // namespace hpm
