// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/model_binder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "ui_support.h"

namespace hpm {
namespace {

// A small model with one control of each of seven kinds. The names given to the controls, not
// those of the members, are what the widgets in the fixture must carry: menu_einde is found as
// "einde".
class TinyWindow : public WindowModel {
  public:
    TinyWindow() : WindowModel("tiny") {
        // Done in the constructor's body, when the controls declared below have been constructed.
        for (Control* c : {&naamlab, &naam, &klaar, &keuze, &List1, &Picture1, &menu_einde}) {
            add(*c);
        }
        // Must be the object name of the menu that the fixture makes.
        menu_einde.group = QStringLiteral("hpm");
    }
    Control naamlab{"naamlab", ControlKind::label, QStringLiteral("Type hier je naam in:")};
    Control naam{"naam", ControlKind::text_box};
    Control klaar{"klaar", ControlKind::button, QStringLiteral("Naam &klaar")};
    Control keuze{"keuze", ControlKind::ribbon};
    Control List1{"List1", ControlKind::list_box};
    Control Picture1{"Picture1", ControlKind::picture};
    Control menu_einde{"einde", ControlKind::menu_item, QStringLiteral("HPM &verlaten")};
};

// Turns each call into one line of text, so a test can compare the calls, their arguments and
// their order in a single list. The window is left out, as there is only one.
struct Recorded : EventSink {
    QStringList events;
    void press(WindowModel&, const QString& c) override { events << QStringLiteral("press ") + c; }
    void type(WindowModel&, const QString& c, const QString& t) override {
        events << QStringLiteral("type %1 %2").arg(c, t);
    }
    void focus(WindowModel&, const QString& c) override { events << QStringLiteral("focus ") + c; }
    void menu_opening(WindowModel&, const QString& m) override {
        events << QStringLiteral("menu ") + m;
    }
    void choose_menu(WindowModel&, const QString& i) override {
        events << QStringLiteral("choose ") + i;
    }
    void scroll(WindowModel&, const QString& c, int p) override {
        events << QStringLiteral("scroll %1 %2").arg(c).arg(p);
    }
};

// Makes a widget that its parent owns and gives it the name by which it is matched to a control.
// It returns the widget, so the caller can place it in the same statement.
template <typename T>
T* add(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

class ModelBinderTest : public ::testing::Test {
  protected:
    ModelBinderTest() {
        root.setCentralWidget(new QWidget);
        QWidget* area = root.centralWidget();
        add<QLabel>(area, "naamlab")->setGeometry(0, 0, 150, 20);
        add<QLineEdit>(area, "naam")->setGeometry(0, 20, 150, 20);
        add<QPushButton>(area, "klaar")->setGeometry(0, 40, 150, 20);
        add<QPushButton>(area, "keuze")->setGeometry(0, 60, 30, 20);
        add<QListWidget>(area, "List1")->setGeometry(0, 80, 150, 100);
        add<QWidget>(area, "Picture1")->setGeometry(0, 180, 10, 3);
        QMenu* menu = root.menuBar()->addMenu(QStringLiteral("&Hapmolen"));
        menu->setObjectName(QStringLiteral("hpm"));
        menu->addAction(QString())->setObjectName(QStringLiteral("einde"));
        // Made after the widgets and the menu have their names, since the names are all that ties
        // them to the model.
        binder = new ModelBinder(model, &root, sink);
        // A text box has no caption of its own; this lets the label "naamlab" speak for it.
        binder->explain(QStringLiteral("naam"), QStringLiteral("naamlab"));
        root.resize(300, 300);
        root.show();
        // The window must really be on the screen before mouse clicks and focus can be tested.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&root));
    }
    template <typename T>
    T* find(const char* name) {
        return root.findChild<T*>(QString::fromLatin1(name));
    }

    // The order matters: members are destroyed from last to first, so the widgets in root go while
    // the sink and the model still exist.
    TinyWindow model;
    Recorded sink;
    QMainWindow root;
    ModelBinder* binder = nullptr;
};

TEST_F(ModelBinderTest, CopiesEveryKindOfStateIntoTheWidgets) {
    model.caption = QStringLiteral("Welkom");
    model.naamlab.grey = true;
    model.naam.text = QStringLiteral("Jan");
    model.naam.max_length = 5;
    model.klaar.enabled = false;
    model.keuze.down = true;
    model.Picture1.value = 4260;
    model.Picture1.visible = false;
    model.menu_einde.enabled = false;
    binder->copy_to_widgets();

    EXPECT_EQ(root.windowTitle(), QStringLiteral("Welkom"));
    EXPECT_EQ(find<QLabel>("naamlab")->text(), model.naamlab.text);
    EXPECT_EQ(find<QLabel>("naamlab")->palette().color(QPalette::WindowText),
              QColor(128, 128, 128));
    EXPECT_EQ(find<QLineEdit>("naam")->text(), QStringLiteral("Jan"));
    EXPECT_EQ(find<QLineEdit>("naam")->maxLength(), 5);
    EXPECT_FALSE(find<QPushButton>("klaar")->isEnabled());
    // The caption keeps its "&", which Qt turns into the keyboard shortcut; it is left out only in
    // the accessible name.
    EXPECT_EQ(find<QPushButton>("klaar")->text(), QStringLiteral("Naam &klaar"));
    EXPECT_TRUE(find<QPushButton>("keuze")->isChecked());
    // At 15 twips a pixel, 4260 / 15 = 284. The 10 pixels set in the fixture are replaced: a
    // picture's value is its width.
    EXPECT_EQ(find<QWidget>("Picture1")->width(), 284);  // 4260 twips
    // isHidden() looks at the widget's own state, whatever its parents are doing.
    EXPECT_TRUE(find<QWidget>("Picture1")->isHidden());
    EXPECT_FALSE(find<QAction>("einde")->isEnabled());
    EXPECT_EQ(find<QAction>("einde")->text(), QStringLiteral("HPM &verlaten"));

    // The same states the other way round, to show that a copy also undoes what an earlier copy
    // set.
    model.naamlab.grey = false;
    model.keuze.down = false;
    model.klaar.enabled = true;
    binder->copy_to_widgets();
    EXPECT_EQ(find<QLabel>("naamlab")->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_FALSE(find<QPushButton>("keuze")->isChecked());
    EXPECT_TRUE(find<QPushButton>("klaar")->isEnabled());
    // Copying changed a text and a checked state, for which Qt sends signals just as it does for a
    // pupil's action; none of them may reach the sink.
    EXPECT_TRUE(sink.events.isEmpty()) << sink.events.join(QLatin1Char(';')).toStdString();
}

TEST_F(ModelBinderTest, NamesControlsForAssistiveTechnology) {
    binder->copy_to_widgets();
    EXPECT_EQ(find<QPushButton>("klaar")->accessibleName(), QStringLiteral("Naam klaar"));
    EXPECT_EQ(find<QLineEdit>("naam")->accessibleName(), QStringLiteral("Type hier je naam in:"));
    EXPECT_EQ(find<QLabel>("naamlab")->accessibleName(), QStringLiteral("Type hier je naam in:"));
    // A double "&" stands for a real one and becomes "&"; a single "&" only marks the shortcut
    // letter and goes.
    EXPECT_EQ(without_mnemonic(QStringLiteral("A&&B &Cd")), QStringLiteral("A&B Cd"));
}

// The selected line of a list; it is no current line while the list has no focus, or assistive
// technology hears it as focused beside the control that has the keyboard.
int selected_row(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // Gives -1 when no line or more than one is selected, and also when the list has a current
    // line, so one comparison in a test covers both rules.
    return selected.size() == 1 && !list->currentIndex().isValid() ? list->row(selected.front())
                                                                   : -1;
}

TEST_F(ModelBinderTest, AppendsOnlyNewListLinesAndKeepsTheLastSelected) {
    model.List1.items = {QStringLiteral("  1000"), QStringLiteral("   ---")};
    // The model counts lines from 1 and the widget from 0, so 2 here is row 1 below. An empty list
    // has 0.
    model.List1.selected = 2;
    binder->copy_to_widgets();
    auto* list = find<QListWidget>("List1");
    // Kept to compare the pointer later: the same item object after a copy means that the line was
    // left alone and not made again.
    QListWidgetItem* first = list->item(0);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(selected_row(list), 1);

    model.List1.items << QStringLiteral("   790");
    model.List1.selected = 3;
    binder->copy_to_widgets();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0), first);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("   790"));
    EXPECT_EQ(selected_row(list), 2);

