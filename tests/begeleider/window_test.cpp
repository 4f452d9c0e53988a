// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The supervisor's window on a small class folder: the overview with its filter, sorting and
// marks, a pupil's view with the worksheet of a sum, and a change in the folder shown without
// a click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "class_view.h"
#include "klas/class_table.h"
#include "pupil_view.h"
#include "support/files.h"
#include "view_table.h"
#include "window.h"

namespace {

using hpm::testing::write_file;

class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[17] = "begeleider_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// The hand-made pupils of the class folder test, with a class problem set of three sums.
struct Folder {
    QTemporaryDir dir;
    Folder() {
        const QDir awkward(QStringLiteral(HAPMOLEN_KLAS_FIXTURES));
        for (const QString& name : awkward.entryList(QDir::Files))
            QFile::copy(awkward.filePath(name), dir.filePath(name));
        write_file(dir.filePath(QStringLiteral("init.ini")),
                   "[instellingen]\r\nsommenbestand=sommen.hpm\r\n");
        write_file(dir.filePath(QStringLiteral("sommen.hpm")), "100 7\r\n95 4\r\n60 5\r\n");
    }
};

bool wait_for_load(hpm::begeleider::MainWindow& w, int timeout_ms = 10000) {
    QSignalSpy loaded(&w.source(), &hpm::klas::ClassSource::loaded);
    return loaded.wait(timeout_ms);
}

QStringList column(const QTableView* table, int c) {
    QStringList texts;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        texts << table->model()->index(r, c).data().toString();
    return texts;
}

using Columns = hpm::klas::ClassTableModel;

TEST(BegeleiderWindow, OverviewSortsFiltersAndMarks) {
    Folder folder;
    hpm::begeleider::MainWindow w;
    w.set_folder(folder.dir.path());
    ASSERT_TRUE(wait_for_load(w));
    QTableView* table = w.overview()->table();
    EXPECT_EQ(column(table, Columns::name),
              (QStringList{QStringLiteral("Leeg Leeg"), QStringLiteral("Mila Jansen"),
                           QStringLiteral("Zoë \"z;k\" Kinderdijk")}));
    EXPECT_EQ(column(table, Columns::next_sum),
              (QStringList{QStringLiteral("som 1 van 3"), QStringLiteral("som 2 van 3"),
                           QStringLiteral("som 2 van 3")}));
    EXPECT_EQ(column(table, Columns::progress),
              (QStringList{QStringLiteral("0 van 3"), QStringLiteral("1 van 3"),
                           QStringLiteral("1 van 3")}));
    // Leeg Leeg works from a problem set of her own.
    EXPECT_TRUE(table->model()->index(0, Columns::next_sum).data(hpm::klas::marked_role).toBool());
    EXPECT_FALSE(table->model()->index(1, Columns::next_sum).data(hpm::klas::marked_role).toBool());

    table->sortByColumn(Columns::eff1_score, Qt::DescendingOrder);
    EXPECT_EQ(column(table, Columns::eff1_score),
              (QStringList{QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("0")}));

    for (const QString& typed :
         {QStringLiteral("KINDER"), QStringLiteral("zoe"), QStringLiteral("ZOË K")}) {
        w.overview()->filter_box()->setText(typed);
        EXPECT_EQ(column(table, Columns::name),
                  QStringList{QStringLiteral("Zoë \"z;k\" Kinderdijk")});
    }
    w.overview()->filter_box()->clear();
    EXPECT_EQ(table->model()->rowCount(), 3);
}

TEST(BegeleiderWindow, PupilViewShowsTheWorksheetOnlyWhenLogAndTrailPair) {
    Folder folder;
    hpm::begeleider::MainWindow w;
    w.set_folder(folder.dir.path());
    ASSERT_TRUE(wait_for_load(w));

    hpm::begeleider::PupilView* mila = w.open_pupil(QStringLiteral("mila Jan"));
    ASSERT_NE(mila, nullptr);
    EXPECT_EQ(w.open_pupil(QStringLiteral("mila Jan")), mila);  // one view per pupil
    EXPECT_EQ(w.tabs()->count(), 2 + static_cast<int>(hpm::begeleider::class_views().size()));
    mila->sums()->selectRow(0);
    const QString sheet = mila->worksheet()->toPlainText();
    EXPECT_TRUE(sheet.startsWith(QStringLiteral("      100 :    7 =    14")))
        << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("somaf")));
    // Read again, the pupil keeps the sum chosen, and the tab in front.
    QTabWidget* tabs = mila->tabs();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QStringLiteral("Naspelen"))
            tabs->setCurrentIndex(i);
    ASSERT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Naspelen"));
    w.source().reload();
    ASSERT_TRUE(wait_for_load(w));
    EXPECT_EQ(mila->worksheet()->toPlainText(), sheet);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Naspelen"));

    // Zoë's trail holds two sums, her log one whole session and one cut off after its sum: the
    // torn block's sum is the trail's second.
    hpm::begeleider::PupilView* zoe = w.open_pupil(QStringLiteral("zoë Kin"));
    ASSERT_NE(zoe, nullptr);
    zoe->sums()->selectRow(1);
    EXPECT_TRUE(zoe->worksheet()->toPlainText().startsWith(QStringLiteral("      100 :    7")));
    // The first sum's header once more at the trail's end: the two sums keep their blocks, and
    // the header the log has no sum left for shows none.
    QFile dat(folder.dir.filePath(QStringLiteral("zoë Kin.dat")));
    ASSERT_TRUE(dat.open(QIODevice::ReadWrite));
    const QByteArray text = dat.readAll();
    dat.write(text.left(text.indexOf('\n') + 1));
    dat.close();
    w.source().reload();
    ASSERT_TRUE(wait_for_load(w));
    zoe->sums()->selectRow(1);
    EXPECT_TRUE(zoe->worksheet()->toPlainText().startsWith(QStringLiteral("      100 :    7")));
    zoe->sums()->selectRow(2);
    EXPECT_EQ(zoe->worksheet()->toPlainText(), QStringLiteral("niet te koppelen"));
    EXPECT_EQ(w.open_pupil(QStringLiteral("nonaam")), nullptr);
}

