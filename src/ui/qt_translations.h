// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

namespace hpm {

// Qt's own texts (the file, print and colour dialogs, the context menus of text boxes) in
// Dutch, whatever language the computer has: the program speaks Dutch only. Qt's translations
// come with the system (Debian's qt6-translations-l10n); without them the dialogs stay in
// English and nothing else changes. False when none was found.
bool install_dutch_qt_translations(QCoreApplication* app);

}  // namespace hpm
