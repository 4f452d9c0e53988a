// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the supervisor's window for the README:
//
//   hapmolen-begeleider-grab CLASS_FOLDER KEY OUT_FOLDER
//
// writes OUT_FOLDER/begeleider-klasoverzicht.png (the class), begeleider-fouten.png (what goes
// wrong for the class), begeleider-leerling.png (the pupil KEY's sessions and chart) and
// begeleider-sommen.png (its first sum).
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTableView>

#include "grab_common.h"
#include "pupil_view.h"
#include "window.h"

using hpm::screenshots::save;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (!hpm::screenshots::check_arguments(args, "hapmolen-begeleider-grab"))
        return 2;
    const QDir out(args[3]);
    hpm::begeleider::MainWindow w;
    if (!hpm::screenshots::open_class(w, args[1], 1280, 560))
        return 1;
    bool ok = save(w, out.filePath(QStringLiteral("begeleider-klasoverzicht.png")));
    for (int i = 0; i < w.tabs()->count(); ++i)
        if (w.tabs()->tabText(i) == QLatin1String("Fouten"))
            w.tabs()->setCurrentIndex(i);
    ok = save(w, out.filePath(QStringLiteral("begeleider-fouten.png"))) && ok;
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
