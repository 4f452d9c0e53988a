// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The workshop's views in the supervisor's window (the QApplication is the window tests').
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "window.h"
#include "workshop_settings_view.h"
#include "workshop_sums_view.h"

namespace {

// Writes a small class folder, lets the main window read it, and checks what two of its tabs make
// of the files. The folder has to be complete before set_folder, and the views are looked up only
// after the source's loaded signal. Each view is found by its tab title and then read through its
// child widgets.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Null means either that no tab has this title or that the tab's widget is not a View, since
// qobject_cast gives null for another type.
template <typename View>
View* tab(hpm::begeleider::MainWindow& w, const QString& title) {
    for (int i = 0; i < w.tabs()->count(); ++i)
        if (w.tabs()->tabText(i) == title)
            return qobject_cast<View*>(w.tabs()->widget(i));
    return nullptr;
}

TEST(WorkshopViews, TheClassSetAndItsSettingsAreThereWhenTheFolderIsRead) {
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("init.ini")),
          "[instellingen]\r\nconstraints=7\r\nsommenbestand=tafels.hpm\r\n");
    // Of these three lines two should count as sums; the one with divisor 0 should not.
    write(dir.filePath(QStringLiteral("tafels.hpm")), "84,4\r\n5,0\r\n97,3\r\n");
    hpm::begeleider::MainWindow w;
    // Connected before set_folder, so that the spy is listening when the reading starts.
    QSignalSpy loaded(&w.source(), &hpm::klas::ClassSource::loaded);
    w.set_folder(dir.path());
    ASSERT_TRUE(loaded.wait(10000));

    auto* sums = tab<hpm::begeleider::SumsView>(w, QStringLiteral("Sommen"));
    ASSERT_NE(sums, nullptr);
    QStringList texts;
    for (const QLabel* l : sums->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("2 van de 3 regels zijn geldige sommen")))
        << texts.join(QLatin1Char('|')).toStdString();

    auto* settings =
        tab<hpm::begeleider::DefaultSettingsView>(w, QStringLiteral("Standaardinstellingen"));
    ASSERT_NE(settings, nullptr);
    const QTableView* form = settings->findChild<QTableView*>();
    ASSERT_NE(form, nullptr);
    // Stays false when no row is named constraints, so a missing row fails the test as well as a
    // wrong value in column 5.
    bool shown = false;
    for (int r = 0; r < form->model()->rowCount(); ++r)
        if (form->model()->index(r, 1).data() == QStringLiteral("constraints"))
            shown = form->model()->index(r, 5).data() == QStringLiteral("0");
    EXPECT_TRUE(shown) << "constraints 7 is used as 0";
    EXPECT_NE(w.findChild<QMenu*>(QStringLiteral("werkplaats")), nullptr);
}

}  // namespace
