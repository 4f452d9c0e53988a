// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The README's picture of "Naspelen":
//
//   hapmolen-naspelen-grab CLASS_FOLDER KEY OUT_FOLDER
//
// writes OUT_FOLDER/begeleider-naspelen.png: the pupil KEY's first sum, replayed up to the
// add-back it kept while the rest was still negative.
#include <QApplication>
#include <QDir>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include "grab_common.h"
#include "pupil_view.h"
#include "replay_panel.h"
#include "window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (!hpm::screenshots::check_arguments(args, "hapmolen-naspelen-grab"))
        return 2;
    hpm::begeleider::MainWindow w;
    if (!hpm::screenshots::open_class(w, args[1], 1280, 800))
        return 1;
    hpm::begeleider::PupilView* pupil = w.open_pupil(args[2]);
    if (pupil == nullptr)
        return 1;
    auto* panel = pupil->findChild<hpm::begeleider::ReplayPanel*>();
    if (panel == nullptr)
        return 1;
    pupil->tabs()->setCurrentWidget(panel);
    if (!QTest::qWaitFor([panel] { return panel->ready(); }, 20000))
        return 1;
    panel->slider()->setValue(32);
    QTest::qWait(200);
    const QString path = QDir(args[3]).filePath(QStringLiteral("begeleider-naspelen.png"));
    return hpm::screenshots::save(w, path) ? 0 : 1;
}
