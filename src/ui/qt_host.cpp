// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_host.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "about_window_view.h"
#include "accessibility.h"
#include "help_window_view.h"
#include "machine/machine_window.h"
#include "machine_window_view.h"
#include "results_window_view.h"
#include "settings_dialog_view.h"
#include "start_window_view.h"

namespace hpm {

std::unique_ptr<BoundWindow> make_window(WindowModel& model, EventSink& sink) {
    if (auto* machine = dynamic_cast<MachineWindow*>(&model))
        return std::make_unique<Hpm1>(*machine, sink);
    const WindowInfo* info = find_window(model.name);
    if (info == nullptr)
        return nullptr;
    switch (info->id) {
        case WindowId::aanmeldfrm:
            return std::make_unique<Aanmeldfrm>(model, sink);
        case WindowId::instfrm:
            return std::make_unique<Instfrm>(model, sink);
        case WindowId::resfrm:
            return std::make_unique<Resfrm>(model, sink);
        case WindowId::helpfrm:
            return std::make_unique<Helpfrm>(model, sink);
        case WindowId::aboutfrm:
            return std::make_unique<Aboutfrm>(model, sink);
        case WindowId::hpm1:
            break;  // above, by its model's own type
    }
    return nullptr;
}

QtHost::QtHost() {
    QGuiApplication::setWindowIcon(program_icon());
    install_accessibility();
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

void QtHost::window_opened(WindowModel& w) {
    BoundWindow* window = find(w);
    if (window == nullptr) {
        std::unique_ptr<BoundWindow> made = make_window(w, *this);
        if (made == nullptr)
            return;
        window = made.get();
        if (auto* machine = dynamic_cast<Hpm1*>(window); machine != nullptr && program_ != nullptr)
            machine->speak_for(program_->session());
        windows_.push_back({&w, std::move(made)});
    }
    if (std::find(shown_.begin(), shown_.end(), &w) == shown_.end())
        shown_.push_back(&w);
    window->binder().copy_to_widgets();
    window->after_refresh();
    QWidget* widget = window->widget();
    if (window->modal()) {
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
