// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Naspelen" on a class folder the trainer made: the sums with their verdicts, a sum played
// action by action, without waiting and back with the slider, and a changed log marked.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../klas/replay_class.h"
#include "pupil_view.h"
#include "replay_panel.h"
#include "window.h"

namespace hpm::begeleider {
namespace {

// Each test gets a fixture of its own, so the class folder is made afresh every time and a test
// that rewrites the log leaves nothing behind for the next one.
class ReplayPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The maker answers with a description of what went wrong, empty on success. A fatal
        // failure in SetUp keeps googletest from running the test body on a half-made folder.
        const QString problem = hpm::testing::make_replay_class(dir_.path());
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
    // Reading the pupil ends some time after set_pupil returns, so this runs the event loop until
    // ready() holds, for ten seconds at most. The sum box, slider and labels are looked at only
    // after that.
    void open(ReplayPanel& panel) {
        panel.set_pupil(dir_.path(), hpm::testing::replay_pupil_key);
        ASSERT_TRUE(QTest::qWaitFor([&panel] { return panel.ready(); }, 10000));
    }
    QString log_path() const { return dir_.filePath(QStringLiteral("testLee.log")); }
    QTemporaryDir dir_;
};

TEST_F(ReplayPanelTest, StepsThroughASumAndBackOnTheMachineWindow) {
    ReplayPanel panel;
    open(panel);
    ASSERT_EQ(panel.sum_box()->count(), 9);
    EXPECT_EQ(panel.sum_box()->itemText(0), QStringLiteral("sessie 1 som 1"));
    EXPECT_EQ(panel.verdict_label()->text(),
              QStringLiteral("Het naspelen geeft precies wat het logboek zegt."));
    // Before the first action the heading has the sum but no quotient yet.
    EXPECT_EQ(panel.shown().sum_heading.text, QStringLiteral("      100 :    7 =           "));
    EXPECT_TRUE(panel.shown().worksheet_list.items.isEmpty());

    QTest::mouseClick(panel.step_button(), Qt::LeftButton);
    EXPECT_EQ(panel.slider()->value(), 1);
    EXPECT_EQ(panel.action_label()->text(),
              QStringLiteral("Actie 1 van 40, na 2 seconden: nog geen hap gemaakt (\" leeg \")"));
    // Rows count from zero, so row 3 is the fourth line of the log shown.
    EXPECT_EQ(panel.log_lines()->currentRow(), 3);

    // To the end of the first bite: the worksheet shows it, in the view's own list too.
    panel.slider()->setValue(25);
    ASSERT_EQ(panel.shown().worksheet_list.items.size(), 3);
    EXPECT_EQ(panel.shown().worksheet_list.items[0], QStringLiteral("      140             20"));
    const auto* list = panel.findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("tk     40"));

    // Back to the start: a fresh worksheet.
    panel.slider()->setValue(0);
    EXPECT_TRUE(panel.shown().worksheet_list.items.isEmpty());
    EXPECT_EQ(panel.action_label()->text(), QStringLiteral("Nog geen actie van 40."));
}

TEST_F(ReplayPanelTest, AFreshPanelForThePupilShowsWhereTheLastOneWas) {
    // The places are all that the two panels share. The first panel is destroyed at the end of its
    // block, so sum 4 and action 12 can reach the second one only through them.
    const auto places = std::make_shared<klas::ReplayPlaces>();
    {
        ReplayPanel first(places);
        open(first);
        first.sum_box()->setCurrentIndex(4);
        first.slider()->setValue(12);
    }
    ReplayPanel again(places);
    open(again);
    EXPECT_EQ(again.sum_box()->currentIndex(), 4);
    EXPECT_EQ(again.slider()->value(), 12);
}

