// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog and the three viewers on real widgets: each opened from its menu item as a
// pupil would, their texts read-only but browsable, and the dialog's controls showing the
// settings it was opened on.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <functional>

#include "ui/about_window_view.h"
#include "ui/twips.h"
#include "ui_support.h"

namespace hpm {
namespace {

using testing::QtWorld;
using testing::sign_in;
using testing::write_file;

// Reads raw bytes, without text mode, so the "\r\n" line ends survive for comparison. A file that
// cannot be opened reads as empty; the callers look for text in the result, so a missing INI fails
// their checks.
QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A returning pupil's file, with settings the dialog must show as they stand.
const QByteArray returning_pupil =
    "[instellingen]\r\nhele_naam=jan de vries\r\nconstraints=2\r\nquotient_weergave=0\r\n"
    "somweergave=0\r\ntijdslimiet=12000\r\naanvang_beperkingen=9\r\nklassiek_algoritme=0\r\n"
    "lijst_links=-1\r\ndiv_buttons=1\r\nvermenigvuldigbalk=-1\r\ndemo_snelheid=1\r\n"
    "defaultoverwrite=1\r\n[sommen]\r\nvolgende_som=1\r\nmaxsomeff=0\r\nsomcnteff=1\r\n"
    "tot.tijd=0\r\nsommenbestand=sommen.hpm\r\n";

// The fixture starts the program with one returning pupil on disk and nobody signed in yet. Tests
// then act through the real widgets with choose() and click(), and read back either the widgets,
// the program's models or the pupil's files.
class DialogsTest : public ::testing::Test {
  protected:
    DialogsTest() {
        // The key "janVri" is the one the sign-in of Jan de Vries arrives at, so the INI must lie
        // in the folder under that name before the pupil signs in. The results log goes by the
        // same key.
        write_file(world.dir.filePath(QStringLiteral("janVri.ini")), returning_pupil);
        world.program->launch();
        world.host.refresh();
    }