    // A line that changed in place (a separator cut short) lays the list anew.
    model.List1.items[1] = QStringLiteral("  -");
    binder->copy_to_widgets();
    // The number of lines is the same as before, so the change can be noticed only by comparing
    // the texts. The pointer in first is not used after this, as laying the list anew may have
    // deleted that item.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("  -"));

    // A list that becomes shorter must lose its old lines too, not only gain new ones.
    model.List1.items.clear();
    model.List1.selected = 0;
    binder->copy_to_widgets();
    EXPECT_EQ(list->count(), 0);
}

TEST_F(ModelBinderTest, UserActionsBecomeEventsAndCopyingDoesNot) {
    binder->copy_to_widgets();
    QTest::mouseClick(find<QPushButton>("klaar"), Qt::LeftButton);
    QTest::keyClicks(find<QLineEdit>("naam"), QStringLiteral("Jo"));
    find<QAction>("einde")->trigger();
    // A click first moves the focus and then presses, which gives two events. Each key gives a
    // type event with the whole text so far, "J" and then "Jo". No focus event comes for "naam",
    // because QTest sends the keys straight to the widget without moving the focus.
    EXPECT_EQ(sink.events,
              QStringList({QStringLiteral("focus klaar"), QStringLiteral("press klaar"),
                           QStringLiteral("type naam J"), QStringLiteral("type naam Jo"),
                           QStringLiteral("choose einde")}));

    sink.events.clear();
    model.focus = QStringLiteral("klaar");
    model.naam.text = QStringLiteral("Piet");
    model.keuze.down = true;
    // The new text and the pressed ribbon come from the model, so they must not come back as if
    // the pupil had typed or pressed.
    binder->copy_to_widgets();
    EXPECT_TRUE(find<QPushButton>("klaar")->hasFocus());
    EXPECT_TRUE(sink.events.isEmpty()) << sink.events.join(QLatin1Char(';')).toStdString();

    // A disabled control cannot be clicked.
    model.klaar.enabled = false;
    binder->copy_to_widgets();
    QTest::mouseClick(find<QPushButton>("klaar"), Qt::LeftButton);
    EXPECT_TRUE(sink.events.isEmpty());
}

// The same binding with the real program behind it: the click goes through the event to the model,
// and the model's new state comes back to the widgets.
TEST(ModelBinderWithProgram, AClickOnTheStartWindowReachesTheProgram) {
    testing::QtWorld world;
    world.program->launch();
    world.host.refresh();
    auto* demo = world.control<QPushButton>("aanmeldfrm", "demobut");
    ASSERT_NE(demo, nullptr);
    QTest::mouseClick(demo, Qt::LeftButton);
    auto& start = world.program->model(WindowId::aanmeldfrm);
    EXPECT_TRUE(start.find(QStringLiteral("demobut"))->down);
    // No refresh is called after the click, so handling the click must itself bring the widgets up
    // to date.
    EXPECT_TRUE(demo->isChecked());
    auto* startbut = world.control<QPushButton>("aanmeldfrm", "startbut");
    EXPECT_EQ(startbut->text(), start.find(QStringLiteral("startbut"))->text);
    // The check above would also pass if model and widget both still had the old caption; the
    // literal text rules that out.
    EXPECT_EQ(startbut->text(), QStringLiteral("Start Demo !"));
    EXPECT_TRUE(startbut->isEnabled());
}

}  // namespace
}  // namespace hpm