TEST_F(ReplayPanelTest, TheClassReadAgainKeepsThePupilsReplayWhereItWas) {
    MainWindow w;
    // The spy listens before the folder is set, so that the signal cannot slip by between the two.
    QSignalSpy loaded(&w.source(), &klas::ClassSource::loaded);
    w.set_folder(dir_.path());
    ASSERT_TRUE(loaded.wait(10000));
    const auto panel = [&w]() -> ReplayPanel* {
        PupilView* view = w.open_pupil(hpm::testing::replay_pupil_key);
        return view == nullptr ? nullptr : view->findChild<ReplayPanel*>();
    };
    ReplayPanel* first = panel();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([first] { return first->ready(); }, 10000));
    first->sum_box()->setCurrentIndex(3);
    first->slider()->setValue(9);

    loaded.clear();
    w.source().reload();
    ASSERT_TRUE(loaded.wait(10000));
    // The panel is looked up anew through the window, and the old pointer is not used after the
    // reload: the test holds whether or not the panel itself was replaced.
    ReplayPanel* again = panel();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([again] { return again->ready(); }, 10000));
    EXPECT_EQ(again->sum_box()->currentIndex(), 3);
    EXPECT_EQ(again->slider()->value(), 9);
}

TEST_F(ReplayPanelTest, PlaysWithoutWaitingToTheEnd) {
    ReplayPanel panel;
    open(panel);
    panel.sum_box()->setCurrentIndex(4);  // the classic algorithm on 402 : 7
    panel.speed_box()->setCurrentIndex(3);
    QTest::mouseClick(panel.play_button(), Qt::LeftButton);
    // Still playing right after the click: the actions are played from the event loop, which the
    // wait below runs. Playing ends by itself once the last action is done.
    EXPECT_TRUE(panel.playing());
    EXPECT_EQ(panel.play_button()->text(), QStringLiteral("&Pauze"));
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return !panel.playing(); }, 10000));
    EXPECT_EQ(panel.slider()->value(), panel.slider()->maximum());
    EXPECT_EQ(panel.play_button()->text(), QStringLiteral("&Afspelen"));
    EXPECT_FALSE(panel.play_button()->isEnabled());
    // 7 times 57 is 399, which leaves 3 of the 402: the remainder and the quotient in the last
    // row.
    EXPECT_EQ(panel.shown().worksheet_list.items.last(),
              QStringLiteral("             3        57"));
}

TEST_F(ReplayPanelTest, PauseHoldsThePupilsPace) {
    ReplayPanel panel;
    open(panel);
    // At the pupil's own pace the first action waits two seconds; a pause before then keeps
    // the machine where it was.
    QTest::mouseClick(panel.play_button(), Qt::LeftButton);
    QTest::mouseClick(panel.play_button(), Qt::LeftButton);
    EXPECT_FALSE(panel.playing());
    // Gives the event loop a moment, so that an action still under way after the pause would move
    // the slider off 0.
    QTest::qWait(50);
    EXPECT_EQ(panel.slider()->value(), 0);
}

TEST_F(ReplayPanelTest, AChangedLogIsMarkedAndNeverShownAsRight) {
    QFile f(log_path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray log = f.readAll();
    f.close();
    // One letter more and one space less: both texts are 13 characters long, so the line keeps its
    // width and only the actions in it differ.
    log.replace("  tgrh   nkl ", " tgrnh   nkl ");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(log);
    f.close();

    ReplayPanel panel;
    open(panel);
    EXPECT_EQ(panel.sum_box()->itemText(0),
              QStringLiteral("sessie 1 som 1 \u2013 Naspelen wijkt af bij regel 7"));
    // The line is counted twice: as the seventh of the sum and as the nineteenth of the whole log,
    // so twelve lines come before this sum.
    EXPECT_TRUE(panel.verdict_label()->text().startsWith(
        QStringLiteral("Naspelen wijkt af bij regel 7 (regel 19 van het logboek): ")));
    panel.slider()->setValue(panel.slider()->maximum());
    EXPECT_TRUE(panel.verdict_label()->text().contains(QStringLiteral("\nlogboek:  ")));
    EXPECT_EQ(panel.log_lines()->currentRow(), 6);
    EXPECT_FALSE(panel.step_button()->isEnabled());
}

TEST_F(ReplayPanelTest, APupilWithoutALogSaysSo) {
    ReplayPanel panel;
    panel.set_pupil(dir_.path(), QStringLiteral("niemand"));
    // A pupil who is not there also ends in ready(), with an empty sum box and the reason in the
    // verdict label.
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return panel.ready(); }, 10000));
    EXPECT_EQ(panel.sum_box()->count(), 0);
    EXPECT_EQ(panel.verdict_label()->text(),
              QStringLiteral("Er is geen leerling niemand in deze map."));
    EXPECT_FALSE(panel.play_button()->isEnabled());
}

}  // namespace
}  // namespace hpm::begeleider
