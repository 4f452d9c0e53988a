// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine_window_view.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <iterator>
#include <utility>

#include "accessibility.h"
#include "announcer.h"
#include "machine/machine_window.h"
#include "twips.h"
#include "window_style.h"

namespace hpm {

namespace {

constexpr int panel_top = 200;
// Both panels side by side, with the margins of the design on either side.
constexpr int panels_width = 200 + 4560 + 85 + 4560 + 200;

QLabel* add_label(QWidget* parent, const char* name, const QRect& geometry) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // Without this a QLabel guesses the format, and text that looks like markup would be shown as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setGeometry(geometry);
    return l;
}

QLabel* add_display(QWidget* parent, const char* name, const QRect& geometry) {
    QLabel* l = add_label(parent, name, geometry);
    l->setFont(courier_font(13.5, true));
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setIndent(4);
    return l;
}

QPushButton* add_button(QWidget* parent, const char* name, const QRect& geometry) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setAutoDefault(false);
    return b;
}

// A red rectangle drawn around a button, beneath it, so that the button stays clickable.
void add_shape(QWidget* parent, const char* name, const QRect& around) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->setStyleSheet(QStringLiteral("QFrame { border: 3px solid rgb(255, 0, 0); }"));
    // Four pixels larger on each side: the border takes three, which leaves one pixel free between
    // it and the button. A button of 100 by 30 gets a frame of 108 by 38.
    f->setGeometry(around.adjusted(-4, -4, 4, 4));
    f->hide();
    make_decorative(f);
}

QAction* add_item(QMenu* menu, const char* name) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

void make_background(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    // A child widget does not paint its palette's Window colour unless this is on; the colour
    // alone would change nothing.
    w->setAutoFillBackground(true);
}

}  // namespace

