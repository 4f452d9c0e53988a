// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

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

QAccessibleInterface* decorative_factory(const QString& /*class_name*/, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr || !w->property(decorative_property).toBool())
        return nullptr;
    return new DecorativeInterface(w);
}

}  // namespace

void make_decorative(QWidget* w) {
    static const bool installed = [] {
        QAccessible::installFactory(decorative_factory);
        return true;
    }();
    (void)installed;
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
