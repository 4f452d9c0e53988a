// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop_message.h"

#include "ui/qt_ports.h"

namespace hpm::begeleider {

namespace {

// Not owned: whoever sets it keeps it alive until it is replaced or set back to nullptr.
Dialogs* replaced = nullptr;

}  // namespace

Dialogs& workshop_dialogs() {
    // Looked up at every call, so a replacement works at once, also for views that already exist.
    static QtDialogs qt;
    return replaced != nullptr ? *replaced : qt;
}

void set_workshop_dialogs(Dialogs* dialogs) {
    replaced = dialogs;
}

// The parent is not used: the port takes only the text.
void inform(QWidget*, const QString& text) {
    workshop_dialogs().message(Icon::info, text);
}

bool ask(QWidget*, const QString& text) {
    return workshop_dialogs().ask(text, Answer::nee);
}

}  // namespace hpm::begeleider
