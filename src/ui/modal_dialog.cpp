// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "modal_dialog.h"

#include <QCloseEvent>

namespace hpm {

ModalDialog::ModalDialog(WindowModel& model, EventSink& sink, QString closing_button)
    : model_(model), sink_(sink), closing_button_(std::move(closing_button)) {
    // Set before bind(), as ModelBinder matches the root by this name.
    setObjectName(model.name);
}

// Must run before reject(), which dereferences binder_; the dialog, as Qt parent, deletes the
// binder.
void ModalDialog::bind() {
    binder_ = new ModelBinder(model_, this, sink_);
}

void ModalDialog::reject() {
    sink_.press(binder_->model(), closing_button_);
}

void ModalDialog::closeEvent(QCloseEvent* event) {
    // Ignored, so Qt leaves the window up until QtHost::window_closed() hides it.
    event->ignore();
    reject();
}

}  // namespace hpm