MachineWindowView::MachineWindowView(MachineWindow& model, EventSink& sink) : model_(model) {
    setObjectName(model.name);
    // No maximize and no close button: the pupil leaves through "HPM Stoppen" or the menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint);
    setFont(courier_font(12, true));
    make_white(this);

    name_menu_bar(menuBar());
    QMenu* hpm = add_menu(menuBar(), "hpm", QStringLiteral("&Hapmolen"));
    add_item(hpm, "einde");
    QMenu* help = add_menu(menuBar(), "help", QStringLiteral("&Help"));
    // "&Hapmolen" takes Alt+H first: the help is reached by F1 as well.
    add_item(help, "helpwerk")->setShortcut(QKeySequence::HelpContents);
    add_item(help, "helpbuttons");
    help->addSeparator()->setObjectName(QStringLiteral("sep1"));
    add_item(help, "info");

    auto* area = new QWidget(this);
    make_white(area);
    make_decorative(area);
    setCentralWidget(area);

    // The worksheet.
    QLabel* sheet = make_panel(area, "Panel3D6", tw_rect(200, panel_top, 4560, 6360));
    worksheet_ = sheet;
    make_decorative(sheet);
    auto* outline = new QFrame(sheet);
    outline->setObjectName(QStringLiteral("Shape1"));
    outline->setFrameStyle(QFrame::Box | QFrame::Plain);
    outline->setGeometry(tw_rect(105, 105, 4350, 6150));
    outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    make_decorative(outline);
    QLabel* heading = add_label(sheet, "Label3", tw_rect(120, 120, 4320, 420));
    make_white(heading);
    // The sum is the first thing a pupil at the keyboard reads: Tab reaches it before the
    // worksheet and the buttons, in the window's order.
    heading->setFocusPolicy(Qt::TabFocus);
    list_ = new QListWidget(sheet);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setGeometry(tw_rect(120, 540, 4320, 5700));
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFocusPolicy(Qt::TabFocus);
    list_->installEventFilter(this);
    auto* picture = new QWidget(sheet);
    picture->setObjectName(QStringLiteral("Picture1"));
    make_white(picture);
    picture->setGeometry(px(120), px(540), px(2565), px(45));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    make_decorative(picture);
    auto* rule = new QFrame(sheet);
    rule->setObjectName(QStringLiteral("Frame1"));
    rule->setAttribute(Qt::WA_TransparentForMouseEvents);
    make_background(rule, Qt::black);
    make_decorative(rule);
    rule_ = rule;

    // The controls.
    QLabel* panel = make_panel(area, "Panel3D2", tw_rect(4845, panel_top, 4560, 6360));
    controls_ = panel;
    make_decorative(panel);
    const int left = 240;
    const int width = 4080;
    add_display(panel, "Label1", tw_rect(left, 200, width, 450));
    QLabel* cover = make_panel(panel, "Panel3D9", tw_rect(left, 200, width, 450));
    cover->raise();
    make_decorative(cover);
    add_display(panel, "Label2", tw_rect(left, 750, width, 450));

    const char* factor_names[] = {"fac_1", "fac_10", "fac_100", "fac_1000"};
    const char* factor_shapes[] = {"Shape2", "Shape3", "Shape4", "Shape5"};
    const int factor_width = (width - 3 * 90) / 4;
    for (int i = 0; i < 4; ++i) {
        const QRect r = tw_rect(left + i * (factor_width + 90), 1350, factor_width, 450);
        add_shape(panel, factor_shapes[i], r);
    }
    const int half = (width - 120) / 2;
    add_shape(panel, "Shape6", tw_rect(left, 1920, half, 450));
    add_shape(panel, "Shape7", tw_rect(left + half + 120, 1920, half, 450));
    for (int i = 0; i < 4; ++i) {
        add_button(panel, factor_names[i],
                   tw_rect(left + i * (factor_width + 90), 1350, factor_width, 450));
    }
    add_button(panel, "eraf", tw_rect(left, 1920, half, 450));
    add_button(panel, "somaf", tw_rect(left + half + 120, 1920, half, 450));
    add_button(panel, "erbij", tw_rect(left, 2490, half, 450));
    add_button(panel, "herstel", tw_rect(left + half + 120, 2490, half, 450));

    QLabel* message = add_label(panel, "Label8", tw_rect(left, 3090, width, 360));
    make_background(message, Qt::cyan);
    // The four scores stand under the words of the score header " Tijd   Acc   Eff1   Eff2",
    // each right-aligned in three characters.
    const int digit = QFontMetrics(font()).horizontalAdvance(QLatin1Char('0'));
    const int score_columns[] = {2, 8, 15, 22};
    const char* score_names[] = {"Label4", "Label5", "Label6", "Label7"};
    // The time score's place also shows the demo's answers, five characters wide; the blank
    // columns between the scores leave room for them.
    const int score_widths[] = {5, 3, 3, 3};
    for (int i = 0; i < 4; ++i) {
        QLabel* score = add_label(panel, score_names[i], QRect());
        score->setGeometry(px(left) + digit * score_columns[i], px(3480),
                           digit * score_widths[i] + 4, px(360));
    }
    auto* answer = new QLineEdit(panel);
    answer->setObjectName(QStringLiteral("Text1"));
    answer->setGeometry(tw_rect(left, 3900, width, 420));
    answer->hide();

    QLabel* bottom = make_panel(panel, "Panel3D4", tw_rect(left, 4440, width, 1800));
    bottom->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    bottom->setMargin(4);
    const int bottom_half = (width - 360) / 2;
    const QRect ok_rect = tw_rect(120, 480, bottom_half, 450);
    add_shape(bottom, "Shape8", ok_rect);
    add_button(bottom, "OK", ok_rect)->hide();
    add_button(bottom, "stop", tw_rect(240 + bottom_half, 480, bottom_half, 450));
    add_button(bottom, "demostop", tw_rect(240 + bottom_half, 1020, bottom_half, 450))->hide();
    QLabel* notice = make_panel(bottom, "Panel3D10", tw_rect(120, 1020, bottom_half, 660));
    notice->setWordWrap(true);
    // In the text size of the start window, so the whole notice fits in its panel.
    notice->setFont(sans_font(8.25, true));
    notice->hide();

    binder_ = new ModelBinder(model, this, sink);
    binder_->explain(QStringLiteral("Text1"), QStringLiteral("Label8"));
    binder_->name(QStringLiteral("List1"), QStringLiteral("Werkblad"));
    binder_->name(QStringLiteral("Label3"), [](const Control& c) {
        const QString sum = sum_heading_text(c.text);
        return sum.isEmpty() ? QStringLiteral("Som") : QStringLiteral("Som: ") + sum;
    });
    // The rest is not read out while its cover hides it from the pupil.
    binder_->name(QStringLiteral("Label1"), [this](const Control& c) {
        return model_.rest_cover.visible ? QString() : c.text;
    });
    // Under the score header a score is read with its word; the demo shows its answers in the
    // first place, and those are read as they stand.
    const std::pair<const char*, const char*> scores[] = {
        {"Label4", "Tijd"}, {"Label5", "Acc"}, {"Label6", "Eff1"}, {"Label7", "Eff2"}};
    const QString descriptions[] = {QStringLiteral("Tijdscore"), QStringLiteral("Nauwkeurigheid"),
                                    QStringLiteral("Efficiëntie 1"),
                                    QStringLiteral("Efficiëntie 2")};
    for (size_t i = 0; i < std::size(scores); ++i) {
        const QString word = QString::fromLatin1(scores[i].second);
        binder_->name(
            QString::fromLatin1(scores[i].first),
            [this, word](const Control& c) -> QString {
                if (model_.message_line.text.simplified() != QLatin1String("Tijd Acc Eff1 Eff2"))
                    return c.text;
                return word + QStringLiteral(": ") + c.text.trimmed() + QStringLiteral(" %");
            },
            descriptions[i]);
    }
    for (const char* factor : {"1", "10", "100", "1000"}) {
        binder_->describe(QStringLiteral("fac_") + QLatin1String(factor),
                          QStringLiteral("Een hap van ") + QLatin1String(factor) +
                              QStringLiteral(" keer de deler"));
    }
    binder_->describe(QStringLiteral("Panel3D4"), QStringLiteral("Somnummer en level"));
    binder_->enter_presses(QStringLiteral("Text1"), QStringLiteral("OK"));
    place_panels();
    report_lines_in_view();
    announcer_ = std::make_unique<Announcer>(this);
}

