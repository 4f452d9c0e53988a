// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The supervisor's window at hand: keys for the tabs, menu letters of their own, Qt's dialogs
// in Dutch, a plain word for a missing problem set, and every column on a school laptop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QDateTimeAxis>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTranslator>
#include <QValueAxis>
#include <memory>

#include "class_view.h"
#include "klas/class_table.h"
#include "klas/pupil_tables.h"
#include "pupil_view.h"
#include "score_chart.h"
#include "support/files.h"
#include "ui/qt_translations.h"
#include "window.h"

namespace {

using hpm::testing::write_file;

// Two pupils; the problem set only when asked for.
struct SmallClass {
    // The folder is removed together with this struct. The tests declare it before the window, so
    // the window is gone first.
    QTemporaryDir dir;
    // init.ini names sommen.hpm in either case; without the flag the class points to a file that
    // does not exist.
    explicit SmallClass(bool with_problem_set) {
        write_file(dir.filePath(QStringLiteral("init.ini")),
                   "[instellingen]\r\nsommenbestand=sommen.hpm\r\n");
        if (with_problem_set)
            write_file(dir.filePath(QStringLiteral("sommen.hpm")), "100 7\r\n95 4\r\n");
        write_file(dir.filePath(QStringLiteral("janVri.ini")),
                   "[instellingen]\r\nhele_naam=jan de vries\r\nsommenbestand=sommen.hpm\r\n"
                   "[sommen]\r\nvolgende_som=2\r\nsomcnteff=2\r\n");
        // The very long name puts the column widths to the test on the small screen, and the
        // missing [sommen] section gives a pupil who has no progress on file.
        write_file(dir.filePath(QStringLiteral("anna Özt.ini")),
                   "[instellingen]\r\nhele_naam=anna maria öztürk het allerlangste achternaamdeel "
                   "ter wereld\r\nsommenbestand=sommen.hpm\r\n");
    }
};

// The spy is made before set_folder, so the signal cannot be missed. False means that the class
// was not read within ten seconds.
bool load(hpm::begeleider::MainWindow& w, const QString& folder) {
    QSignalSpy loaded(&w.source(), &hpm::klas::ClassSource::loaded);
    w.set_folder(folder);
    return loaded.wait(10000);
}

// Searches all descendants for the exact text, with the '&' and the '…' in it; nullptr when no
// action has that text.
QAction* action(QWidget* w, const QString& text) {
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}

TEST(BegeleiderAtHand, EveryMenuItemHasALetterOfItsOwn) {
    hpm::begeleider::MainWindow w;
    // The lower-case letter after the first '&': 'k' for "&Klasoverzicht", 's' for "Leerling
    // &sluiten". A text without '&', or with nothing after it, gives a null QChar.
    auto letter = [](const QString& text) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
    };
    QStringList titles;
    for (QAction* m : w.menuBar()->actions()) {
        titles << letter(m->text());
        QStringList items;
        for (const QAction* a : m->menu()->actions()) {
            // A separator has no letter to choose and would fail the check below.
            if (a->isSeparator())
                continue;
            SCOPED_TRACE(a->text().toStdString());
            EXPECT_FALSE(letter(a->text()).isNull());
            // Letters need to differ only within one menu, so the list starts empty for each menu;
            // the titles on the bar are compared among themselves at the end.
            EXPECT_FALSE(items.contains(letter(a->text())));
            items << letter(a->text());
        }
    }
    // removeDuplicates returns how many entries it took out, so 0 means that no two titles share a
    // letter.
    EXPECT_EQ(titles.removeDuplicates(), 0);
    EXPECT_NE(action(&w, QStringLiteral("&Exporteren naar spreadsheet…")), nullptr);
}

TEST(BegeleiderAtHand, CtrlWClosesThePupilAndCtrl1ShowsTheOverview) {
    SmallClass folder(true);
    hpm::begeleider::MainWindow w;
    ASSERT_TRUE(load(w, folder.dir.path()));
    EXPECT_TRUE(w.overview()->notice().isEmpty());
    QAction* overview = action(&w, QStringLiteral("&Klasoverzicht"));
    QAction* close = action(&w, QStringLiteral("Leerling &sluiten"));
    ASSERT_NE(overview, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(overview->shortcut(), QKeySequence(QStringLiteral("Ctrl+1")));
    EXPECT_EQ(close->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));

    // The number of tabs before a pupil is opened is also the index of the first pupil's tab. Here
    // janVri gets index tabs and anna Özt tabs + 1; once janVri is closed, anna moves down to
    // index tabs.
    const int tabs = w.tabs()->count();
    ASSERT_NE(w.open_pupil(QStringLiteral("janVri")), nullptr);
    ASSERT_NE(w.open_pupil(QStringLiteral("anna Özt")), nullptr);
    // trigger() runs the action itself; the keys that belong to it were compared above.
    overview->trigger();
    EXPECT_EQ(w.tabs()->currentWidget(), w.overview());
    EXPECT_FALSE(close->isEnabled());  // the overview never closes
    w.tabs()->setCurrentIndex(tabs);
    ASSERT_TRUE(close->isEnabled());
    close->trigger();
    EXPECT_EQ(w.tabs()->count(), tabs + 1);
    EXPECT_EQ(qobject_cast<hpm::begeleider::PupilView*>(w.tabs()->widget(tabs))->key(),
              QStringLiteral("anna Özt"));
}

