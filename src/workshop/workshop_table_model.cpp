// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/workshop_table_model.h"

namespace hpm::klas {

// Answers a Qt view's questions about size and headings from what the subclass supplies.
int WorkshopTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : row_total();
}

int WorkshopTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant WorkshopTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return row_heading(section);
    // Only columns are range-checked here; a row number reaches row_heading as the caller gave it,
    // so an override must not index with it unchecked.
    if (section < 0 || section >= columns_)
        return {};
    return column_heading(section);
}

}  // namespace hpm::klas
