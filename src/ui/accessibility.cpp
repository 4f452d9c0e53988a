// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "announcer.h"
#include "model_binder.h"

namespace hpm {

namespace {

const char* const decorative_property = "hapmolen_decorative";

// A panel holding controls is a nameless pane; a decoration of its own (a rule, a highlight)
// is blank space, and invisible.
class DecorativeInterface : public QAccessibleWidget {
  public:
    explicit DecorativeInterface(QWidget* w)
        : QAccessibleWidget(w, w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()
                                   ? QAccessible::Whitespace
                                   : QAccessible::Pane) {}

    QString text(QAccessible::Text t) const override {
        // The children (the controls on a panel) are read; the panel itself says nothing.
        if (t == QAccessible::Name || t == QAccessible::Description)
            return {};
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        if (childCount() == 0)
            st.invisible = true;
        st.focusable = false;
        return st;
    }
};

// An option button whose frame's exclusivity is kept by the model: Qt would announce it as a
// check box, as it does every two-state button that is not exclusive by itself.
class OptionInterface : public QAccessibleWidget {
  public:
    explicit OptionInterface(QRadioButton* b) : QAccessibleWidget(b, QAccessible::RadioButton) {
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        st.checkable = true;
        st.checked = button()->isChecked();
        return st;
    }
    QString text(QAccessible::Text t) const override {
        QString shown = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && shown.isEmpty())
            shown = without_mnemonic(button()->text());
        return shown;
    }
    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == toggleAction()) {
            if (widget()->isEnabled())
                button()->toggle();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

// A message box's row of buttons hands the keyboard to its default button (its focus proxy),
// and Qt then reports the row as focused as well as the button: a screen reader would hear
// two controls with the focus. Only the button has it.
class ButtonRowInterface : public QAccessibleWidget {
  public:
    explicit ButtonRowInterface(QWidget* w) : QAccessibleWidget(w) {}

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        if (widget()->focusProxy() != nullptr)
            st.focused = false;
        return st;
    }
};

// Qt reports a control's place to assistive technology in its own device-independent pixels,
// where the accessibility bus wants the screen's pixels: with a scale factor of 1.5 a magnifier
// that follows the focus would look at two thirds of the real place. Every interface of the
// program's widgets goes through this one, which hands on everything except the places, and
// turns those into the screen's pixels.
class ScreenPixels : public QAccessibleInterface {
  public:
    explicit ScreenPixels(QAccessibleInterface* inner)
        : inner_(inner), inner_id_(QAccessible::uniqueId(inner)) {}
    ~ScreenPixels() override { QAccessible::deleteAccessibleInterface(inner_id_); }
    ScreenPixels(const ScreenPixels&) = delete;
    ScreenPixels& operator=(const ScreenPixels&) = delete;

    bool isValid() const override { return inner_->isValid(); }
    QObject* object() const override { return inner_->object(); }
    QWindow* window() const override { return inner_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        return inner_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return inner_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = to_logical(QPoint(x, y));
        return inner_->childAt(p.x(), p.y());
    }
    QAccessibleInterface* parent() const override { return inner_->parent(); }
    QAccessibleInterface* child(int index) const override { return inner_->child(index); }
    int childCount() const override { return inner_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return inner_->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return inner_->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { inner_->setText(t, text); }
    QRect rect() const override { return to_screen(inner_->rect()); }
    QAccessible::Role role() const override { return inner_->role(); }
    QAccessible::State state() const override { return inner_->state(); }
    QColor foregroundColor() const override { return inner_->foregroundColor(); }
    QColor backgroundColor() const override { return inner_->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return inner_->interface_cast(type);
    }
    void virtual_hook(int id, void* data) override { inner_->virtual_hook(id, data); }

  private:
    // The screen the control is on, its place in Qt's pixels and the factor to the screen's.
    struct Scale {
        QPointF origin;
        qreal factor = 1;
    };
    Scale scale() const {
        Scale sc;
        auto* w = qobject_cast<QWidget*>(inner_->object());
        if (w == nullptr)
            return sc;
        QWindow* window = w->window()->windowHandle();
        QScreen* screen = window != nullptr ? window->screen() : w->screen();
        if (screen == nullptr)
            return sc;
        sc.origin = screen->geometry().topLeft();
        sc.factor = window != nullptr ? window->devicePixelRatio() : screen->devicePixelRatio();
        return sc;
    }
    QRect to_screen(const QRect& r) const {
        const Scale sc = scale();
        if (qFuzzyCompare(sc.factor, 1.0) || r.isEmpty())
            return r;
        return screen_rect(r, sc.origin, sc.factor);
    }
    QPoint to_logical(const QPoint& p) const {
        const Scale sc = scale();
        return (sc.origin + (QPointF(p) - sc.origin) / sc.factor).toPoint();
    }

    QAccessibleInterface* inner_;
    QAccessible::Id inner_id_;
};

// Our own factory is asked first; while it asks Qt for the interface it wraps, it is out of
// the way.
bool asking_qt = false;

QAccessibleInterface* own_interface(QWidget* w);

QAccessibleInterface* factory(const QString& /*class_name*/, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr || asking_qt)
        return nullptr;
    QAccessibleInterface* inner = own_interface(w);
    if (inner == nullptr) {
        asking_qt = true;
        inner = QAccessible::queryAccessibleInterface(w);
        asking_qt = false;
    }
    if (inner == nullptr)
        return nullptr;
    return new ScreenPixels(inner);
}

QAccessibleInterface* own_interface(QWidget* w) {
    if (QAccessibleInterface* note = Announcer::interface_for(w))
        return note;
    if (w->property(decorative_property).toBool())
        return new DecorativeInterface(w);
    if (qobject_cast<QDialogButtonBox*>(w) != nullptr)
        return new ButtonRowInterface(w);
    if (auto* option = qobject_cast<QRadioButton*>(w);
        option != nullptr && !option->autoExclusive())
        return new OptionInterface(option);
    return nullptr;
}

}  // namespace

void install_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

QRect screen_rect(const QRect& logical, const QPointF& screen_origin, qreal factor) {
    const QPointF top_left = screen_origin + (QPointF(logical.topLeft()) - screen_origin) * factor;
    return {top_left.toPoint(), (QSizeF(logical.size()) * factor).toSize()};
}

void make_decorative(QWidget* w) {
    install_accessibility();
    w->setProperty(decorative_property, true);
}

void name_menu_bar(QMenuBar* bar) {
    bar->setAccessibleName(QStringLiteral("Menubalk"));
}

QMenu* add_menu(QMenuBar* bar, const char* name, const QString& title) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setAccessibleName(without_mnemonic(title));
    return menu;
}

}  // namespace hpm
