// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/machine_window_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "machine/machine_window.h"
#include "ui/twips.h"
#include "ui_support.h"

namespace hpm {
namespace {

using testing::QtWorld;

// A file that cannot be opened comes back as an empty array, just like an empty file, so a missing
// file shows up as a failed check on the contents and not as a failure here.
QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A pupil at the screen: clicks and keys on real widgets, and only on those that can be seen
// and used.
class Pupil {
  public:
    // Holds nothing but the reference to the world, so a Pupil can be made as a temporary for a
    // single step, as the fixture below does.
    explicit Pupil(QtWorld& world) : world_(world) {}

    // Looks a control up by the names of its window and itself. The check is an EXPECT because an
    // ASSERT cannot stand in a function that returns a value: a missing control is recorded as a
    // failure and null is returned, which the casts in click and type pass on to their own ASSERT.
    QWidget* on(const char* window, const char* name) {
        QWidget* w = world_.control(window, name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // An ASSERT in here leaves only this helper; the test that called it goes on with its next
    // line, so the first failure in the output is the one to look at.
    void click(const char* window, const char* name, int times = 1) {
        auto* b = qobject_cast<QPushButton*>(on(window, name));
        ASSERT_NE(b, nullptr) << name;
        for (int i = 0; i < times; ++i) {
            // Checked before each click and not once before the loop, because a click can itself
            // hide or disable the button.
            ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name << " cannot be clicked";
            QTest::mouseClick(b, Qt::LeftButton);
            // The test clock stands still unless it is moved, so each click is made to take one
            // tick.
            world_.clock.now += 1;
        }
    }
    void type(const char* window, const char* name, const QString& text) {
        auto* e = qobject_cast<QLineEdit*>(on(window, name));
        ASSERT_NE(e, nullptr) << name;
        ASSERT_TRUE(e->isVisible() && e->isEnabled()) << name << " cannot be typed in";
        // With the old text selected, the first key replaces it. That is how "142" can follow the
        // wrong "141" in the same box without becoming "141142".
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void enter(const char* window, const char* name) {
        QTest::keyClick(on(window, name), Qt::Key_Return);
        world_.clock.now += 1;
    }
    // Keeps the order of the start window: first name, its button, last name, its button, then
    // "nieuwbut" for a pupil without earlier work. Each step fails if its control is not yet
    // visible and enabled.
    void sign_in_as_new(const QString& first, const QString& last) {
        type("aanmeldfrm", "vnaamtxt", first);
        click("aanmeldfrm", "vnaamklaarbut");
        type("aanmeldfrm", "anaamtxt", last);
        click("aanmeldfrm", "anaamklaarbut");
        click("aanmeldfrm", "nieuwbut");
    }

  private:
    QtWorld& world_;
};

// The sum is 1000 : 7. The bites are 100, 40 and 2 times 7, which take away 700, 280 and 14 and
// leave 300, 20 and 6, so the quotient is 142 and the rest 6.
TEST(MachineWindowView, ANewPupilWorksASumByClicksAndStops) {
    QtWorld world;
    Pupil pupil(world);
    world.program->launch();
    world.host.refresh();
    pupil.sign_in_as_new(QStringLiteral("Jan"), QStringLiteral("de Vries"));
    pupil.click("aanmeldfrm", "startbut");
    ASSERT_NE(world.window("hpm1"), nullptr);
    EXPECT_TRUE(world.window("hpm1")->isVisible());
    EXPECT_FALSE(world.window("aanmeldfrm")->isVisible());
    EXPECT_EQ(world.window("hpm1")->windowTitle(), QStringLiteral("Hapmolen 8.0 - jan de vries"));

    pupil.click("hpm1", "fac_100");
    pupil.click("hpm1", "eraf");
    pupil.click("hpm1", "fac_10", 4);
    // While a bite of tens is being put together the button for ones is off; after "eraf" it can
    // be clicked again, as the next bite shows.
    EXPECT_FALSE(pupil.on("hpm1", "fac_1")->isEnabled());
    pupil.click("hpm1", "eraf");
    pupil.click("hpm1", "fac_1", 2);
    pupil.click("hpm1", "eraf");
    EXPECT_EQ(qobject_cast<QLabel*>(pupil.on("hpm1", "Label1"))->text(), QStringLiteral("6 : 7"));
    auto* list = qobject_cast<QListWidget*>(pupil.on("hpm1", "List1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 9);  // three lines a bite
    // The last line is selected, and not the keyboard's: that stays on the button.
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->row(list->selectedItems().front()), list->count() - 1);
    EXPECT_FALSE(list->currentIndex().isValid());

    pupil.click("hpm1", "somaf");
    EXPECT_TRUE(pupil.on("hpm1", "Text1")->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(pupil.on("hpm1", "Label8"))->text(),
              QStringLiteral("Wat is het quotient?"));
    EXPECT_EQ(pupil.on("hpm1", "Text1")->accessibleName(), QStringLiteral("Wat is het quotient?"));
    pupil.type("hpm1", "Text1", QStringLiteral("141"));
    pupil.click("hpm1", "OK");
    EXPECT_EQ(qobject_cast<QLabel*>(pupil.on("hpm1", "Label8"))->text(),
              QStringLiteral("Fout. Probeer nog eens!"));
    pupil.type("hpm1", "Text1", QStringLiteral("142"));
    pupil.enter("hpm1", "Text1");  // Enter does what OK does
    EXPECT_EQ(qobject_cast<QLabel*>(pupil.on("hpm1", "Label8"))->text(),
              QStringLiteral("Goed! Wat is de rest?"));
    // The number of dialogs so far; a higher count after the answer proves that back() is the new
    // question and not an earlier message.
    const size_t hints = world.dialogs.shown.size();
    pupil.type("hpm1", "Text1", QStringLiteral("6"));
    // The reply has to be queued before the click, since the question is asked and answered while
    // the click is being handled.
    world.dialogs.answers.push_back(true);  // "Goed! ... volgende som": ja
    pupil.click("hpm1", "OK");
    ASSERT_GT(world.dialogs.shown.size(), hints);
    EXPECT_TRUE(world.dialogs.shown.back().question);
    EXPECT_TRUE(world.dialogs.shown.back().text.startsWith(QStringLiteral("Goed!")));
    EXPECT_FALSE(pupil.on("hpm1", "Text1")->isVisible());
    EXPECT_EQ(list->count(), 0);  // the next sum, 100 : 7, on a clean worksheet

    world.dialogs.answers.push_back(true);
    pupil.click("hpm1", "stop");
    EXPECT_EQ(world.dialogs.shown.back().text,
              QStringLiteral("Wil je echt stoppen met de Hapmolen ?"));
    EXPECT_TRUE(world.program->ended());
    EXPECT_FALSE(world.window("hpm1")->isVisible());
    // The machine window refuses to be closed, yet the application still quits.
    EXPECT_EQ(testing::run_until_quit(), 0);

    const QByteArray ini = read_all(world.dir.filePath(QStringLiteral("janVri.ini")));
    // One sum is finished and the pupil stopped in the second, so the second is where the next
    // session starts. The name is stored in lower case, as in the window title, although it was
    // typed with capitals.
    EXPECT_TRUE(ini.contains("volgende_som=2\r\n")) << ini.constData();
    EXPECT_TRUE(ini.contains("hele_naam=jan de vries\r\n")) << ini.constData();
    const QByteArray log = read_all(world.dir.filePath(QStringLiteral("janVri.log")));
    EXPECT_TRUE(log.contains("1000")) << log.constData();
    EXPECT_FALSE(read_all(world.dir.filePath(QStringLiteral("janVri.dat"))).isEmpty());
}

TEST(MachineWindowView, TheDemoPlaysOnTheMachineWindowAndReturnsToTheStartWindow) {
    QtWorld world;
    // Both files must be in the folder before launch, so that the program finds them when it
    // starts.
    testing::write_file(world.dir.filePath(QStringLiteral("init.ini")),
                        "[instellingen]\r\ndemo_snelheid=0\r\nsomweergave=-1\r\n"
                        "sommenbestand=sommen.hpm\r\ndefaultoverwrite=1\r\n");
    testing::write_file(world.dir.filePath(QStringLiteral("demosom.hpm")), "1000,7\r\n96,8\r\n");
    Pupil pupil(world);
    world.program->launch();
    world.host.refresh();
    pupil.click("aanmeldfrm", "demobut");
    // This click returns only when the whole demo has been played: right after it the machine
    // window is hidden again and the closing notice is the last dialog.
    pupil.click("aanmeldfrm", "startbut");
    EXPECT_FALSE(world.program->ended());
    EXPECT_TRUE(world.window("aanmeldfrm")->isVisible());
    ASSERT_NE(world.window("hpm1"), nullptr);
    EXPECT_FALSE(world.window("hpm1")->isVisible());
    EXPECT_EQ(world.dialogs.texts().back(), QStringLiteral("Dit is het einde van de DEMO"));
    // The demo ribbon is up again and the start window works as before.
    EXPECT_FALSE(qobject_cast<QPushButton*>(pupil.on("aanmeldfrm", "demobut"))->isChecked());
    EXPECT_FALSE(pupil.on("aanmeldfrm", "startbut")->isEnabled());
    // A second round shows that the first left nothing behind. The start button is off at this
    // point, so the click on it can succeed only if the demo button turns it on again.
    pupil.click("aanmeldfrm", "demobut");
    pupil.click("aanmeldfrm", "startbut");
    EXPECT_TRUE(world.window("aanmeldfrm")->isVisible());
}

// Brings a new pupil to the machine window. Each test calls open itself, first of all, because the
// settings file has to be written before the program is launched.
class Hpm1Window : public ::testing::Test {
  protected:
    // With list_left true no settings file is written, so that case tests the program's own
    // default; with false the file sets lijst_links to 0.
    void open(bool list_left) {
        if (!list_left) {
            testing::write_file(world.dir.filePath(QStringLiteral("init.ini")),
                                "[instellingen]\r\nlijst_links=0\r\nquotient_weergave=-1\r\n"
                                "somweergave=-1\r\nvermenigvuldigbalk=-1\r\ntijdslimiet=1200\r\n"
                                "sommenbestand=sommen.hpm\r\ndefaultoverwrite=1\r\n");
        }
        world.program->launch();
        Pupil(world).sign_in_as_new(QStringLiteral("Jo"), QStringLiteral("Li"));
        Pupil(world).click("aanmeldfrm", "startbut");
        window = qobject_cast<MachineWindowView*>(world.window("hpm1"));
        ASSERT_NE(window, nullptr);
    }
    QtWorld world;
    // Null until open has succeeded. It points to a window of the world above, and the fixture
    // does not delete it.
    MachineWindowView* window = nullptr;
};

TEST_F(Hpm1Window, LaysOutBothPanelsByTheListSetting) {
    open(true);
    auto* sheet = window->findChild<QWidget*>(QStringLiteral("Panel3D6"));
    auto* controls = window->findChild<QWidget*>(QStringLiteral("Panel3D2"));
    // The design's places, the pair of panels in the middle of the window's width.
    const int margin = sheet->x() - px(200);
    EXPECT_EQ(sheet->geometry(), tw_rect(200, 200, 4560, 6360).translated(margin, 0));
    EXPECT_EQ(controls->geometry(), tw_rect(4845, 200, 4560, 6360).translated(margin, 0));
    // The space left of the pair must equal the space right of it. QRect::right() is the last
    // pixel inside the rectangle, hence the extra 1, and an odd number of spare pixels may leave
    // one side a pixel wider.
    EXPECT_NEAR(margin + px(200),
                window->centralWidget()->width() - controls->geometry().right() - 1, 1);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(window->font().styleHint(), QFont::TypeWriter);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label1"))->font().pointSizeF(), 13.5);
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("Frame1"))->isVisibleTo(window));
    auto& model = static_cast<MachineWindow&>(world.program->model(WindowId::hpm1));
    // The model keeps its own copy of the number of lines that fit in the list; it must follow
    // what the real widget can show.
    EXPECT_EQ(model.list_lines_in_view, window->lines_in_view());
    EXPECT_GT(model.list_lines_in_view, 10);
}

TEST_F(Hpm1Window, TheWorksheetGoesRightWhenTheListIsNotLeft) {
    open(false);
    const int sheet = window->findChild<QWidget*>(QStringLiteral("Panel3D6"))->x();
    const int controls = window->findChild<QWidget*>(QStringLiteral("Panel3D2"))->x();
    // The worksheet now takes the right-hand place and the buttons the left one. The two positions
    // are converted to pixels separately, as rounding the difference of 4645 twips in one go could
    // come out a pixel off.
    EXPECT_EQ(sheet - controls, px(4845) - px(200));
}

TEST_F(Hpm1Window, IgnoresACloseRequestAndNamesEveryControl) {
    open(true);
    // A new close event counts as accepted, so finding it not accepted proves that the window
    // refused it.
    QCloseEvent close;
    QCoreApplication::sendEvent(window, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(world.program->ended());

    // Goes through the model, so a control added there without a widget of the same name fails
    // here. Menu items are looked up apart because they are QAction objects and not widgets.
    for (const Control* c : world.program->model(WindowId::hpm1).controls()) {
        if (c->kind == ControlKind::menu_item) {
            EXPECT_NE(window->findChild<QAction*>(c->name), nullptr) << c->name.toStdString();
            continue;
        }
        QWidget* w = window->findChild<QWidget*>(c->name);
        ASSERT_NE(w, nullptr) << c->name.toStdString();
        if (c->kind == ControlKind::button) {
            EXPECT_EQ(w->accessibleName(), c->text) << c->name.toStdString();
        }
    }
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("List1"))->accessibleName(),
              QStringLiteral("Werkblad"));
    EXPECT_NE(window->findChild<QAction*>(QStringLiteral("sep1")), nullptr);
}

TEST_F(Hpm1Window, TheButtonsWorkWithTheKeyboard) {
    open(true);
    window->activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the keys below would have
    // nowhere to go.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* fac_10 = window->findChild<QWidget*>(QStringLiteral("fac_10"));
    // Twenty tabs at most: if the button cannot be reached, the loop ends and the check after it
    // fails, instead of going round for ever.
    for (int i = 0; i < 20 && QApplication::focusWidget() != fac_10; ++i) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), fac_10);
    // Space and Enter must each count as one click, which makes 2 x 10 = 20 times 7. A plain Qt
    // push button outside a dialog answers to Space but not to Enter.
    QTest::keyClick(fac_10, Qt::Key_Space);
    QTest::keyClick(fac_10, Qt::Key_Return);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QStringLiteral("20 x 7 = 140"));
}

// The demo writes its answers, five characters wide, where the time score stands, and its
// notice must be read whole.
TEST_F(Hpm1Window, TheDemosAnswerAndNoticeFitTheirPlaces) {
    open(true);
    auto* answer = window->findChild<QLabel*>(QStringLiteral("Label4"));
    ASSERT_NE(answer, nullptr);
    const QFontMetrics digits(answer->font());
    // Measured in the label's own font and with the leading spaces, as they take up width too.
    EXPECT_GE(answer->contentsRect().width(), digits.horizontalAdvance(QStringLiteral("  126")));
    EXPECT_LT(answer->geometry().right(),
              window->findChild<QLabel*>(QStringLiteral("Label5"))->geometry().left());
    auto* notice = window->findChild<QLabel*>(QStringLiteral("Panel3D10"));
    ASSERT_NE(notice, nullptr);
    notice->setText(QStringLiteral("Deze som wordt eerst afgemaakt!"));
    // The height that the wrapped text needs at the label's present width must not be more than
    // the label has.
    EXPECT_LE(notice->heightForWidth(notice->width()), notice->height());
}

}  // namespace
}  // namespace hpm
