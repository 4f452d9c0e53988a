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

#include "support/fake_ports.h"
#include "support/files.h"
#include "window.h"
#include "workshop_menu.h"
#include "workshop_message.h"
#include "workshop_settings_view.h"
#include "workshop_sums_view.h"

namespace {

using hpm::testing::write_file;

// The first tab with exactly this title decides. The result is nullptr when there is none, and
// also when its widget is of another class than View.
template <typename View>
View* tab(hpm::begeleider::MainWindow& w, const QString& title) {
    for (int i = 0; i < w.tabs()->count(); ++i)
        if (w.tabs()->tabText(i) == title)
            return qobject_cast<View*>(w.tabs()->widget(i));
    return nullptr;
}

TEST(WorkshopViews, TheClassSetAndItsSettingsAreThereWhenTheFolderIsRead) {
    QTemporaryDir dir;
    write_file(dir.filePath(QStringLiteral("init.ini")),
               "[instellingen]\r\nconstraints=7\r\nsommenbestand=tafels.hpm\r\n");
    // The second line divides by 0 and is the one that does not count, hence 2 valid sums out of 3
    // lines.
    write_file(dir.filePath(QStringLiteral("tafels.hpm")), "84,4\r\n5,0\r\n97,3\r\n");
    hpm::begeleider::MainWindow w;
    QSignalSpy loaded(&w.source(), &hpm::klas::ClassSource::loaded);
    w.set_folder(dir.path());
    ASSERT_TRUE(loaded.wait(10000));

    auto* sums = tab<hpm::begeleider::SumsView>(w, QStringLiteral("Sommen"));
    ASSERT_NE(sums, nullptr);
    QStringList texts;
    // Looks through all labels of the view, so the test does not depend on where in the view the
    // count stands.
    for (const QLabel* l : sums->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("2 van de 3 regels zijn geldige sommen")))
        << texts.join(QLatin1Char('|')).toStdString();