TEST(BegeleiderWindow, AFinishedSessionShowsWithoutAClick) {
    Folder folder;
    hpm::begeleider::MainWindow w;
    w.set_folder(folder.dir.path());
    ASSERT_TRUE(wait_for_load(w));
    hpm::begeleider::PupilView* leeg = w.open_pupil(QStringLiteral("leeg Lee"));
    ASSERT_NE(leeg, nullptr);

    // The trainer ends a session: the pupil's INI file is replaced, the log grows.
    const QString ini = folder.dir.filePath(QStringLiteral("leeg Lee.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll().replace("somcnteff=1", "somcnteff=4");
    f.close();
    write_file(ini + QStringLiteral(".new"), text);
    QFile::remove(ini);
    QFile::rename(ini + QStringLiteral(".new"), ini);
    ASSERT_TRUE(wait_for_load(w, hpm::klas::ClassSource::poll_ms + 5000));
    EXPECT_EQ(column(w.overview()->table(), Columns::completed).first(), QStringLiteral("3"));
}

// The look every few seconds reads the class again only when a pupil's file changed: an
// unchanged class leaves the overview (and what is selected in it) alone.
TEST(BegeleiderWindow, TheRegularLookReadsOnlyAChangedFolder) {
    Folder folder;
    hpm::begeleider::MainWindow w;
    w.set_folder(folder.dir.path());
    ASSERT_TRUE(wait_for_load(w));
    QSignalSpy loaded(&w.source(), &hpm::klas::ClassSource::loaded);
    auto settle = [&] {
        QElapsedTimer t;
        t.start();
        while (w.source().loading() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    // A session that starts takes its lock: read again, for "Nu bezig". The lock rewritten every
    // minute after that is no change of the class.
    const QString lock = folder.dir.filePath(QStringLiteral("leeg Lee.lock"));
    write_file(lock, "host=LOKAAL-01\npid=7\n");
    w.source().check_for_changes();
    settle();
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(column(w.overview()->table(), Columns::working_now),
              (QStringList{QStringLiteral("LOKAAL-01"), QString(), QString()}));
    loaded.clear();
    QFile renewed(lock);
    ASSERT_TRUE(renewed.open(QIODevice::ReadWrite));
    ASSERT_TRUE(renewed.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                    QFileDevice::FileModificationTime));
    renewed.close();
    w.source().check_for_changes();
    settle();
    EXPECT_EQ(loaded.count(), 0);
    // A sum completed: the session rewrites its lock, and "Nu bezig" follows.
    write_file(lock, "host=LOKAAL-01\npid=7\nsum=2\ndone=1\n");
    w.source().check_for_changes();
    settle();
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(column(w.overview()->table(), Columns::working_now).first(),
              QStringLiteral("LOKAAL-01, som 2 (1 gemaakt)"));
    loaded.clear();

    w.overview()->table()->selectRow(2);  // Zoë
    QFile log(folder.dir.filePath(QStringLiteral("leeg Lee.log")));
    ASSERT_TRUE(log.open(QIODevice::Append));
    log.write("nieuwe sessie van: leeg leeg\r\nsessie gestart op: 20-12-2026 10:00:00\r\n" +
              QByteArray(78, '-') + "\r\n");
    log.close();
    w.source().check_for_changes();
    settle();
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(column(w.overview()->table(), Columns::last_session).first(),
              QStringLiteral("20-12-2026 10:00:00"));
    EXPECT_EQ(w.overview()->table()->currentIndex().data(hpm::klas::key_role).toString(),
              QStringLiteral("zoë Kin"));
}

}  // namespace
