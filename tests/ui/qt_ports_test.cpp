// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_ports.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace hpm {
namespace {

// Tests the dialogs, the clock and the pacer with real Qt events. A dialog call does not return
// until its box is closed, so each dialog test first calls answer_box, which sets a timer, and
// then opens the box. The timer fires inside the event loop of that box, writes what it sees into
// a SeenBox and closes the box, after which the test compares the notes. The clock and pacer tests
// need no helper.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Stays empty when the box is answered with Enter, because the handler returns before it lists
    // the buttons.
    QStringList buttons;
    QStringList accessible;
    QString preset;  // the default button
    QWidget* parent = nullptr;
    double point_size = 0;
    QString spoken;  // the text as assistive technology reads it
};

// Reads the box in front as soon as it is shown and clicks the button reading `answer`.
void answer_box(const QString& answer, SeenBox& seen) {
    // The answer is copied, but `seen` is a reference used after this function has returned. The
    // SeenBox must live until the box is closed, which holds because the tests keep it beside the
    // blocking call.
    QTimer::singleShot(0, [answer, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            // Sets a new timer instead of waiting in a loop, so that the event loop can go on and
            // show the box.
            answer_box(answer, seen);  // not shown yet
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.preset = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
        seen.parent = box->parentWidget();
        seen.point_size = box->font().pointSizeF();
        // Qt gives the text label of a message box this object name. If the label is not found,
        // `spoken` stays empty and the test on it fails.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            seen.spoken = label->accessibleName();
        // Not the text of a button but a request to press the Return key, so that the box itself
        // decides which button is meant.
        if (answer == QLatin1String("Enter")) {
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << b->text();
            seen.accessible << b->accessibleName();
            // Only remembered here. Clicking at once would close the box before the remaining
            // buttons are noted.
            if (b->text() == answer)
                chosen = b;
        }
        // The answer must equal the button's text exactly, because without a match nothing is
        // clicked and the box stays open.
        if (chosen != nullptr)
            chosen->click();
    });
}

TEST(QtDialogs, AQuestionReadsJaAndNee) {
    QtDialogs dialogs;
    // std::pair turns both literals into const char*. As arrays, "Ja" and "Nee" would differ in
    // length and could not share one list.
    for (const auto& [answer, expected] : {std::pair{"Ja", true}, std::pair{"Nee", false}}) {
        SeenBox seen;
        answer_box(QString::fromLatin1(answer), seen);
        EXPECT_EQ(dialogs.ask(QStringLiteral("Wil je echt stoppen met de Hapmolen ?")), expected);
        EXPECT_EQ(seen.title, QStringLiteral("Informatie"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons, QStringList({QStringLiteral("Ja"), QStringLiteral("Nee")}));
        EXPECT_EQ(seen.accessible, seen.buttons);
    }
}

// Enter chooses the preset button; the box belongs to the program's window and reads as large
// as the machine window's text.
TEST(QtDialogs, EnterChoosesThePresetAnswerInABoxOverTheProgramWindow) {
    QWidget program_window;
    program_window.show();
    QtDialogs dialogs;
    // Both presets are tried, so a box that picks the same button for every question fails one of
    // the rounds.
    const std::pair<Answer, bool> presets[] = {{Answer::ja, true}, {Answer::nee, false}};
    for (const auto& [preset, expected] : presets) {
        SeenBox seen;
        answer_box(QStringLiteral("Enter"), seen);
        EXPECT_EQ(dialogs.ask(QStringLiteral("Wil je echt stoppen met de Hapmolen ?"), preset),
                  expected);
        EXPECT_EQ(seen.preset, expected ? QStringLiteral("Ja") : QStringLiteral("Nee"));
        // No parent is passed to the dialogs, so they have to find the visible program window
        // themselves.
        EXPECT_EQ(seen.parent, &program_window);
        EXPECT_EQ(seen.point_size, 12.0);
    }
}

TEST(QtDialogs, AMessageHasItsIconAndOneOkButton) {
    QtDialogs dialogs;
    const std::pair<Icon, QMessageBox::Icon> icons[] = {{Icon::info, QMessageBox::Information},
                                                        {Icon::warning, QMessageBox::Warning},
                                                        {Icon::error, QMessageBox::Critical}};
    for (const auto& [icon, qt_icon] : icons) {
        SeenBox seen;
        answer_box(QStringLiteral("OK"), seen);
        dialogs.message(icon, QStringLiteral("Geen nieuwe leerling!\r\nProbeer nog eens!"));
        EXPECT_EQ(seen.icon, qt_icon);
        EXPECT_EQ(seen.title, QStringLiteral("Informatie"));
        // The line break \r\n becomes \n on the screen and a single space in the spoken text, so
        // the two sentences are read as one line.
        EXPECT_EQ(seen.text, QStringLiteral("Geen nieuwe leerling!\nProbeer nog eens!"));
        EXPECT_EQ(seen.spoken, QStringLiteral("Geen nieuwe leerling! Probeer nog eens!"));
        EXPECT_EQ(seen.buttons, QStringList({QStringLiteral("OK")}));
        EXPECT_EQ(seen.accessible, seen.buttons);
    }
}

TEST(QtClock, TimesAreWrittenWithoutAZone) {
    // The zone goes together with the space before it, whether it is written t or tttt. Quoted
    // text such as 'uur' is kept, and a format without a zone comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"HH:mm:ss t", "HH:mm:ss"},    {"h:mm:ss AP t", "h:mm:ss AP"},
        {"HH:mm:ss tttt", "HH:mm:ss"}, {"HH 'uur' mm t", "HH 'uur' mm"},
        {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto& [format, expected] : cases) {
        EXPECT_EQ(time_format_without_zone(QString::fromLatin1(format)),
                  QString::fromLatin1(expected))
            << format;
    }
    QtClock clock;
    const double a = clock.seconds();
    // Two readings may fall on the same instant, so equal is allowed, but the time must not run
    // backwards.
    EXPECT_GE(clock.seconds(), a);
}

TEST(QtPacer, RefreshesAndKeepsHandlingEventsWhileItWaits) {
    int refreshed = 0;
    bool stopped = false;
    QtPacer pacer([&refreshed] { ++refreshed; }, [&stopped] { return stopped; });

    // Even a wait of zero seconds refreshes the screen once.
    pacer.wait_seconds(0);
    EXPECT_EQ(refreshed, 1);

    bool clicked = false;
    // Due after 5 ms, well inside the wait of 200 ms. It can only fire there if the pacer handles
    // events while it waits.
    QTimer::singleShot(5, [&clicked] { clicked = true; });
    pacer.wait_seconds(0.2);
    EXPECT_TRUE(clicked) << "an event during the wait was not handled";
    EXPECT_EQ(refreshed, 2);

    // After the program's end nothing is waited for, whatever the pace asks.
    stopped = true;
    // A billion seconds is more than thirty years, so the test ends only if the wait is skipped.
    // The refresh still takes place, which makes it the third.
    pacer.wait_seconds(1e9);
    EXPECT_EQ(refreshed, 3);
}

}  // namespace
}  // namespace hpm
