// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop_menu.h"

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
    // The selection model is null while the table has no model, and then nobody counts as chosen.
    const QItemSelectionModel* selection = window->overview()->table()->selectionModel();
    if (selection == nullptr)
        return keys;
    // selectedRows gives the first-column index of a row selected over its full width. Empty and
    // repeated keys are dropped, so rows with "a", "" and "a" give just "a".
    for (const QModelIndex& row : selection->selectedRows()) {
        const QString key = row.data(klas::key_role).toString();
        if (!key.isEmpty() && !keys.contains(key))
            keys << key;
    }
    return keys;
}

}  // namespace

void add_workshop_menu(MainWindow* window) {
    QMenu* menu = window->menuBar()->addMenu(QStringLiteral("&Werkplaats"));
    menu->setObjectName(QStringLiteral("werkplaats"));
    menu->addAction(QStringLiteral("&Instellingen toepassen op…"), window, [window] {
        // The folder and the selection are read when the item is clicked, so they are the current
        // ones.
        ApplySettingsDialog dialog(window->source().folder(), chosen_pupils(window), window);
        dialog.exec();
        // The dialog can write while it is open, whichever way it is closed, so the class is read
        // again regardless of its result.
        window->source().reload();
    });
}

}  // namespace hpm::begeleider
