// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the supervisor's window for the README:
//
//   hapmolen-begeleider-grab CLASS_FOLDER KEY OUT_FOLDER
//
// writes OUT_FOLDER/begeleider-klasoverzicht.png (the class) and begeleider-leerling.png
// (the pupil KEY's sessions and chart) and begeleider-sommen.png (its first sum).
#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <cstdio>

#include "pupil_view.h"
#include "window.h"

namespace {

bool save(QWidget& w, const QString& path) {
    QCoreApplication::processEvents();
    const bool ok = w.grab().save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: hapmolen-begeleider-grab CLASS_FOLDER KEY OUT_FOLDER\n");
        return 2;
    }
    const QDir out(args[3]);
    hpm::begeleider::MainWindow w;
    w.resize(1280, 560);
    w.show();
    QSignalSpy loaded(&w.source(), &hpm::klas::ClassSource::loaded);
    w.set_folder(args[1]);
    if (!loaded.wait(20000))
        return 1;
    bool ok = save(w, out.filePath(QStringLiteral("begeleider-klasoverzicht.png")));
    hpm::begeleider::PupilView* pupil = w.open_pupil(args[2]);
    if (pupil == nullptr)
        return 1;
    w.resize(1280, 720);
    ok = save(w, out.filePath(QStringLiteral("begeleider-leerling.png"))) && ok;
    pupil->tabs()->setCurrentIndex(1);
    pupil->sums()->selectRow(0);
    ok = save(w, out.filePath(QStringLiteral("begeleider-sommen.png"))) && ok;
    return ok ? 0 : 1;
}
