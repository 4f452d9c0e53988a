// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "ui/model_binder.h"
#include "ui_support.h"

namespace hpm {
namespace {

using testing::QtWorld;
using testing::sign_in;
using testing::write_file;

// An assistive technology working the program through Qt's accessibility interfaces only, as
// the accessibility bus passes its calls on: actions, set text, set value.
class AssistiveTechnology {
  public:
    // Keeps a reference, so the world must outlive this object; the fixture below declares it
    // after the world for that reason.
    explicit AssistiveTechnology(QtWorld& world) : world_(world) {}

    // A missing control is recorded as a failure, but the null still goes back to the caller:
    // ASSERT cannot be used in a function that returns a value.
    QWidget* widget(const char* window, const char* name) {
        QWidget* w = world_.control(window, name);
        EXPECT_NE(w, nullptr) << window << " " << name;
        return w;
    }
    static QAccessibleInterface* of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

    // "Press" clicks the way a screen reader does: pressed now, released a moment later.
    void press(const char* window, const char* name) {
        // The action returns with the button still down, and its work is done on release. The loop
        // lets Qt handle events in steps of 5 ms, for about 200 × 5 ms = 1 s at most, so that the
        // caller can check the result at once.
        act(window, name, QAccessibleActionInterface::pressAction());
        auto* b = qobject_cast<QAbstractButton*>(widget(window, name));
        for (int i = 0; i < 200 && b != nullptr && b->isDown(); ++i) QTest::qWait(5);
        // Fake time moves on by one second per press, so two presses in a row carry different
        // times.
        world_.clock.now += 1;
    }
    void toggle(const char* window, const char* name) {
        act(window, name, QAccessibleActionInterface::toggleAction());
        world_.clock.now += 1;
    }
    void set_text(const char* window, const char* name, const QString& text) {
        QAccessibleInterface* i = of(widget(window, name));
        ASSERT_NE(i, nullptr);
        ASSERT_NE(i->editableTextInterface(), nullptr) << name;
        ASSERT_NE(i->textInterface(), nullptr) << name;
        // Replacing from 0 up to the present character count swaps the whole content; an earlier
        // answer would otherwise stay beside the new one.
        i->editableTextInterface()->replaceText(0, i->textInterface()->characterCount(), text);
    }

  private:
    // A failed ASSERT leaves this helper but not the test that called it. The offered names are
    // checked first because doAction returns nothing and cannot report that an action is unknown.
    void act(const char* window, const char* name, const QString& action) {
        QAccessibleInterface* i = of(widget(window, name));
        ASSERT_NE(i, nullptr) << name;
        ASSERT_NE(i->actionInterface(), nullptr) << name;
        ASSERT_TRUE(i->actionInterface()->actionNames().contains(action))
            << name << " has no action " << action.toStdString();
        i->actionInterface()->doAction(action);
    }

    QtWorld& world_;
};

class AccessibilityTest : public ::testing::Test {
  protected:
    // The sums file must be in place before the program starts working with it, and refresh()
    // follows launch so that the widgets match the program's state. Two sums are enough to show
    // the step from the first to the second.
    AccessibilityTest() {
        write_file(world.dir.filePath(QStringLiteral("sommen.hpm")), "14,7\r\n21,7\r\n");
        world.program->launch();
        world.host.refresh();
    }
    // Reads the program's model, not the widget, so an expectation on it shows that an accessible
    // action went all the way through. The result of find is dereferenced at once: the name must
    // exist in that window.
    const Control& control(WindowId window, const char* name) {
        return *world.program->model(window).find(QString::fromLatin1(name));
    }

