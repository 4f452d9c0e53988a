// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

#include "core/ports.h"
#include "core/writes_class_folder.h"

namespace hpm::klas {

// Leaving an edited problem set or settings form (another file, another folder, the end of the
// program): "Wijzigingen opslaan?". "Ja" saves, "Nee" drops the edits, "Annuleren" stays. True
// when the form may be left: nothing was edited, the save succeeded, or the edits were
// dropped; a save that did not succeed (refused, cancelled, not written) stays.
bool may_leave(Dialogs& dialogs, bool edited, const std::function<bool()>& save,
               const std::function<void()>& drop);

QString leave_question();

}  // namespace hpm::klas