    auto* settings =
        tab<hpm::begeleider::DefaultSettingsView>(w, QStringLiteral("Standaardinstellingen"));
    ASSERT_NE(settings, nullptr);
    const QTableView* form = settings->findChild<QTableView*>();
    ASSERT_NE(form, nullptr);
    // Stays false when the form has no row for constraints, so a missing setting fails the test
    // just as a wrong value does.
    bool shown = false;
    for (int r = 0; r < form->model()->rowCount(); ++r)
        if (form->model()->index(r, 1).data() == QStringLiteral("constraints"))
            shown = form->model()->index(r, 5).data() == QStringLiteral("0");
    EXPECT_TRUE(shown) << "constraints 7 is used as 0";
    EXPECT_NE(w.findChild<QMenu*>(QStringLiteral("werkplaats")), nullptr);
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The workshop's message boxes answered by the test, for as long as it runs.
struct AnsweredDialogs {
    hpm::testing::FakeDialogs dialogs;
    // The workshop keeps a pointer to these dialogs, so the destructor takes it back before they
    // are gone. The tests declare this struct before the window, which makes it outlive the
    // window.
    AnsweredDialogs() { hpm::begeleider::set_workshop_dialogs(&dialogs); }
    ~AnsweredDialogs() { hpm::begeleider::set_workshop_dialogs(nullptr); }
};

// A class with a set and an init.ini, read into a window.
struct WorkshopWindow {
    QTemporaryDir dir;
    hpm::begeleider::MainWindow w;
    // The set is written whatever init says; the class uses it only when init names it. A
    // constructor cannot hold an ASSERT, so a failed load is reported and the test goes on.
    WorkshopWindow(const QByteArray& init) {
        write_file(dir.filePath(QStringLiteral("init.ini")), init);
        write_file(dir.filePath(QStringLiteral("tafels.hpm")), "84,4\r\n97,3\r\n");
        QSignalSpy loaded(&w.source(), &hpm::klas::ClassSource::loaded);
        w.set_folder(dir.path());
        EXPECT_TRUE(loaded.wait(10000));
        w.show();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST(WorkshopViews, LeavingAnEditedSetAsksWhetherToSaveIt) {
    AnsweredDialogs answers;
    WorkshopWindow ww("[instellingen]\r\nsommenbestand=tafels.hpm\r\n");
    auto* sums = tab<hpm::begeleider::SumsView>(ww.w, QStringLiteral("Sommen"));
    ASSERT_NE(sums, nullptr);
    QAbstractItemModel* table = sums->findChild<QTableView*>()->model();
    const QByteArray before = read_all(ww.path("tafels.hpm"));
    // With nothing changed, leaving is allowed at once and no box appears.
    EXPECT_TRUE(hpm::begeleider::workshop_may_leave(&ww.w)) << "nothing edited, nothing asked";
    EXPECT_TRUE(answers.dialogs.shown.empty());

    // Annuleren: the window stays open, the edit with it.
    ASSERT_TRUE(table->setData(table->index(0, 0), QStringLiteral("85")));
    answers.dialogs.replies = {hpm::Reply::annuleren};
    // close() returns false when the window refuses to close, which is what Annuleren has to bring
    // about.
    EXPECT_FALSE(ww.w.close());
    EXPECT_TRUE(sums->edited());
    EXPECT_EQ(read_all(ww.path("tafels.hpm")), before);
    EXPECT_EQ(answers.dialogs.texts(), QStringList{QStringLiteral("Wijzigingen opslaan?")});

    // Nee: the edit is dropped, the file as it was.
    answers.dialogs.replies = {hpm::Reply::nee};
    // Asks the question without closing the window, which is still needed for the last step. After
    // Nee the model is back at the 84 from the file.
    EXPECT_TRUE(hpm::begeleider::workshop_may_leave(&ww.w));
    EXPECT_FALSE(sums->edited());
    EXPECT_EQ(table->index(0, 0).data(), QStringLiteral("84"));
    EXPECT_EQ(read_all(ww.path("tafels.hpm")), before);

    // Ja: saved, then the window closes.
    ASSERT_TRUE(table->setData(table->index(1, 1), QStringLiteral("7")));
    answers.dialogs.replies = {hpm::Reply::ja};
    EXPECT_TRUE(ww.w.close());
    // Only the divisor of the second sum has changed, from 3 to 7; the first line and the CRLF
    // line ends are as they were.
    EXPECT_EQ(read_all(ww.path("tafels.hpm")), "84,4\r\n97,7\r\n");
}

TEST(WorkshopViews, TheSettingsFormAsksOnLeavingAndRefusesWhatASettingDoesNotAllow) {
    AnsweredDialogs answers;
    const QByteArray init = "[instellingen]\r\nconstraints=7\r\ndemo_snelheid=2\r\n";
    WorkshopWindow ww(init);
    auto* form =
        tab<hpm::begeleider::DefaultSettingsView>(ww.w, QStringLiteral("Standaardinstellingen"));
    ASSERT_NE(form, nullptr);
    hpm::klas::SettingsFormModel& model = form->model();
    // Looks the row up by its key on every call, so the test relies neither on the order of the
    // settings nor on an index kept from before. An unknown key gives an invalid index.
    auto typed = [&](const char* key) {
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.index(r, hpm::klas::SettingsFormModel::key_column).data() ==
                QLatin1String(key))
                return model.index(r, hpm::klas::SettingsFormModel::typed_column);
        return QModelIndex();
    };

    // The file's own constraints=7 is not one the trainer keeps: nothing is saved.
    ASSERT_TRUE(model.setData(typed("demo_snelheid"), 4, Qt::EditRole));
    EXPECT_FALSE(form->save());
    ASSERT_EQ(answers.dialogs.shown.size(), 1U);
    EXPECT_TRUE(answers.dialogs.shown[0].text.startsWith(
        QStringLiteral("\"Beperkingen\" (constraints) mag alleen 0 tot en met 3 zijn, niet "
                       "\"7\".")));
    EXPECT_EQ(read_all(ww.path("init.ini")), init);

    // Put right, and left: Ja saves it.
    ASSERT_TRUE(model.setData(typed("constraints"), 2, Qt::EditRole));
    // Clears the refusal, so that the list compared below holds just the question and the report
    // that follows it.
    answers.dialogs.shown.clear();
    answers.dialogs.replies = {hpm::Reply::ja};
    EXPECT_TRUE(hpm::begeleider::workshop_may_leave(&ww.w));
    EXPECT_EQ(answers.dialogs.texts(),
              (QStringList{QStringLiteral("Wijzigingen opslaan?"),
                           QStringLiteral("De standaardinstellingen zijn bewaard.")}));
    // The speed typed before the refused save was kept in the form and is now written together
    // with the corrected constraints.
    EXPECT_EQ(read_all(ww.path("init.ini")),
              "[instellingen]\r\nconstraints=2\r\ndemo_snelheid=4\r\n");
    EXPECT_FALSE(form->edited());
}

}  // namespace
