// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "read_only_table.h"

#include <QHeaderView>

namespace hpm::begeleider {

// Sets up the look once and leaves the fitting of columns and rows to the resets of the model.
QTableView* read_only_table(QAbstractItemModel* model, QWidget* parent, TableLook look) {
    auto* t = new QTableView(parent);
    t->setModel(model);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (look.one_row_at_a_time)
        t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setAlternatingRowColors(true);
    t->setWordWrap(look.wrap_words);
    t->setSortingEnabled(look.sortable);
    // With t as context the connection ends with the table, even if the model lives on. Rows come
    // after columns, because the height of wrapped text depends on the width.
    QObject::connect(model, &QAbstractItemModel::modelReset, t, [t, fit_rows = look.fit_rows] {
        t->resizeColumnsToContents();
        if (fit_rows)
            t->resizeRowsToContents();
    });
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

}  // namespace hpm::begeleider
