// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup_preload.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontDatabase>
#include <QImageReader>
#include <QStringList>

namespace hpm {

StartupPreload::StartupPreload() {
    // Every function of QFontDatabase may be called from any thread, and plugins are loaded
    // under Qt's lock: what a widget needs waits, if it is not done yet, and is then shared.
    fonts_ = std::thread([] { (void)QFontDatabase::families(); });
    images_ = std::thread([] {
        // Bytes of no known format make the reader ask every image plugin, which loads them.
        QByteArray none(16, '\0');
        QBuffer buffer(&none);
        (void)QImageReader(&buffer).format();
    });
}

StartupPreload::~StartupPreload() {
    fonts_.join();
    images_.join();
}

}  // namespace hpm
