// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/workshop_leave.h"

namespace hpm::klas {

// Puts one question with three answers between an edited form and whatever would replace it, and
// turns the answer into leave or stay.
QString leave_question() {
    return QStringLiteral("Wijzigingen opslaan?");
}

bool may_leave(Dialogs& dialogs, bool edited, const std::function<bool()>& save,
               const std::function<void()>& drop) {
    if (!edited)
        return true;
    switch (dialogs.ask_or_cancel(leave_question())) {
        case Reply::ja:
            // The save's own result decides, so edits that were not written keep the form open.
            return save();
        case Reply::nee:
            drop();
            return true;
        case Reply::annuleren:
            break;
    }
    return false;
}

}  // namespace hpm::klas