MachineWindowView::~MachineWindowView() = default;

void MachineWindowView::place_panels() {
    // The two panels stand in the middle of a window wider than they need (a large screen, or
    // a size that the window's height limits), so the pupil's eyes need not go to one side.
    const int margin = std::max(0, (centralWidget()->width() - px(panels_width)) / 2);
    worksheet_->move(margin + px(model_.worksheet_panel.value), px(panel_top));
    controls_->move(margin + px(model_.control_panel.value), px(panel_top));
    // The rule stands in the blank columns between the dividend's column and the quotient's,
    // at the middle of the worksheet lines' fifteenth character.
    const int digit = QFontMetrics(list_->font()).horizontalAdvance(QLatin1Char('0'));
    const int text_left = list_->x() + list_->frameWidth() + 3;
    rule_->setGeometry(text_left + digit * 29 / 2, list_->y() + 1, std::max(1, px(15)),
                       list_->height() - 2);
}

QSize MachineWindowView::needed_size() {
    // The two panels and the margin around them, under the menu bar: the window's content has
    // no layout, its places are the design's.
    return {px(panels_width), menuBar()->sizeHint().height() + px(panel_top + 6360 + panel_top)};
}

int MachineWindowView::lines_in_view() const {
    const int line = list_->count() > 0 ? list_->sizeHintForRow(0)
                                        : QFontMetrics(list_->font()).lineSpacing() + 2;
    if (line <= 0)
        return 1;
    return std::max(1, list_->viewport()->height() / line);
}

void MachineWindowView::report_lines_in_view() {
    model_.list_lines_in_view = lines_in_view();
}

void MachineWindowView::after_refresh() {
    place_panels();
    report_lines_in_view();
    name_worksheet_rows();
    speak_changes();
}

void MachineWindowView::name_worksheet_rows() {
    const QStringList& rows = model_.worksheet_list.items;
    for (int i = 0; i < list_->count() && i < rows.size(); ++i) {
        QListWidgetItem* item = list_->item(i);
        const QString text = worksheet_row_text(rows, i);
        if (item->data(Qt::AccessibleTextRole).toString() != text)
            item->setData(Qt::AccessibleTextRole, text);
    }
}

void MachineWindowView::speak_changes() {
    if (session_ == nullptr || !isVisible())
        return;
    const SpokenState now = spoken_state(*session_, model_);
    const QStringList said = spoken_changes(spoken_, now);
    spoken_ = now;
    announcer_->say(said);
}

void MachineWindowView::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    place_panels();
}

bool MachineWindowView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::Resize)
        report_lines_in_view();
    // The worksheet's selected line is the keyboard's while the worksheet has the focus, so the
    // arrow keys read on from there; when the focus leaves, no line keeps it.
    if (watched == list_ && event->type() == QEvent::FocusIn) {
        const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
        if (!selected.isEmpty())
            list_->selectionModel()->setCurrentIndex(selected.front(),
                                                     QItemSelectionModel::NoUpdate);
    } else if (watched == list_ && event->type() == QEvent::FocusOut) {
        list_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MachineWindowView::closeEvent(QCloseEvent* event) {
    // Neither the window manager nor Alt+F4 ends a session: the pupil's work would go unsaved.
    event->ignore();
}

}  // namespace hpm
