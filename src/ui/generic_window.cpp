/*
 * Turns a window model into a Qt window. make_window picks the class: a model named aanmeldfrm and
 * a MachineWindow have a layout of their own, and any other model gets a GenericWindow. That one
 * walks the model's controls in order, has make_control build a fitting widget for each, and
 * stacks them in one column under their model names. The binder is made last, when the named
 * widgets are there.
 */
#include "generic_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "aanmeldfrm.h"
#include "hpm1.h"
#include "machine/machine_window.h"
#include "window_style.h"

namespace hpm {

namespace {

QWidget* make_control(const Control& c, QWidget* parent) {
    switch (c.kind) {
        case ControlKind::label: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
            return l;
        }
        case ControlKind::panel: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
            l->setFrameStyle(QFrame::Panel | QFrame::Raised);
            l->setAlignment(Qt::AlignCenter);
            l->setMinimumHeight(40);
            return l;
        }
        case ControlKind::button: {
            auto* b = new QPushButton(parent);
            // Inside a QDialog push buttons are auto-default unless told otherwise, and Enter in
            // another control could then press one.
            b->setAutoDefault(false);
            return b;
        }
        case ControlKind::ribbon: {
            auto* b = new QPushButton(parent);
            b->setCheckable(true);
            b->setAutoDefault(false);
            return b;
        }
        case ControlKind::check_box:
            return new QCheckBox(parent);
        case ControlKind::option: {
            auto* r = new QRadioButton(parent);
            // The model decides which option is selected.
            r->setAutoExclusive(false);
            return r;
        }
        case ControlKind::frame:
            return new QGroupBox(parent);
        case ControlKind::text_box:
            // Read-only text becomes a multi-line view that keeps its lines unwrapped; other text
            // boxes hold a single line.
            if (c.read_only) {
                auto* p = new QPlainTextEdit(parent);
                p->setLineWrapMode(QPlainTextEdit::NoWrap);
                p->setMinimumSize(560, 360);
                return p;
            }
            return new QLineEdit(parent);
        case ControlKind::list_box:
            return new QListWidget(parent);
        case ControlKind::scroll_bar:
            return new QScrollBar(Qt::Horizontal, parent);
        case ControlKind::picture:
        case ControlKind::shape:
            return new QFrame(parent);
        case ControlKind::menu_item:
            // A menu item has no place in the column; the constructor skips a control for which it
            // gets nullptr.
            return nullptr;
    }
    return nullptr;
}

}  // namespace

GenericWindow::GenericWindow(WindowModel& model, EventSink& sink) {
    setObjectName(model.name);
    // CustomizeWindowHint switches off the default title bar buttons, and as no close button is
    // asked for again, just the title remains.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(model.name == QLatin1String("resfrm") ? courier_font(10, false)
                                                  : sans_font(8.25, true));
    make_white(this);
    // Wide enough for a caption and a title bar, however little the window holds.
    setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    for (const Control* c : model.controls()) {
        QWidget* w = make_control(*c, this);
        if (w == nullptr)
            continue;
        w->setObjectName(c->name);
        layout->addWidget(w);
    }
    binder_ = new ModelBinder(model, this, sink);
}

// An ignored close event leaves the window open, so a call of close() from code has no effect on
// it either.
void GenericWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

std::unique_ptr<BoundWindow> make_window(WindowModel& model, EventSink& sink) {
    if (model.name == QLatin1String("aanmeldfrm")) {
        return std::make_unique<Aanmeldfrm>(model, sink);
    }
    // Hpm1 needs the MachineWindow itself, not just its base. The cast tests the model's real type
    // and gives nullptr for another one, which then falls through to the generic window.
    if (auto* machine = dynamic_cast<MachineWindow*>(&model)) {
        return std::make_unique<Hpm1>(*machine, sink);
    }
    return std::make_unique<GenericWindow>(model, sink);
}

}  // namespace hpm
