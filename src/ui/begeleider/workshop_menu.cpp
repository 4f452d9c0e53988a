// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop_menu.h"

#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>

#include "class_view.h"
#include "klas/class_table.h"
#include "window.h"
#include "workshop_settings_view.h"

namespace hpm::begeleider {

namespace {

// The keys of the pupils whose rows are selected in the class overview.
QStringList chosen_pupils(MainWindow* window) {
    QStringList keys;
    const QItemSelectionModel* selection = window->overview()->table()->selectionModel();
    // A table without a model has no selection model; nothing is chosen then.
    if (selection == nullptr)
        return keys;
    // selectedRows() gives one index per fully selected row, in the first column, so the key is
    // asked of that column.
    for (const QModelIndex& row : selection->selectedRows()) {
        const QString key = row.data(klas::key_role).toString();
        if (!key.isEmpty() && !keys.contains(key))
            keys << key;
    }
    return keys;
}

// The window stays open while a form asks and the teacher chooses "Annuleren".
class CloseGuard : public QObject {
  public:
    explicit CloseGuard(MainWindow* window) : QObject(window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The question comes last in the test because it puts dialogs on the screen: only a close
        // of this very window may reach it. A close event counts as accepted until ignore() is
        // called, and returning true keeps it from the window's own handler.
        if (watched == window_ && event->type() == QEvent::Close && !workshop_may_leave(window_)) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    MainWindow* window_;
};

}  // namespace

// Stops at the first form the teacher stays on. With edits in tabs 0, 1 and 2 and a refusal at 1,
// tab 0 has already been dealt with and tab 2 is not asked.
bool workshop_may_leave(MainWindow* window) {
    QTabWidget* tabs = window->tabs();
    for (int i = 0; i < tabs->count(); ++i) {
        // EditedForm is no QWidget but a second base beside it, so this casts across; a tab of
        // another kind gives null and is passed over.
        auto* form = dynamic_cast<EditedForm*>(tabs->widget(i));
        if (form == nullptr || !form->edited())
            continue;
        tabs->setCurrentIndex(i);
        if (!form->may_leave())
            return false;
    }
    return true;
}

void add_workshop_menu(MainWindow* window) {
    window->installEventFilter(new CloseGuard(window));
    QMenu* menu = window->menuBar()->addMenu(QStringLiteral("&Werkplaats"));
    menu->setObjectName(QStringLiteral("werkplaats"));
    menu->addAction(QStringLiteral("&Instellingen toepassen op…"), window, [window] {
        ApplySettingsDialog dialog(window->source().folder(), chosen_pupils(window), window);
        dialog.exec();
        // The dialog writes while it is open, so the class is read again however it was closed.
        window->source().reload();
    });
}

}  // namespace hpm::begeleider