    void sign_in_returning() {
        Program& p = *world.program;
        sign_in(p, QStringLiteral("Jan"), QStringLiteral("de Vries"),
                QStringLiteral("bestaandbut"));
        // sign_in() drives the program and not the widgets, so the host is refreshed before a test
        // looks at a window.
        world.host.refresh();
    }
    // A menu item chosen as a pupil chooses it: its menu opens first, then the item fires.
    void choose(const char* window, const char* menu, const char* item) {
        QWidget* w = world.window(window);
        // A failed ASSERT here leaves only this helper; the test that called it runs on. Tests
        // therefore check the window or text box they need again afterwards.
        ASSERT_NE(w, nullptr) << window;
        auto* m = w->findChild<QMenu*>(QString::fromLatin1(menu));
        ASSERT_NE(m, nullptr) << menu;
        // The menu is not popped up on screen, so its signal is sent by hand. Whatever is
        // connected to it runs before the item is checked for being enabled.
        Q_EMIT m->aboutToShow();
        auto* a = w->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }
    // A viewer's text box: the view itself, or the view inside the box's frame.
    QPlainTextEdit* viewer_text(const char* window) {
        // Text1 is fetched as a plain QWidget because it may be either form. get() has already
        // recorded the failure when it is missing, and the null goes on to the caller.
        QWidget* box = get(window, "Text1");
        if (box == nullptr)
            return nullptr;
        if (auto* text = qobject_cast<QPlainTextEdit*>(box))
            return text;
        return box->findChild<QPlainTextEdit*>();
    }
    // Uses EXPECT_NE because a fatal ASSERT works only in a function that returns void. A missing
    // control is recorded as a failure and still comes back as null.
    template <typename T = QWidget>
    T* get(const char* window, const char* name) {
        T* w = world.control<T>(window, name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* window, const char* name) {
        // QAbstractButton covers push buttons, check boxes and radio buttons alike, so one helper
        // clicks them all.
        auto* b = get<QAbstractButton>(window, name);
        ASSERT_NE(b, nullptr);
        // Checked before the click, so that a button a pupil could not press fails by name and
        // does not just swallow the click.
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The window opened modal, centred on the screen, and cannot be resized.
    void expect_modal_centred(const char* name) {
        QWidget* w = world.window(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
        EXPECT_EQ(w->windowModality(), Qt::ApplicationModal) << name;
        // Equal minimum and maximum sizes are how a fixed-size window shows itself in Qt.
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << name;
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMinMaxButtonsHint) << name;
        const QPoint off =
            w->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        // QRect::center() rounds to whole pixels for the window and for the screen, so a small
        // difference is still centred.
        EXPECT_LE(std::abs(off.x()), 2) << name;
        EXPECT_LE(std::abs(off.y()), 2) << name;
    }
    // Typing leaves a viewer's text as it was; the arrow keys still move and select.
    void expect_read_only_but_browsable(QPlainTextEdit* text) {
        ASSERT_NE(text, nullptr);
        const QString before = text->toPlainText();
        text->setFocus();
        // Each of these keys would change an editable text: letters insert, Backspace and Delete
        // remove, Return breaks the line.
        QTest::keyClicks(text, QStringLiteral("xyz"));
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_EQ(text->toPlainText(), before);
        EXPECT_TRUE(text->isReadOnly());
        // The steps below need a character to move over and a second one to select.
        if (before.size() < 2)
            return;
        // From the start, Right puts the cursor at position 1 and Shift+Right selects the second
        // character. For a text beginning "Klik" that is "l", the same as before.mid(1, 1).
        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Right);
        EXPECT_EQ(text->textCursor().position(), 1);
        QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(text->textCursor().selectedText(), before.mid(1, 1));
    }

    QtWorld world;
};

// One row of the viewer table: how the window is opened, what is laid on disk for it, what it must
// show and which button closes it.
struct Viewer {
    const char* from;  // the window whose menu opens it
    const char* menu;
    const char* item;
    const char* file;  // laid in the program folder, or nullptr
    QByteArray bytes;
    const char* window;
    QString shown;  // Text1's text, or the about panel's caption
    const char* close;
};

TEST_F(DialogsTest, EveryViewerOpensFromItsMenuItemWithItsText) {
    // The expected text in UTF-8. The file in the table holds the same text with one byte for each
    // accented letter or quote, so 0xe9 there must come out as 0xc3 0xa9 here. Its "\r\n" becomes
    // "\n", the way toPlainText() gives line breaks.
    const QString accented = QString::fromUtf8(
        "Klik op \xe2\x80\x9cStart\xe2\x80\x9d: \xc3\xa9\xc3\xa9n "
        "hap, d\xc3\xa1\xc3\xa1rna de rest\n\n");
    const Viewer viewers[] = {
        // A supervisor's file from an older computer: Windows-1252, curly quotes and accents.
        {"aanmeldfrm", "help", "subhelp", "help1.hpm",
         "Klik op \x93Start\x94: \xe9\xe9n hap, d\xe1\xe1rna de rest\r\n\r\n", "helpfrm", accented,
         "sluithelp"},
        {"aanmeldfrm", "opties", "result", "janVri.log",
         "Leerling: jan de vries\r\n  1000 : 7  142 r 6\r\n", "resfrm",
         QStringLiteral("Leerling: jan de vries\n  1000 : 7  142 r 6\n"), "sluitres"},
        {"aanmeldfrm",
         "help",
         "info",
         nullptr,
         {},
         "aboutfrm",
         QStringLiteral("Hapmolen 8.0"),
         "aboutok"},
    };
    // One sign-in serves all the rows, so each row has to close its window and leave the start
    // window in front for the next.
    sign_in_returning();
    for (const Viewer& v : viewers) {
        SCOPED_TRACE(v.window);
        // Written after the sign-in, so the text can only appear if the viewer reads the file when
        // it is opened.
        if (v.file != nullptr)
            write_file(world.dir.filePath(QString::fromLatin1(v.file)), v.bytes);
        choose(v.from, v.menu, v.item);
        expect_modal_centred(v.window);
        // The about window has no text box; its caption stands on a label.
        if (QLatin1String(v.window) == QLatin1String("aboutfrm")) {
            EXPECT_EQ(get<QLabel>(v.window, "aboutpanel")->text(), v.shown);
        } else {
            auto* text = viewer_text(v.window);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->toPlainText(), v.shown);
            expect_read_only_but_browsable(text);
        }
        click(v.window, v.close);
        // Closing hides the widget, and the host still finds it afterwards, so visibility is what
        // tells open from closed.
        EXPECT_FALSE(world.window(v.window)->isVisible());
        EXPECT_EQ(world.program->front(), &world.program->model(WindowId::aanmeldfrm));
    }
    // Checked once after the loop, since the list gathers the messages of all three rows. On
    // failure their texts are printed, joined by "|".
    EXPECT_TRUE(world.dialogs.shown.empty()) << world.dialogs.texts().join(u'|').toStdString();
}

TEST_F(DialogsTest, TheResultsWindowShowsTheLogInCourierAndTheNameInBold) {
    // Long enough to need more than one block of the view.
    QByteArray log;
    QString shown;
    for (int i = 1; i <= 300; ++i) {
        log += "regel " + QByteArray::number(i) + "\r\n";
        shown += QStringLiteral("regel %1\n").arg(i);
    }
    write_file(world.dir.filePath(QStringLiteral("janVri.log")), log);
    sign_in_returning();
    choose("aanmeldfrm", "opties", "result");
    auto* text = viewer_text("resfrm");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), shown);
    // The scroll bar reaches over every line, the empty one after the last break included.
    EXPECT_EQ(text->document()->lineCount(), 301);
    // The bar of a QPlainTextEdit counts in lines, and its maximum is roughly the line count less
    // one page. With 301 lines, more than 250 leaves room for a page of up to about 50.
    EXPECT_GT(text->verticalScrollBar()->maximum(), 250);
    text->setFocus();
    // Ctrl+End lands on the empty line after the last break. Up goes to the start of "regel 300",
    // and Shift+Up selects back to the start of "regel 299", so the selection is that line with
    // its break.
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    EXPECT_GE(text->verticalScrollBar()->value(), text->verticalScrollBar()->maximum() - 1);
    QTest::keyClick(text, Qt::Key_Up);
    QTest::keyClick(text, Qt::Key_Up, Qt::ShiftModifier);
    // selection().toPlainText() is used because selectedText() would give the break as a Unicode
    // paragraph separator and not as "\n".
    EXPECT_EQ(text->textCursor().selection().toPlainText(), QStringLiteral("regel 299\n"));
    auto* label = get<QLabel>("resfrm", "Label1");
    // The name appears as hele_naam in the INI has it, in lower case, and not as the "Jan" typed
    // at the sign-in.
    EXPECT_EQ(label->text(), QStringLiteral("Resultaten van:\njan de vries"));
    EXPECT_EQ(label->font().pointSizeF(), 9.75);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(world.window("resfrm")->windowTitle(), QStringLiteral("Resultaten"));
    // The accessible name is the label's text on one line, with a space where the label breaks.
    EXPECT_EQ(text->accessibleName(), QStringLiteral("Resultaten van: jan de vries"));
    // Escape closes it as "Sluiten" does.
    QTest::keyClick(world.window("resfrm"), Qt::Key_Escape);
    // The program's own state and the widget are both checked, as either could stay open without
    // the other.
    EXPECT_FALSE(world.program->is_open(WindowId::resfrm));
    EXPECT_FALSE(world.window("resfrm")->isVisible());
}

