// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_dialog_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>

#include "accessibility.h"
#include "twips.h"
#include "window_style.h"

namespace hpm {

namespace {

// Builds the settings dialog as nested panels and frames at fixed places, and ties it to the
// window model by name. The constructor creates each control through the small helpers here, which
// give it an object name and a rectangle that tw_rect() has turned from twips into pixels. It then
// calls bind() and sets the spoken explanations and the Tab order, finding the controls again by
// those names. after_refresh() looks the two number boxes up in the model by the same names, so a
// name changed in one place must change everywhere.
template <typename T>
T* place(T* w, const char* name, const QRect& geometry) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

QCheckBox* add_check_box(QWidget* parent, const char* name, const QRect& geometry) {
    return place(new QCheckBox(parent), name, geometry);
}

QRadioButton* add_option(QWidget* parent, const char* name, const QRect& geometry) {
    auto* r = place(new QRadioButton(parent), name, geometry);
    // The model decides which option of a frame is selected.
    r->setAutoExclusive(false);
    return r;
}

// Plain text, so a caption holding a character such as "<" is drawn as it stands and not taken for
// rich text.
QLabel* add_label(QWidget* parent, const char* name, const QRect& geometry) {
    auto* l = place(new QLabel(parent), name, geometry);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QGroupBox* add_frame(QWidget* parent, const char* name, const QRect& geometry) {
    return place(new QGroupBox(parent), name, geometry);
}

// The pattern lets "-999" and "9999" be typed but not "-1000". An empty box and a lone minus match
// too, so code reading the value must cope with both. The box owns its validator.
QLineEdit* add_number_box(QWidget* parent, const char* name, const QRect& geometry) {
    auto* e = place(new QLineEdit(parent), name, geometry);
    // Only what the setting can hold: four characters at most, digits with a minus in front.
    // A validator and not a length limit, so a longer value from a hand-edited pupil file is
    // still shown whole.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]{0,3}|[0-9]{0,4}")), e));
    return e;
}

// The line's middle is at `top`: at the design size the 30 twips make a strip of 2 pixels. The
// 9045 is the upper panel's width, less 60 on each side, and has to change with that panel.
void add_sunken_line(QWidget* parent, int top) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(tw_rect(60, top - 15, 9045 - 120, 30));
    make_decorative(line);
}

// In a dialog a push button is an automatic default unless told otherwise, and Enter in a text box
// could then press it.
QPushButton* add_button(QWidget* parent, const char* name, const QRect& geometry) {
    auto* b = place(new QPushButton(parent), name, geometry);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

SettingsDialogView::SettingsDialogView(WindowModel& model, EventSink& sink)
    : ModalDialog(model, sink, QStringLiteral("instcancel")) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(sans_font(8.25, true));
    // 622 by 322 pixels at the design size. The size must be set before the back panel is made,
    // because that panel takes its geometry from rect().
    setFixedSize(px(9330), px(4830));
    QLabel* back = make_panel(this, "Panel3D1", rect());
    make_decorative(back);

    // Each rectangle is relative to its own parent, so moving a panel or frame moves what lies on
    // it.
    QLabel* upper = make_panel(back, "Panel3D2", tw_rect(120, 120, 9045, 3615));
    make_decorative(upper);
    add_check_box(upper, "divbutyesno", tw_rect(150, 150, 8745, 255));
    add_check_box(upper, "halfyesno", tw_rect(150, 480, 4300, 255));
    add_check_box(upper, "vermbaryesno", tw_rect(4600, 450, 4350, 255));
    add_check_box(upper, "randsomyesno", tw_rect(120, 840, 4400, 255));
    add_check_box(upper, "listleftyesno", tw_rect(4600, 750, 4350, 255));
    add_sunken_line(upper, 1100);
    add_sunken_line(upper, 2360);

    // This frame and the next both end at 2280, between the sunken lines at 1100 and 2360.
    QGroupBox* sum = add_frame(upper, "Frame3D1", tw_rect(120, 1170, 4200, 1110));
    add_option(sum, "dispdots", tw_rect(150, 330, 3900, 300));
    add_option(sum, "dispslash", tw_rect(150, 690, 3900, 300));

    QGroupBox* time = add_frame(upper, "Frame3D2", tw_rect(4440, 1200, 4485, 1080));
    add_number_box(time, "timetext", tw_rect(150, 330, 750, 330));
    add_label(time, "Label5", tw_rect(1000, 330, 3300, 330));
    add_label(time, "Label6", tw_rect(150, 690, 4250, 330));

    QGroupBox* speed = add_frame(upper, "Frame3D3", tw_rect(150, 2510, 4170, 1020));
    add_label(speed, "Label2", tw_rect(150, 450, 1050, 330));
    auto* bar = place(new QScrollBar(Qt::Horizontal, speed), "demospeedscroll",
                      tw_rect(1250, 465, 1950, 300));
    // An arrow key or a click on an end button moves the bar by 1, a click beside the slider by 5.
    bar->setSingleStep(1);
    bar->setPageStep(5);
    // In the Tab order like every other control: the arrow keys move it.
    bar->setFocusPolicy(Qt::StrongFocus);
    add_label(speed, "Label3", tw_rect(3300, 450, 800, 330));

    QGroupBox* constraints = add_frame(upper, "SSFrame3", tw_rect(4440, 2520, 4485, 1010));
    add_option(constraints, "consyesno", tw_rect(150, 330, 2100, 300));
    add_option(constraints, "cons1", tw_rect(2300, 330, 2100, 300));
    add_option(constraints, "cons10", tw_rect(150, 660, 2100, 300));
    add_option(constraints, "cons100", tw_rect(2300, 660, 2100, 300));

    QLabel* lower = make_panel(back, "Panel3D6", tw_rect(120, 3900, 9045, 795));
    make_decorative(lower);
    QGroupBox* start = add_frame(lower, "Beperkaanvang", tw_rect(90, 30, 5400, 735));
    add_label(start, "Label4", tw_rect(150, 345, 330, 330));
    add_number_box(start, "constext", tw_rect(480, 345, 600, 330));
    add_label(start, "Label1", tw_rect(1170, 345, 900, 330));
    add_label(start, "Label7", tw_rect(2100, 345, 3250, 330));
    add_button(lower, "instok", tw_rect(5635, 150, 1545, 495));
    add_button(lower, "instcancel", tw_rect(7330, 150, 1545, 495));

    // The search goes through all nested children, so the frames in between do not matter.
    // after_refresh() uses these pointers and skips one that is null.
    boxes_[0] = findChild<QLineEdit*>(QStringLiteral("timetext"));
    boxes_[1] = findChild<QLineEdit*>(QStringLiteral("constext"));

    bind();
    // The boxes and the bar are named after the frame that says what they hold.
    binder_->explain(QStringLiteral("timetext"), QStringLiteral("Frame3D2"));
    binder_->explain(QStringLiteral("constext"), QStringLiteral("Beperkaanvang"));
    binder_->explain(QStringLiteral("demospeedscroll"), QStringLiteral("Frame3D3"));
    QWidget* previous = nullptr;
    // Each pair of neighbours in the list is linked, which makes one chain from the first check
    // box to the cancel button. A name that is not found breaks the chain on both sides, as
    // `previous` is then null for the next one.
    for (const char* name :
         {"divbutyesno", "halfyesno", "vermbaryesno", "randsomyesno", "listleftyesno", "dispdots",
          "dispslash", "timetext", "demospeedscroll", "consyesno", "cons1", "cons10", "cons100",
          "constext", "instok", "instcancel"}) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(name));
        if (previous != nullptr && w != nullptr)
            setTabOrder(previous, w);
        previous = w;
    }
}

void SettingsDialogView::after_refresh() {
    // The binder gives a text box the model's length limit, which would cut a longer stored
    // value on the screen; here the validator limits what is typed, and the whole value shows.
    for (QLineEdit* box : boxes_) {
        if (box == nullptr)
            continue;
        // Setting the text would otherwise signal a change, as if the model's own value were new
        // input. The block ends with each pass of the loop.
        const QSignalBlocker block(box);
        // The limit has to go up before the text is set, or the text would be cut again. Raising
        // it does not bring back what was cut: with a limit of 4, "12345" has become "1234", so
        // the model's text is put in anew below.
        box->setMaxLength(32767);
        const Control* c = binder_->model().find(box->objectName());
        // setText() moves the cursor to the end, so a box that already shows the right text is
        // left alone.
        if (c != nullptr && box->text() != c->text)
            box->setText(c->text);
    }
}

}  // namespace hpm
