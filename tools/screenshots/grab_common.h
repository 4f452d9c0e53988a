// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the picture grabbers share: their command line, the class folder read into the window,
// and a window written to a file.
#pragma once

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>
#include <cstdio>

#include "window.h"

namespace hpm::screenshots {

// CLASS_FOLDER KEY OUT_FOLDER, or false with the usage line on stderr.
inline bool check_arguments(const QStringList& args, const char* program) {
    if (args.size() == 4)
        return true;
    std::fprintf(stderr, "usage: %s CLASS_FOLDER KEY OUT_FOLDER\n", program);
    return false;
}

// Shows the window at the given size and waits until it has read the class folder.
inline bool open_class(begeleider::MainWindow& w, const QString& folder, int width, int height) {
    w.resize(width, height);
    w.show();
    QSignalSpy loaded(&w.source(), &klas::ClassSource::loaded);
    w.set_folder(folder);
    return loaded.wait(20000);
}

inline bool save(QWidget& w, const QString& path) {
    QCoreApplication::processEvents();
    const bool ok = w.grab().save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

}  // namespace hpm::screenshots
