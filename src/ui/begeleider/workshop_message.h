// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/ports.h"

class QWidget;

namespace hpm::begeleider {

// The workshop's message boxes, titled "Informatie" like the trainer's, through the trainer's
// message-box port (the tests put their own in its place).
Dialogs& workshop_dialogs();
void set_workshop_dialogs(Dialogs* dialogs);  // nullptr: the Qt message boxes again

void inform(QWidget* parent, const QString& text);
// "Ja" and "Nee"; true for "Ja". "Nee" is the default, so a stray Enter writes nothing.
bool ask(QWidget* parent, const QString& text);

// A workshop view whose edits leaving would lose.
class EditedForm {
  public:
    virtual ~EditedForm() = default;
    virtual bool edited() const = 0;
    // Asks "Wijzigingen opslaan?" when there are edits: false to stay.
    virtual bool may_leave() = 0;
};

}  // namespace hpm::begeleider