    QtWorld world;
    AssistiveTechnology at{world};
};

TEST_F(AccessibilityTest, ANewPupilSignsInAndWorksASumByActionsAndSetTextAlone) {
    at.set_text("aanmeldfrm", "vnaamtxt", QStringLiteral("Jan"));
    EXPECT_TRUE(control(WindowId::aanmeldfrm, "vnaamklaarbut").enabled);
    at.press("aanmeldfrm", "vnaamklaarbut");
    at.set_text("aanmeldfrm", "anaamtxt", QStringLiteral("de Vries"));
    at.press("aanmeldfrm", "anaamklaarbut");
    // A two-state button offers "Toggle" in place of "Press".
    at.toggle("aanmeldfrm", "demobut");
    EXPECT_EQ(control(WindowId::aanmeldfrm, "startbut").text, QStringLiteral("Start Demo !"));
    at.toggle("aanmeldfrm", "demobut");
    EXPECT_EQ(control(WindowId::aanmeldfrm, "startbut").text,
              QStringLiteral("Start de Hapmolen !"));
    at.toggle("aanmeldfrm", "nieuwbut");
    // Jan and de Vries give the stem janVri, without the "de"; the log checked at the end of the
    // test has the same stem.
    EXPECT_TRUE(QFile::exists(world.dir.filePath(QStringLiteral("janVri.ini"))));
    EXPECT_TRUE(control(WindowId::aanmeldfrm, "startbut").enabled);
    at.press("aanmeldfrm", "startbut");
    ASSERT_EQ(world.program->front(), &world.program->model(WindowId::hpm1));

    // The sum is 14 : 7. Two presses of fac_1 before eraf fit 2 × 7 = 14, which leaves nothing, so
    // the answers typed below are 2 and then 0 for the rest.
    at.press("hpm1", "fac_1");
    at.press("hpm1", "fac_1");
    at.press("hpm1", "eraf");
    at.press("hpm1", "somaf");
    at.set_text("hpm1", "Text1", QStringLiteral("2"));
    at.press("hpm1", "OK");
    EXPECT_EQ(control(WindowId::hpm1, "Label8").text, QStringLiteral("Goed! Wat is de rest?"));
    at.set_text("hpm1", "Text1", QStringLiteral("0"));
    // Queued before the press, since the question is asked while the press is being handled. With
    // an empty queue the answer is no, which is why the first stop below leaves the program
    // running.
    world.dialogs.answers.push_back(true);  // "Goed! Klik op [ja] voor volgende som"
    at.press("hpm1", "OK");
    EXPECT_EQ(world.session.sum_index, 2);
    at.press("hpm1", "stop");  // "Nee"
    EXPECT_FALSE(world.program->ended());
    world.dialogs.answers.push_back(true);
    at.press("hpm1", "stop");
    EXPECT_TRUE(world.program->ended());
    EXPECT_TRUE(QFile::exists(world.dir.filePath(QStringLiteral("janVri.log"))));
}

class SettingsAccessibilityTest : public AccessibilityTest {
  protected:
    // The base constructor has already launched the program, so the pupil's file has to be there
    // before the sign-in, not before the launch. The last refresh() brings up the widgets of the
    // dialog that the menu item opened.
    SettingsAccessibilityTest() {
        write_file(world.dir.filePath(QStringLiteral("janVri.ini")),
                   "[instellingen]\r\nhele_naam=jan de vries\r\nconstraints=2\r\n"
                   "defaultoverwrite=1\r\n[sommen]\r\nvolgende_som=1\r\n");
        Program& p = *world.program;
        sign_in(p, QStringLiteral("Jan"), QStringLiteral("de Vries"),
                QStringLiteral("bestaandbut"));
        p.choose_menu(QStringLiteral("instel"));
        world.host.refresh();
    }
    // This reads the model and checked() reads the widget. Comparing both catches a binding that
    // updates one side alone.
    bool down(const char* name) { return control(WindowId::instfrm, name).down; }
    bool checked(const char* name) {
        return qobject_cast<QAbstractButton*>(at.widget("instfrm", name))->isChecked();
    }
};

TEST_F(SettingsAccessibilityTest, ToggleSetTextAndSetValueChangeTheModelAndOptionsStayExclusive) {
    ASSERT_EQ(world.program->front(), &world.program->model(WindowId::instfrm));
    // Two toggles per box: the first must turn it over, whatever the pupil's file set, and the
    // second must bring model and widget back to the starting state.
    for (const char* box :
         {"divbutyesno", "halfyesno", "vermbaryesno", "randsomyesno", "listleftyesno"}) {
        const bool before = down(box);
        at.toggle("instfrm", box);
        EXPECT_NE(down(box), before) << box;
        at.toggle("instfrm", box);
        EXPECT_EQ(down(box), before) << box;
        EXPECT_EQ(checked(box), before) << box;
    }
    const char* options[] = {"consyesno", "cons1", "cons10", "cons100"};
    // cons1 stands twice in a row because toggling an option that is already chosen must leave it
    // chosen. The round ends on consyesno, which gives the constraints value 0 checked at the end.
    for (const char* option : {"cons1", "cons1", "cons100", "consyesno"}) {
        at.toggle("instfrm", option);
        for (const char* other : options) {
            // Wrapped to compare characters; == on the bare pointers would compare addresses.
            const bool chosen = QLatin1String(other) == QLatin1String(option);
            EXPECT_EQ(down(other), chosen) << option << " " << other;
            EXPECT_EQ(checked(other), chosen) << option << " " << other;
        }
    }
    at.toggle("instfrm", "dispdots");
    EXPECT_TRUE(down("dispdots"));
    EXPECT_FALSE(down("dispslash"));

    at.set_text("instfrm", "timetext", QStringLiteral("600"));
    EXPECT_EQ(control(WindowId::instfrm, "timetext").text, QStringLiteral("600"));
    QAccessibleInterface* bar = AssistiveTechnology::of(at.widget("instfrm", "demospeedscroll"));
    ASSERT_NE(bar->valueInterface(), nullptr);
    bar->valueInterface()->setCurrentValue(3);
    EXPECT_EQ(control(WindowId::instfrm, "demospeedscroll").value, 3);

    world.dialogs.answers.push_back(true);
    at.press("instfrm", "instok");
    EXPECT_EQ(world.session.settings.tijdslimiet, 600);
    EXPECT_EQ(world.session.settings.constraints, 0);
}

// Every control is announced with a Dutch name in one line and the role it works by; a panel
// that only decorates passes silent.
void expect_named(QWidget* window, const WindowModel& model) {
    ASSERT_NE(window, nullptr);
    for (const Control* c : model.controls()) {
        // A menu item is an action, not a widget, so the search below would not find it; the menus
        // are checked at the end through the menu bar.
        if (c->kind == ControlKind::menu_item)
            continue;
        // findChild looks below the window and leaves out the window itself, so a control that
        // stands for the window is matched by object name first.
        QWidget* w =
            window->objectName() == c->name ? window : window->findChild<QWidget*>(c->name);
        ASSERT_NE(w, nullptr) << c->name.toStdString();
        // A box around a view is announced by the view inside it.
        if (w->focusProxy() != nullptr)
            w = w->focusProxy();
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(i, nullptr) << c->name.toStdString();
        const QString name = i->text(QAccessible::Name);
        const std::string what = model.name.toStdString() + " " + c->name.toStdString() + " \"" +
                                 name.toStdString() + "\"";
        EXPECT_FALSE(name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r'))) << what;
        // NoRole stays for kinds that have no role laid down here; after the one-line check they
        // are skipped further down.
        QAccessible::Role role = QAccessible::NoRole;
        switch (c->kind) {
            case ControlKind::button:
                role = QAccessible::Button;
                break;
            case ControlKind::ribbon:
            case ControlKind::check_box:
                role = QAccessible::CheckBox;
                break;
            case ControlKind::option:
                role = QAccessible::RadioButton;
                break;
            case ControlKind::text_box:
                role = QAccessible::EditableText;
                break;
            case ControlKind::list_box:
                role = QAccessible::List;
                break;
            case ControlKind::scroll_bar:
                role = QAccessible::ScrollBar;
                break;
            case ControlKind::frame:
                role = QAccessible::Grouping;
                break;
            default:
                break;
        }
        // A decoration (a highlight, a cover, the rule between the columns) passes silent.
        if (c->kind == ControlKind::shape || c->kind == ControlKind::picture ||
            i->role() == QAccessible::Whitespace) {
            // Reached by kind or by role. The role check has force for shapes and pictures;
            // another control is here because it already has that role, and is held to the empty
            // name and the invisible state.
            EXPECT_EQ(i->role(), QAccessible::Whitespace) << what;
            EXPECT_TRUE(name.isEmpty()) << what;
            EXPECT_TRUE(i->state().invisible) << what;
            continue;
        }
        if (role == QAccessible::NoRole)
            continue;
        EXPECT_EQ(i->role(), role) << what;
        EXPECT_FALSE(name.trimmed().isEmpty()) << what;
    }
    // One list serves the different windows: a panel that the window or its model lacks is passed
    // over, and so is one with a text in the model.
    for (const char* decorative : {"Panel3D1", "Panel3D2", "Panel3D6", "Panel3D_naam"}) {
        if (auto* panel = window->findChild<QWidget*>(QString::fromLatin1(decorative));
            panel != nullptr && model.find(QString::fromLatin1(decorative)) != nullptr &&
            model.find(QString::fromLatin1(decorative))->text.isEmpty()) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(panel);
            EXPECT_EQ(i->role(), QAccessible::Pane) << decorative;
            EXPECT_TRUE(i->text(QAccessible::Name).isEmpty()) << decorative;
        }
    }
    // Windows that are not a QMainWindow fail the cast and skip this part. Each top-level entry
    // must be a menu whose accessible name is its title without the mnemonic mark.
    if (auto* main_window = qobject_cast<QMainWindow*>(window)) {
        EXPECT_EQ(main_window->menuBar()->accessibleName(), QStringLiteral("Menubalk"));
        for (QAction* a : main_window->menuBar()->actions()) {
            ASSERT_NE(a->menu(), nullptr);
            EXPECT_EQ(a->menu()->accessibleName(), without_mnemonic(a->text()));
        }
    }
}

TEST_F(SettingsAccessibilityTest, EveryControlHasANameAndItsRole) {
    // Without a text file the help item would give a message and no window. The pupil has no log
    // either, yet the results window still opens, on an empty page.
    write_file(world.dir.filePath(QStringLiteral("help1.hpm")), "Zo begin je\r\n");
    expect_named(world.window("instfrm"), world.program->model(WindowId::instfrm));
    world.program->press(QStringLiteral("instcancel"));
    expect_named(world.window("aanmeldfrm"), world.program->model(WindowId::aanmeldfrm));
    for (const char* item : {"subhelp", "info", "result"}) {
        world.program->choose_menu(QString::fromLatin1(item));
        world.host.refresh();
        const WindowModel* front = world.program->front();
        // Had the item opened nothing, the sign-in window would still be in front and would be
        // checked again in its place.
        ASSERT_NE(front, &world.program->model(WindowId::aanmeldfrm)) << item;
        expect_named(world.host.window_widget(front->name), *front);
        QWidget* window = world.host.window_widget(front->name);
        EXPECT_FALSE(AssistiveTechnology::of(window)->text(QAccessible::Name).isEmpty()) << item;
        QTest::keyClick(window, Qt::Key_Escape);
    }
    // The help window is closed by now, but its widgets still exist and can be examined.
    EXPECT_EQ(at.widget("helpfrm", "Text1")->accessibleName(), QStringLiteral("Helptekst"));

    world.program->press(QStringLiteral("startbut"));
    world.host.refresh();
    expect_named(world.window("hpm1"), world.program->model(WindowId::hpm1));
    EXPECT_EQ(at.widget("hpm1", "List1")->accessibleName(), QStringLiteral("Werkblad"));
    EXPECT_EQ(at.widget("hpm1", "Label4")->accessibleName(), QStringLiteral("Tijd: 0 %"));
    EXPECT_EQ(at.widget("hpm1", "Label5")->accessibleDescription(),
              QStringLiteral("Nauwkeurigheid"));
    EXPECT_EQ(at.widget("hpm1", "fac_10")->accessibleDescription(),
              QStringLiteral("Een hap van 10 keer de deler"));
}

}  // namespace
}  // namespace hpm
