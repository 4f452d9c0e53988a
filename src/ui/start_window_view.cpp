// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_window_view.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "accessibility.h"
#include "twips.h"
#include "window_style.h"

namespace hpm {

namespace {

QLabel* add_label(QWidget* parent, const char* name, const QRect& geometry) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    // The label's rectangle is fixed, so a caption wider than it continues on a next line instead
    // of being cut off at the side.
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setGeometry(geometry);
    return l;
}

// A square two-state button. The style draws a button held down only a shade darker than one
// that is up; this one is filled dark while it is down, so the pupil sees the choice at once.
class Ribbon : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    // The style draws the whole button first and the dark square goes on top, leaving a rim in
    // which the pressed edge still shows. Whatever the style draws in the middle is covered while
    // the button is down.
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        if (!isChecked())
            return;
        QPainter p(this);
        // A sixth of the height, but at least 4 pixels: a height of 36 gives 6, while 20 gives 3
        // and is raised to 4.
        const int inset = std::max(4, height() / 6);
        // The lighter grey shows a disabled button that is still down, so the choice stays visible
        // when it cannot be changed.
        p.fillRect(rect().adjusted(inset, inset, -inset, -inset),
                   isEnabled() ? QColor(64, 64, 64) : QColor(160, 160, 160));
    }
};

// The ribbon flag decides two things together: the class that paints the filled square and whether
// the button can be checked at all. A plain button never stays down.
QPushButton* add_button(QWidget* parent, const char* name, const QRect& geometry,
                        bool ribbon = false) {
    auto* b = ribbon ? new Ribbon(parent) : new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setCheckable(ribbon);
    b->setAutoDefault(false);
    return b;
}

// A text box lies in a sunken panel of its own, named for the name it holds. The panel takes
// its place among its neighbours at once; the box inside it is put there by fill_text_box when
// the rest of the window is made, as a text box is the first widget that needs the fonts, which
// may still be being read.
QFrame* add_text_box(QWidget* parent, const QRect& geometry, const QString& holds) {
    auto* well = new QFrame(parent);
    well->setAccessibleName(holds);
    well->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    well->setGeometry(geometry);
    return well;
}

void fill_text_box(QFrame* well, const char* name) {
    auto* e = new QLineEdit(well);
    e->setObjectName(QString::fromLatin1(name));
    e->setFrame(false);
    e->setGeometry(well->contentsRect().adjusted(2, 1, -2, -1));
}

// The item starts without a caption; its object name is what identifies it.
QAction* add_item(QMenu* menu, const char* name) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

}  // namespace

StartWindowView::StartWindowView(WindowModel& model, EventSink& sink) : sink_(sink) {
    setObjectName(model.name);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(sans_font(8.25, true));
    make_white(this);

    name_menu_bar(menuBar());
    QMenu* hpm = add_menu(menuBar(), "hpm", QStringLiteral("&Hapmolen"));
    add_item(hpm, "einde");
    QMenu* opties = add_menu(menuBar(), "opties", QStringLiteral("&Opties"));
    add_item(opties, "result");
    opties->addSeparator();
    add_item(opties, "instel");
    QMenu* help = add_menu(menuBar(), "help", QStringLiteral("&Help"));
    // "&Hapmolen" takes Alt+H first: the help is reached by F1 as well.
    add_item(help, "subhelp")->setShortcut(QKeySequence::HelpContents);
    help->addSeparator();
    add_item(help, "info");

    QLabel* main_panel = make_panel(this, "Panel3D_main", QRect());
    make_white(main_panel);
    make_decorative(main_panel);
    setCentralWidget(main_panel);
    // The panels keep their designed places relative to each other; the block of them sits in
    // the middle of the maximized window.
    auto* block = new QWidget(main_panel);
    make_decorative(block);
    block->setFixedSize(px(240 + 9105 + 240), px(5535 + 855 + 240));
    auto* centre = new QGridLayout(main_panel);
    centre->addWidget(block, 0, 0, Qt::AlignCenter);

    QLabel* naam = make_panel(block, "Panel3D_naam", tw_rect(240, 240, 9105, 2490));
    make_decorative(naam);
    add_label(naam, "vnaamlab", tw_rect(150, 150, 2850, 400));
    QFrame* first_name =
        add_text_box(naam, tw_rect(3100, 150, 3450, 400), QStringLiteral("Voornaam"));
    add_button(naam, "vnaamklaarbut", tw_rect(6700, 150, 2250, 400));
    add_label(naam, "anaamlab", tw_rect(150, 700, 2850, 400));
    QFrame* surname =
        add_text_box(naam, tw_rect(3100, 700, 3450, 400), QStringLiteral("Achternaam"));
    add_button(naam, "anaamklaarbut", tw_rect(6700, 700, 2250, 400));
    add_button(naam, "bestaandbut", tw_rect(150, 1280, 600, 480), true);
    add_label(naam, "bestaandlab", tw_rect(900, 1280, 8050, 480));
    add_button(naam, "nieuwbut", tw_rect(150, 1880, 600, 480), true);
    add_label(naam, "nieuwlab", tw_rect(900, 1880, 8050, 480));

    QLabel* start = make_panel(block, "Panel3D_start", tw_rect(240, 2865, 9105, 1635));
    make_decorative(start);
    add_button(start, "demobut", tw_rect(150, 150, 600, 480), true);
    add_label(start, "demobutlab", tw_rect(900, 150, 8050, 480));
    add_button(start, "startbut", tw_rect((9105 - 8800) / 2, 735, 8800, 800));

    QLabel* bottom = make_panel(block, "Panel3D1", tw_rect(240, 5535, 9105, 855));
    make_decorative(bottom);
    make_panel(bottom, "Panel3D_date", tw_rect(150, 120, 4200, 615), true);
    add_button(bottom, "stopbut", tw_rect(9105 - 150 - 2400, 120, 2400, 615));

    // The system's window is made now, not yet shown: that needs no font either.
    (void)winId();
    fill_text_box(first_name, "vnaamtxt");
    fill_text_box(surname, "anaamtxt");

    binder_ = new ModelBinder(model, this, sink);
    binder_->explain(QStringLiteral("vnaamtxt"), QStringLiteral("vnaamlab"));
    binder_->explain(QStringLiteral("anaamtxt"), QStringLiteral("anaamlab"));
    binder_->explain(QStringLiteral("bestaandbut"), QStringLiteral("bestaandlab"));
    binder_->explain(QStringLiteral("nieuwbut"), QStringLiteral("nieuwlab"));
    binder_->explain(QStringLiteral("demobut"), QStringLiteral("demobutlab"));
    binder_->enter_presses(QStringLiteral("vnaamtxt"), QStringLiteral("vnaamklaarbut"));
    binder_->enter_presses(QStringLiteral("anaamtxt"), QStringLiteral("anaamklaarbut"));
    QWidget* previous = nullptr;
    for (const char* name : {"vnaamtxt", "vnaamklaarbut", "anaamtxt", "anaamklaarbut",
                             "bestaandbut", "nieuwbut", "demobut", "startbut", "stopbut"}) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(name));
        if (previous != nullptr && w != nullptr)
            setTabOrder(previous, w);
        previous = w;
    }
}

void StartWindowView::closeEvent(QCloseEvent* event) {
    // Closing the window is one more way out: it asks first, like "HPM verlaten".
    event->ignore();
    sink_.choose_menu(binder_->model(), QStringLiteral("einde"));
}

}  // namespace hpm