// The line at the top of a viewer's page, or under its cursor.
QString line_at(QTextCursor c) {
    // The cursor is passed by value, so selecting here leaves the view's own cursor alone. The
    // selection excludes the line break, which lets callers compare with a bare "regel 1".
    c.select(QTextCursor::LineUnderCursor);
    return c.selectedText();
}

TEST_F(DialogsTest, ALogLongerThanTheViewHoldsScrollsOverAllItsLinesAndKeepsTheCursor) {
    const int count = 40000;
    QByteArray log;
    for (int i = 1; i <= count; ++i) log += "regel " + QByteArray::number(i) + "\r\n";
    write_file(world.dir.filePath(QStringLiteral("janVri.log")), log);
    sign_in_returning();
    choose("aanmeldfrm", "opties", "result");
    QPlainTextEdit* text = viewer_text("resfrm");
    ASSERT_NE(text, nullptr);
    // For a log this long the scroll bar is a widget of its own, counting the lines of the whole
    // log. The view's own bar would know only the stretch it holds.
    auto* bar = world.window("resfrm")->findChild<QScrollBar*>(QStringLiteral("Text1_bar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    // Asks the view which line is drawn just inside its top left corner, so the result is
    // independent of what the bar claims.
    const auto top = [text] { return line_at(text->cursorForPosition(QPoint(2, 2))); };

    // The bar reaches over every line and the empty one after the last break; the view holds
    // only a stretch of them.
    EXPECT_EQ(bar->maximum() + bar->pageStep(), count + 1);
    // Loaded whole, the text would have one character fewer per line than the file, which has
    // "\r\n" where the view counts one break. That is far above half the file's size, so staying
    // below half shows that only a part is held.
    EXPECT_LT(text->document()->characterCount(), log.size() / 2);
    EXPECT_EQ(top(), QStringLiteral("regel 1"));
    // The bar counts lines from 0 and the log numbers them from 1, so value 30000 puts "regel
    // 30001" at the top.
    bar->setValue(30000);
    EXPECT_EQ(top(), QStringLiteral("regel 30001"));

    // The cursor stays on its line while the view moves on through the log.
    text->setTextCursor(text->cursorForPosition(QPoint(2, 2)));
    // The page is checked at each stop of 500 lines on the way up, so a change of stretch that
    // shifts the page by even one line shows at the stop where it happens.
    for (int to = 30000; to >= 24000; to -= 500) {
        bar->setValue(to);
        EXPECT_EQ(top(), QStringLiteral("regel %1").arg(to + 1));
    }
    EXPECT_EQ(line_at(text->textCursor()), QStringLiteral("regel 30001"));
    text->setFocus();
    // Down must count from the cursor's line and not from the page on view.
    QTest::keyClick(text, Qt::Key_Down);
    EXPECT_EQ(line_at(text->textCursor()), QStringLiteral("regel 30002"));

    // The keys reach the log's ends, not the stretch's.
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    // As in the shorter log: from the empty last line Up reaches "regel 40000", and Shift+Up
    // selects "regel 39999" with its break, which is count - 1.
    QTest::keyClick(text, Qt::Key_Up);
    QTest::keyClick(text, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(text->textCursor().selection().toPlainText(),
              QStringLiteral("regel %1\n").arg(count - 1));
    // Going back to the start also sets the cursor on the first line, from where the page-down run
    // below is counted.
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(top(), QStringLiteral("regel 1"));
    // Page by page down past the first stretch's end, the page follows on line by line.
    const int page = bar->pageStep();
    for (int i = 0; i < 20000 / page; ++i) QTest::keyClick(text, Qt::Key_PageDown);
    // Dropping the six characters of "regel " leaves the line number. Text that is no number gives
    // 0, which fails the next check.
    const int below = line_at(text->textCursor()).mid(6).toInt();
    // The division drops part of a page and the presses may fall a little short, so two pages of
    // slack are allowed. With a page of 30 lines, 666 presses cover 19980 lines and the bound is
    // 19940.
    EXPECT_GT(below, 20000 - 2 * page);
    // The cursor must be on the page in view. At bar value v the page starts with line v + 1; the
    // upper bound leaves one line over for a partly shown last line.
    EXPECT_GE(below, bar->value() + 1);
    EXPECT_LE(below, bar->value() + page + 1);
}

TEST_F(DialogsTest, AMissingLogWarnsAndOpensAnEmptyPage) {
    // Only the INI was laid in the folder, so there is no log to find.
    sign_in_returning();
    choose("aanmeldfrm", "opties", "result");
    // ASSERT, because the next lines index the first message.
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_EQ(world.dialogs.shown[0].icon, Icon::warning);
    EXPECT_EQ(world.dialogs.shown[0].text, QStringLiteral("Resultaten bestand bestaat niet !"));
    expect_modal_centred("resfrm");
    EXPECT_EQ(viewer_text("resfrm")->toPlainText(), QString());
}

TEST_F(DialogsTest, TheAboutWindowHasNoTitleBarAndShowsTheIcon) {
    // Chosen without a sign-in: this menu item already works on the start window as the program
    // opens.
    choose("aanmeldfrm", "help", "info");
    QWidget* about = world.window("aboutfrm");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);
    auto* image = get<QLabel>("aboutfrm", "Image1");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_EQ(image->size(), QSize(32, 32));
    // The picture stands above the caption, inside the panel, both centred.
    auto* panel = get<QLabel>("aboutfrm", "aboutpanel");
    EXPECT_TRUE(panel->rect().contains(image->geometry()));
    EXPECT_NEAR(image->geometry().center().x(), panel->rect().center().x(), 1);
    EXPECT_FALSE(program_icon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

TEST(DialogsDuringWork, TheMachineWindowsHelpMenuOpensBothHelpTextsAndTheAboutWindow) {
    QtWorld world;
    write_file(world.dir.filePath(QStringLiteral("help2.hpm")), "Hoe het werkt\r\n");
    // Signs in another pupil and goes on to the machine window, so this test builds its own world
    // and not the fixture with its returning pupil.
    open_machine_window(world, QStringLiteral("Jo"), QStringLiteral("Li"));
    QWidget* machine = world.window("hpm1");
    ASSERT_NE(machine, nullptr);
    machine->findChild<QAction*>(QStringLiteral("helpwerk"))->trigger();
    auto* text = world.control<QPlainTextEdit>("helpfrm", "Text1");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(world.window("helpfrm")->isVisible());
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Hoe het werkt\n"));
    // Closed again, so that a help window seen after the next item could only come from that item.
    QTest::mouseClick(world.control<QPushButton>("helpfrm", "sluithelp"), Qt::LeftButton);

    // help3.hpm is missing: a message, and no window.
    machine->findChild<QAction*>(QStringLiteral("helpbuttons"))->trigger();
    // The whole list is compared, which also shows that opening the first help text gave no
    // message.
    EXPECT_EQ(world.dialogs.texts(), QStringList{QStringLiteral("Geen hulp beschikbaar")});
    EXPECT_FALSE(world.window("helpfrm")->isVisible());
    EXPECT_EQ(world.program->front(), &world.program->model(WindowId::hpm1));

    machine->findChild<QAction*>(QStringLiteral("info"))->trigger();
    EXPECT_TRUE(world.window("aboutfrm")->isVisible());
    QTest::mouseClick(world.control<QPushButton>("aboutfrm", "aboutok"), Qt::LeftButton);
    EXPECT_FALSE(world.window("aboutfrm")->isVisible());
    EXPECT_TRUE(machine->isVisible());
}

// A pacer that, at one of the demo's waits, does what a pupil does in the meantime.
class ActingPacer : public Pacer {
  public:
    explicit ActingPacer(testing::FakeClock& clock) : clock_(clock) {}
    // Runs inside the wait, with the demo still in progress beneath it, so whatever it does
    // happens in the middle of the demo.
    std::function<void()> at_wait;
    // Counted from 1 over all waits, whatever their length.
    int act_at = 3;
    void wait_seconds(double s) override {
        // Time moves on the fake clock only, so the demo plays without real delays. The clock is
        // advanced first, so the action sees the time at the end of the wait.
        clock_.now += s;
        // Compared for equality, so the action runs at one wait and not at the later ones.
        if (++waits_ == act_at && at_wait)
            at_wait();
    }

  private:
    // Held by reference: the clock must outlive the pacer.
    testing::FakeClock& clock_;
    int waits_ = 0;
};

TEST(DialogsDuringTheDemo, TheHelpWindowOpensAndClosesOverThePlayingDemo) {
    QtWorld world;
    write_file(world.dir.filePath(QStringLiteral("demosom.hpm")), "1000,7\r\n96,8\r\n");
    write_file(world.dir.filePath(QStringLiteral("help2.hpm")), "Hoe het werkt\r\n");
    ActingPacer pacer(world.clock);
    // A second program on the world's session, clock and dialogs, because the acting pacer has to
    // be given to it at construction. The host is then attached to it, so from here on the test
    // uses this one and not world.program.
    Program program(world.session, world.clock, world.dialogs, pacer, world.host);
    world.host.attach(program);
    bool opened = false;
    // Captures the test's locals by reference, which is sound because it runs during the press of
    // "startbut" below, while they are all still alive.
    pacer.at_wait = [&] {
        QWidget* machine = world.window("hpm1");
        // This ASSERT leaves only the lambda. The flag then stays false, and the check after the
        // demo fails too.
        ASSERT_NE(machine, nullptr);
        machine->findChild<QAction*>(QStringLiteral("helpwerk"))->trigger();
        // Remembered in a flag, since the window is closed again before the demo goes on and the
        // test can look.
        opened = world.window("helpfrm") != nullptr && world.window("helpfrm")->isVisible();
        QTest::mouseClick(world.control<QPushButton>("helpfrm", "sluithelp"), Qt::LeftButton);
    };
    program.launch();
    world.host.refresh();
    program.press(QStringLiteral("demobut"));
    // The demo plays out within this press, so its closing message and the start window in front
    // can be checked as soon as it returns.
    program.press(QStringLiteral("startbut"));
    EXPECT_TRUE(opened);
    EXPECT_FALSE(world.window("helpfrm")->isVisible());
    EXPECT_EQ(world.dialogs.texts().back(), QStringLiteral("Dit is het einde van de DEMO"));
    EXPECT_EQ(program.front(), &program.model(WindowId::aanmeldfrm));
}

// Adds the settings dialog to the signed-in fixture. Each test calls open_dialog() first, since
// the dialog shows the settings of the pupil who is signed in.
class SettingsDialogTest : public DialogsTest {
  protected:
    void open_dialog() {
        sign_in_returning();
        choose("aanmeldfrm", "opties", "instel");
        dialog = world.window("instfrm");
        ASSERT_NE(dialog, nullptr);
    }
    bool ticked(const char* name) { return get<QAbstractButton>("instfrm", name)->isChecked(); }

    // Borrowed from the world and null until open_dialog(). The same widget serves when the dialog
    // is closed and opened again, so the pointer stays usable.
    QWidget* dialog = nullptr;
};

TEST_F(SettingsDialogTest, TheControlsShowTheSettingsAtTheirPlaces) {
    open_dialog();
    expect_modal_centred("instfrm");
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Instellingen"));
    // The measures are in twips, 1440 to the inch. At 96 dots per inch that makes 15 to a pixel,
    // so 9330 by 4830 is 622 by 322 pixels.
    EXPECT_EQ(dialog->size(), tw_rect(0, 0, 9330, 4830).size());
    // Walks the model's controls, so one added there without a widget of the same name fails here.
    for (const Control* c : world.program->model(WindowId::instfrm).controls()) {
        EXPECT_NE(dialog->findChild<QWidget*>(c->name), nullptr) << c->name.toStdString();
    }

    // div_buttons 1, left as the pupil file has it, is ticked as -1 is.
    const std::pair<const char*, bool> boxes[] = {
        {"divbutyesno", true},   {"halfyesno", false},    {"vermbaryesno", true},
        {"listleftyesno", true}, {"randsomyesno", false}, {"dispdots", false},
        {"dispslash", true},     {"consyesno", false},    {"cons1", false},
        {"cons10", true},        {"cons100", false},
    };
    // The expected ticks follow from the INI above: constraints=2 ticks cons10 and leaves cons1
    // and cons100 off, lijst_links=-1 ticks listleftyesno, and quotient_weergave=0 leaves
    // halfyesno off.
    for (const auto& [name, on] : boxes) EXPECT_EQ(ticked(name), on) << name;

    // The bar is reversed: demo_snelheid 1 stands one step from "snel", at the right.
    auto* bar = get<QScrollBar>("instfrm", "demospeedscroll");
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 10);
    EXPECT_EQ(bar->pageStep(), 5);
    // The bar stands at its maximum less the setting: 10 - 1 = 9.
    EXPECT_EQ(bar->value(), 9);
    EXPECT_LT(get("instfrm", "Label2")->x(), bar->x());
    // x() + width() - 1 is the bar's last pixel column, so the label starts to the right of it.
    EXPECT_GT(get("instfrm", "Label3")->x(), bar->x() + bar->width() - 1);

    // A stored value longer than the box lets a pupil type still shows whole.
    EXPECT_EQ(get<QLineEdit>("instfrm", "timetext")->text(), QStringLiteral("12000"));
    EXPECT_EQ(get<QLineEdit>("instfrm", "constext")->text(), QStringLiteral("9"));

    EXPECT_EQ(get("instfrm", "Panel3D2")->geometry(), tw_rect(120, 120, 9045, 3615));
    EXPECT_EQ(get("instfrm", "Panel3D6")->geometry(), tw_rect(120, 3900, 9045, 795));
    // Only the position is checked for the buttons; the empty rectangle just converts it from
    // twips.
    EXPECT_EQ(get("instfrm", "instok")->pos(), tw_rect(5635, 150, 0, 0).topLeft());
    EXPECT_EQ(get("instfrm", "instcancel")->pos(), tw_rect(7330, 150, 0, 0).topLeft());
    EXPECT_EQ(get("instfrm", "timetext")->accessibleName(), QStringLiteral("Tijdslimiet"));
}

TEST_F(SettingsDialogTest, TheBoxesTakeOnlyWhatTheyCanStore) {
    open_dialog();
    // What is typed and what the box keeps. Four characters fit, the minus sign included, so
    // "-1234" stops at "-123". A refused key is skipped and typing goes on: in "4a-2b" the letters
    // and the minus after a digit drop out, leaving "42".
    const struct {
        const char* keys;
        const char* kept;
    } cases[] = {
        {"1234", "1234"}, {"12345", "1234"}, {"-123", "-123"}, {"-1234", "-123"},
        {"4a-2b", "42"},  {"--7", "-7"},     {"", ""},
    };
    auto* box = get<QLineEdit>("instfrm", "constext");
    ASSERT_NE(box, nullptr);
    for (const auto& c : cases) {
        box->setFocus();
        // Emptied by keys, as a pupil would do it. The last row types nothing, so it checks that
        // clearing the box reaches the model as well.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(c.keys));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.kept)) << c.keys;
        // The model must hold the same text as the box, with no trace of the keys that were
        // refused.
        EXPECT_EQ(world.program->model(WindowId::instfrm).find(QStringLiteral("constext"))->text,
                  box->text())
            << c.keys;
    }
}

TEST_F(SettingsDialogTest, ClickedControlsAreStoredOnJaAndDroppedOnNee) {
    open_dialog();
    click("instfrm", "halfyesno");
    click("instfrm", "divbutyesno");
    click("instfrm", "cons100");
    // The three cons buttons exclude each other, so choosing cons100 releases cons10.
    EXPECT_FALSE(ticked("cons10"));
    get<QScrollBar>("instfrm", "demospeedscroll")
        ->triggerAction(QAbstractSlider::SliderPageStepSub);
    auto* box = get<QLineEdit>("instfrm", "timetext");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Backspace);  // "12000" becomes "1200", which fits

    click("instfrm", "instok");  // no answer queued: "Nee"
    EXPECT_FALSE(dialog->isVisible());
    const QString pupil_ini = world.dir.filePath(QStringLiteral("janVri.ini"));
    // Compared byte for byte: after "Nee" the pupil's file is exactly as it was laid.
    EXPECT_EQ(read_all(pupil_ini), returning_pupil);

    choose("aanmeldfrm", "opties", "instel");
    // The dialog opens on the stored settings again, not on the dropped clicks. The same changes
    // can therefore be repeated from the same starting values.
    EXPECT_TRUE(ticked("divbutyesno"));
    click("instfrm", "halfyesno");
    click("instfrm", "divbutyesno");
    click("instfrm", "cons100");
    get<QScrollBar>("instfrm", "demospeedscroll")
        ->triggerAction(QAbstractSlider::SliderPageStepSub);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Backspace);
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    world.dialogs.answers.push_back(true);
    click("instfrm", "instok");
    EXPECT_FALSE(dialog->isVisible());
    const QByteArray ini = read_all(pupil_ini);
    // A page step of 5 takes the bar from 9 to 4, which is stored as 10 - 4 = 6. The ticked
    // div_buttons=1 becomes 0, the unticked quotient_weergave becomes -1, and cons100 is stored as
    // 3. Nothing touched somweergave, so it keeps its 0.
    for (const char* line : {"constraints=3\r\n", "quotient_weergave=-1\r\n", "div_buttons=0\r\n",
                             "demo_snelheid=6\r\n", "tijdslimiet=1200\r\n", "somweergave=0\r\n"}) {
        EXPECT_TRUE(ini.contains(line)) << line << ini.constData();
    }
    // The running session takes over the new value too, not only the file.
    EXPECT_EQ(world.session.settings.demo_snelheid, 6);
}

TEST_F(SettingsDialogTest, EscapeCancels) {
    open_dialog();
    click("instfrm", "randsomyesno");
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(world.program->is_open(WindowId::instfrm));
    EXPECT_FALSE(dialog->isVisible());
    // The click before Escape must leave this setting at the 0 from the pupil's INI.
    EXPECT_EQ(world.session.settings.klassiek_algoritme, 0);
    // Escape drops the changes without asking, unlike "instok", which puts a question first.
    EXPECT_TRUE(world.dialogs.shown.empty());
}

}  // namespace
}  // namespace hpm