TEST(BegeleiderAtHand, AMissingProblemSetIsSaidInPlainWords) {
    SmallClass folder(false);
    hpm::begeleider::MainWindow w;
    ASSERT_TRUE(load(w, folder.dir.path()));
    EXPECT_EQ(w.overview()->notice(),
              QStringLiteral("Het sommenbestand sommen.hpm staat niet in de klasmap."));
    // Row 1 is janVri, whose file has volgende_som=2. With no problem set there is no total to
    // name, so the text stops after "som 2".
    const QAbstractItemModel* m = w.overview()->table()->model();
    EXPECT_EQ(m->index(1, hpm::klas::ClassTableModel::next_sum).data().toString(),
              QStringLiteral("som 2"));
}

TEST(BegeleiderAtHand, QtsOwnDialogsSpeakDutch) {
    ASSERT_TRUE(hpm::install_dutch_qt_translations(qApp));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuleren"));
    // The translators hang on the one application that all tests share. Left in place, they would
    // turn Qt's texts Dutch in the tests that run after this one.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

TEST(BegeleiderAtHand, TheChartPutsSessionsOnTheCalendarAndTheHeadersExplainTheScores) {
    hpm::klas::PupilRecord pupil;
    // Two ways of writing a date, both of which have to be understood: a single start that cannot
    // be read already costs the chart its calendar axis, as the second half of the test shows.
    for (const char* started : {"1-12-2026 9:00:00", "15 Dec 2026 10:00:00"}) {
        hpm::klas::LogSession s;
        s.started = QString::fromUtf8(started);
        s.accscore = 50;
        pupil.log.sessions.push_back(s);
    }
    // The caller owns the chart and the chart its axes, so the dates pointer is no longer valid
    // after the reset further down.
    std::unique_ptr<QChart> chart(hpm::begeleider::make_score_chart(pupil));
    auto* dates = qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(dates, nullptr);
    // The axis starts before the day of the first session and ends after the day of the last, so
    // neither point lies on the edge.
    EXPECT_LT(dates->min().date(), QDate(2026, 12, 1));
    EXPECT_GT(dates->max().date(), QDate(2026, 12, 15));
    EXPECT_TRUE(chart->legend()->isVisible());
    // A start that cannot be read keeps the sessions in their order, by number.
    pupil.log.sessions.back().started = QStringLiteral("gisteren");
    chart.reset(hpm::begeleider::make_score_chart(pupil));
    EXPECT_NE(qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0)), nullptr);

    hpm::klas::ClassTableModel overview;
    const hpm::klas::TextTable sessions = hpm::klas::sessions_table(pupil);
    for (const int c :
         {hpm::klas::ClassTableModel::time_score, hpm::klas::ClassTableModel::acc_score,
          hpm::klas::ClassTableModel::eff1_score, hpm::klas::ClassTableModel::eff2_score}) {
        const QString title = overview.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const QString tip = overview.headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
        EXPECT_FALSE(tip.isEmpty()) << title.toStdString();
        // The column is found by its title. A title that the sessions table lacks gives index -1
        // and so an empty tip, which cannot equal the tip just checked.
        EXPECT_EQ(sessions.header_tips.value(sessions.header.indexOf(title)), tip);
    }
    EXPECT_FALSE(
        overview.headerData(hpm::klas::ClassTableModel::name, Qt::Horizontal, Qt::ToolTipRole)
            .isValid());
}

// Run on a screen of 1366 x 768 (the ctest entry sets one up); elsewhere it has nothing to say.
TEST(BegeleiderScreen, EveryColumnOfTheOverviewShowsAt1366x768) {
    if (QGuiApplication::primaryScreen()->size() != QSize(1366, 768))
        GTEST_SKIP() << "not on a screen of 1366 x 768";
    SmallClass folder(true);
    hpm::begeleider::MainWindow w;
    // Shown before the class is read, so that the widths measured below are those of a window laid
    // out on the screen.
    w.show();
    ASSERT_TRUE(load(w, folder.dir.path()));
    // frameGeometry counts the window's frame too, which width() of the widget leaves out.
    EXPECT_LE(w.frameGeometry().width(), 1366);
    const QTableView* table = w.overview()->table();
    const QHeaderView* header = table->horizontalHeader();
    const int marks = hpm::klas::ClassTableModel::marks;
    // "Let op" starts inside the table, with room for its title.
    EXPECT_LE(header->sectionViewportPosition(marks) +
                  header->fontMetrics().horizontalAdvance(QStringLiteral("Let op")),
              table->viewport()->width());
}

}  // namespace
