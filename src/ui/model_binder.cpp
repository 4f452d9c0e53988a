// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_binder.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWidget>

#include "twips.h"

namespace hpm {

QString without_mnemonic(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

QString one_line_name(const QString& text) {
    return text.simplified();
}

ModelBinder::ModelBinder(WindowModel& model, QWidget* root, EventSink& sink)
    : QObject(root), model_(model), root_(root), sink_(sink) {
    for (Control* c : model_.controls()) {
        if (c->kind == ControlKind::menu_item) {
            if (auto* a = root->findChild<QAction*>(c->name)) {
                actions_.insert(c->name, a);
                const QString name = c->name;
                connect(a, &QAction::triggered, this,
                        [this, name] { sink_.choose_menu(model_, name); });
            }
            continue;
        }
        QWidget* w = root->objectName() == c->name ? root : root->findChild<QWidget*>(c->name);
        if (w == nullptr)
            continue;
        widgets_.insert(c->name, w);
        connect_widget(*c, w);
    }
    for (QMenu* menu : root->findChildren<QMenu*>()) {
        const QString name = menu->objectName();
        connect(menu, &QMenu::aboutToShow, this,
                [this, name] { sink_.menu_opening(model_, name); });
    }
}

QWidget* ModelBinder::widget(const QString& control) const {
    return widgets_.value(control);
}

void ModelBinder::explain(const QString& control, const QString& label) {
    explained_by_.insert(control, label);
}

void ModelBinder::name(const QString& control, const Namer& namer, const QString& description) {
    namers_.insert(control, namer);
    descriptions_.insert(control, description);
}

void ModelBinder::name(const QString& control, const QString& fixed, const QString& description) {
    name(
        control, [fixed](const Control&) { return fixed; }, description);
}

void ModelBinder::describe(const QString& control, const QString& description) {
    descriptions_.insert(control, description);
}

void ModelBinder::enter_presses(const QString& text_box, const QString& button) {
    enter_presses_.insert(text_box, button);
    if (auto* edit = qobject_cast<QLineEdit*>(widget(text_box))) {
        connect(edit, &QLineEdit::returnPressed, this, [this, button] {
            if (!copying_)
                sink_.press(model_, button);
        });
    }
}

void ModelBinder::connect_widget(Control& c, QWidget* w) {
    const QString name = c.name;
    w->installEventFilter(this);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // A two-state button is activated by a change of its state, however it came about (a
        // click, Space, or an assistive technology's "Toggle", which emits no click); any
        // other button by its click. Either way the model, not the widget, decides what the
        // state becomes: the next copy shows it.
        connect(b, &QAbstractButton::clicked, this, [this, b, name] {
            if (!copying_ && !b->isCheckable())
                sink_.press(model_, name);
        });
        connect(b, &QAbstractButton::toggled, this, [this, name] {
            if (!copying_)
                sink_.press(model_, name);
        });
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Every change that does not come from the model counts as typed: keys, paste, and text
        // set through the accessibility interface.
        connect(e, &QLineEdit::textChanged, this, [this, name](const QString& text) {
            if (!copying_)
                sink_.type(model_, name, text);
        });
    } else if (auto* s = qobject_cast<QScrollBar*>(w)) {
        connect(s, &QScrollBar::valueChanged, this, [this, name](int value) {
            if (!copying_)
                sink_.scroll(model_, name, value);
        });
    }
}

bool ModelBinder::eventFilter(QObject* watched, QEvent* event) {
    if (copying_)
        return false;
    if (event->type() == QEvent::FocusIn) {
        // Only a focus move the user made is an event: focus set by the program, or coming
        // back when a window or menu closes, must not run a handler a second time.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
            reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
            sink_.focus(model_, watched->objectName());
        }
    } else if (event->type() == QEvent::KeyPress) {
        // Enter on a focused button clicks it, as it does in the program's dialogs, so the
        // windows can be worked with the keyboard alone.
        auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button != nullptr && key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            button->click();
            return true;
        }
    }
    return false;
}

QString ModelBinder::accessible_name(const Control& c) const {
    if (const auto namer = namers_.constFind(c.name); namer != namers_.constEnd())
        return one_line_name(namer.value()(c));
    const QString label = explained_by_.value(c.name);
    if (!label.isEmpty()) {
        if (const Control* l = model_.find(label))
            return one_line_name(without_mnemonic(l->text));
    }
    switch (c.kind) {
        case ControlKind::button:
        case ControlKind::ribbon:
        case ControlKind::check_box:
        case ControlKind::option:
        case ControlKind::frame:
            return one_line_name(without_mnemonic(c.text));
        case ControlKind::label:
        case ControlKind::panel:
            return one_line_name(c.text);
        default:
            // A box, a list or a bar without a label of its own is named by its view; an
            // object name would only be read out as a code.
            return {};
    }
}

