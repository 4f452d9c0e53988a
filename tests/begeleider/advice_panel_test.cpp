// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The advice in the supervisor's window: the pupil's tab "Advies" with its set made, handed out
// and taken back, the overview's column and the matrix of "Fouten", on a class the trainer made.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "../klas/replay_class.h"
#include "advice_panel.h"
#include "class_view.h"
#include "core/ini_file.h"
#include "mistakes_view.h"
#include "pupil_view.h"
#include "replay_panel.h"
#include "support/fake_ports.h"
#include "window.h"
#include "workshop_message.h"

namespace {

using hpm::begeleider::AdvicePanel;

// Looks a page up by the exact text on its tab and stops at the first match. The result is null
// both when no tab has that title and when the page under it is not a View, so callers check it
// before use.
template <typename View>
View* tab_of(QTabWidget* tabs, const QString& title) {
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == title)
            return qobject_cast<View*>(tabs->widget(i));
    return nullptr;
}

TEST(AdvicePanel, ReadsMakesAssignsAndTakesBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString made = hpm::testing::make_class_folder(dir.path(), QStringLiteral("advice"));
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    hpm::testing::FakeDialogs dialogs;
    hpm::begeleider::set_workshop_dialogs(&dialogs);
    hpm::begeleider::MainWindow w;
    // The spy is attached before the folder is set, so that no signal of the first load can slip
    // by. wait() runs the event loop for at most 10 seconds.
    QSignalSpy loaded(&w.source(), &hpm::klas::ClassSource::loaded);
    w.set_folder(dir.path());
    ASSERT_TRUE(loaded.wait(10000));

    // The overview's column and the matrix say what the tab says.
    QAbstractItemModel* overview = w.overview()->table()->model();
    // The advice is gathered from all rows first, so the checks do not depend on the order of the
    // pupils.
    QStringList column;
    for (int r = 0; r < overview->rowCount(); ++r)
        column << overview->index(r, hpm::klas::ClassTableModel::advice).data().toString();
    EXPECT_TRUE(column.contains(QStringLiteral("Neemt te grote happen")));
    EXPECT_TRUE(column.contains(QStringLiteral("Gaat goed")));
    EXPECT_TRUE(column.contains(QStringLiteral("te weinig sommen")));
    auto* mistakes = tab_of<hpm::begeleider::MistakesView>(w.tabs(), QStringLiteral("Fouten"));
    ASSERT_NE(mistakes, nullptr);
    const QAbstractItemModel* matrix = mistakes->advice()->model();
    ASSERT_EQ(matrix->rowCount(), 9);
    ASSERT_EQ(matrix->columnCount(), 8);
    // Columns 1 to 6 are counted and the first and last of the eight left out: 9 rows by 6
    // columns, 54 cells, each adding 1 when it holds exactly "x".
    int marked = 0;
    for (int r = 0; r < matrix->rowCount(); ++r)
        for (int c = 1; c < 7; ++c) marked += matrix->index(r, c).data().toString() == u"x";
    EXPECT_EQ(marked, 7);  // one a pupil, and Hanna, not begun again here, her quotients

    hpm::begeleider::PupilView* view = w.open_pupil(QStringLiteral("gerdaGro"));
    ASSERT_NE(view, nullptr);
    auto* panel = tab_of<AdvicePanel>(view->tabs(), QStringLiteral("Advies"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->sentence()->text(),
              QStringLiteral("Neemt te grote happen: in 3 van de 3 sommen een te grote hap (6 "
                             "keer). De oefenset: elke som heeft een deler van twee cijfers (10 "
                             "tot en met 99)."));
    const QAbstractItemModel* sums = panel->sums()->model();
    ASSERT_EQ(sums->rowCount(), 3);
    EXPECT_EQ(sums->index(2, 4).data().toString(), QStringLiteral("te-grote-happen"));
    // Neither button works yet: assigning needs a set made first, and taking back comes on once a
    // set has been assigned.
    EXPECT_FALSE(panel->assign_button()->isEnabled());
    EXPECT_FALSE(panel->back_button()->isEnabled());

    panel->make_set();
    const QStringList preview = panel->preview()->toPlainText().split(QLatin1Char('\n'));
    // One heading and 20 sums make 21 lines; a newline at the end would give an empty 22nd entry.
    ASSERT_EQ(preview.size(), 21);
    EXPECT_TRUE(preview.front().startsWith(QStringLiteral("20 sommen voor te-grote-happen")));
    ASSERT_TRUE(panel->assign_button()->isEnabled());

    const QString ini = dir.filePath(QStringLiteral("gerdaGro.ini"));
    const QString sommen = QStringLiteral("sommen");
    // The answer is laid ready before the call that asks for it. The ini file is read from disk
    // again at each check, so it is the written result that counts.
    dialogs.answers = {false};
    panel->assign_set();
    EXPECT_EQ(hpm::read_ini_file(ini).read_string(sommen, QStringLiteral("sommenbestand")),
              QStringLiteral("sommen.hpm"))
        << "Nee writes nothing";
    // The set is not made again: the one from before the refusal is still there to assign.
    dialogs.answers = {true};
    panel->assign_set();
    EXPECT_EQ(hpm::read_ini_file(ini).read_string(sommen, QStringLiteral("sommenbestand")),
              QStringLiteral("oefen-gerdaGro.hpm"));
    EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("Geschreven: 1 leerling."));
    ASSERT_TRUE(panel->back_button()->isEnabled());
    dialogs.answers = {true};
    panel->back_to_class_set();
    EXPECT_EQ(hpm::read_ini_file(ini).read_string(sommen, QStringLiteral("sommenbestand")),
              QStringLiteral("sommen.hpm"));

    // Read again, as the window does when the files change: the panels are made anew.
    loaded.clear();
    w.source().reload();
    if (loaded.isEmpty()) {
        ASSERT_TRUE(loaded.wait(10000));
    }

    // A sum of the advice is a double click from its replay.
    panel = tab_of<AdvicePanel>(view->tabs(), QStringLiteral("Advies"));
    ASSERT_NE(panel, nullptr);
    // With the advice in front first, finding a replay panel as the current tab proves that the
    // activation switched to it.
    view->tabs()->setCurrentWidget(panel);
    Q_EMIT panel->sums()->activated(panel->sums()->model()->index(1, 0));
    auto* replay = qobject_cast<hpm::begeleider::ReplayPanel*>(view->tabs()->currentWidget());
    ASSERT_NE(replay, nullptr);
    // The replay gets ready while events run. Row 1 of the sums, the second, must then be entry 1
    // in its box.
    ASSERT_TRUE(QTest::qWaitFor([replay] { return replay->ready(); }, 10000));
    EXPECT_EQ(replay->sum_box()->currentIndex(), 1);
    // The fake dialogs are a local of this test, so the pointer to them is cleared before they go.
    hpm::begeleider::set_workshop_dialogs(nullptr);
}

}  // namespace
