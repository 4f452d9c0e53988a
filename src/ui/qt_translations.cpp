// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace hpm {

// Loads Qt's Dutch catalogue into a translator that the application object owns, so it lives as
// long as its lookups need it.
bool install_dutch_qt_translations(QCoreApplication* app) {
    auto* translator = new QTranslator(app);
    // The search falls back from qtbase_nl_NL to shorter names such as qtbase_nl.
    if (!translator->load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Otherwise the unused translator would stay until app is destroyed.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace hpm