void ModelBinder::copy_to_widgets() {
    if (root_.isNull())
        return;
    copying_ = true;
    if (root_->isWindow() && root_->windowTitle() != model_.caption) {
        root_->setWindowTitle(model_.caption);
    }
    for (const Control* c : model_.controls()) {
        if (c->kind == ControlKind::menu_item) {
            if (QAction* a = actions_.value(c->name))
                copy_action(*c, a);
            continue;
        }
        QWidget* w = widgets_.value(c->name);
        if (w == nullptr)
            continue;
        const QSignalBlocker block(w);
        copy(*c, w);
    }
    if (!model_.focus.isEmpty()) {
        QWidget* w = widgets_.value(model_.focus);
        if (w != nullptr && w != root_ && w->isEnabled() && !w->isHidden() && !w->hasFocus()) {
            w->setFocus(Qt::OtherFocusReason);
        }
    }
    copying_ = false;
}

void ModelBinder::copy_action(const Control& c, QAction* a) {
    const QSignalBlocker block(a);
    if (a->text() != c.text)
        a->setText(c.text);
    a->setEnabled(c.enabled);
    a->setVisible(c.visible);
}

namespace {

void copy_list(const Control& c, QListWidget* list) {
    const int have = list->count();
    const auto want = static_cast<int>(c.items.size());
    // The worksheet only ever grows between two sums, so only the new lines are appended; a
    // line that changed (a cut separator) or a shorter list means the lines are laid anew.
    bool prefix = have <= want;
    for (int i = 0; prefix && i < have; ++i) {
        prefix = list->item(i)->text() == c.items[i];
    }
    if (!prefix) {
        list->clear();
    }
    for (int i = list->count(); i < want; ++i) list->addItem(c.items[i]);
    if (c.selected >= 1 && c.selected <= want) {
        // The line is selected; it becomes the current one (the keyboard's, and the one a
        // screen reader hears as focused) only while the list has the focus: Qt tells assistive
        // technology that a list's new current line has the focus, wherever the keyboard is.
        if (list->hasFocus()) {
            list->setCurrentRow(c.selected - 1);
        } else {
            QItemSelectionModel* selection = list->selectionModel();
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            selection->select(list->model()->index(c.selected - 1, 0),
                              QItemSelectionModel::ClearAndSelect);
        }
        list->scrollToItem(list->item(c.selected - 1));
    } else {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
}

// `shown` remembers the text last put into a viewer: a session log can run to megabytes, and
// it is not read back out of the widget after every event.
void copy_text(const Control& c, QWidget* w, QString& shown) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != c.text) {
            const int cursor = e->cursorPosition();
            e->setText(c.text);
            e->setCursorPosition(std::min(cursor, static_cast<int>(c.text.size())));
        }
        e->setMaxLength(c.max_length > 0 ? c.max_length : 32767);
        e->setReadOnly(c.read_only);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        if (shown.isNull() || shown != c.text) {
            QString lines = c.text;
            lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            p->setPlainText(lines);
            shown = c.text;
            if (shown.isNull())
                shown = QLatin1String("");
        }
        p->setReadOnly(c.read_only);
    }
}

void set_grey(QWidget* w, bool grey) {
    const QColor colour = grey ? QColor(128, 128, 128) : QColor(Qt::black);
    QPalette pal = w->palette();
    if (pal.color(QPalette::WindowText) == colour)
        return;
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::ButtonText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

}  // namespace

void ModelBinder::copy(const Control& c, QWidget* w) {
    switch (c.kind) {
        case ControlKind::label:
        case ControlKind::panel:
            if (auto* l = qobject_cast<QLabel*>(w); l != nullptr && l->text() != c.text) {
                l->setText(c.text);
            }
            break;
        case ControlKind::button:
        case ControlKind::ribbon:
        case ControlKind::check_box:
        case ControlKind::option:
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                if (b->text() != c.text)
                    b->setText(c.text);
                if (c.kind != ControlKind::button) {
                    b->setCheckable(true);
                    b->setChecked(c.down);
                }
            }
            break;
        case ControlKind::frame:
            if (auto* g = qobject_cast<QGroupBox*>(w); g != nullptr && g->title() != c.text) {
                g->setTitle(c.text);
            }
            break;
        case ControlKind::text_box:
            copy_text(c, w, viewer_text_[c.name]);
            break;
        case ControlKind::list_box:
            if (auto* l = qobject_cast<QListWidget*>(w))
                copy_list(c, l);
            break;
        case ControlKind::scroll_bar:
            if (auto* s = qobject_cast<QScrollBar*>(w)) {
                s->setRange(c.minimum, std::max(c.minimum, c.maximum));
                s->setValue(c.value);
            }
            break;
        case ControlKind::picture:
            if (c.value > 0 && w->width() != px(c.value))
                w->resize(px(c.value), w->height());
            break;
        case ControlKind::shape:
        case ControlKind::menu_item:
            break;
    }
    if (c.kind == ControlKind::label || c.grey)
        set_grey(w, c.grey);
    const QString accessible = accessible_name(c);
    if (w->accessibleName() != accessible)
        w->setAccessibleName(accessible);
    const QString description = descriptions_.value(c.name);
    if (w->accessibleDescription() != description)
        w->setAccessibleDescription(description);
    if (w != root_) {
        if (w->testAttribute(Qt::WA_ForceDisabled) == c.enabled)
            w->setEnabled(c.enabled);
        if (w->isHidden() == c.visible)
            w->setVisible(c.visible);
    }
}

}  // namespace hpm
