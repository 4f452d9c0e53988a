// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QWidget>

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

QAccessibleInterface* factory(const QString& /*class_name*/, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr)
        return nullptr;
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
