// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModel>
#include <QTableView>

namespace hpm::begeleider {

// How one of the supervisor's read-only tables behaves beyond what they all share.
struct TableLook {
    bool sortable = false;          // a click on a column head sorts
    bool one_row_at_a_time = true;  // a click selects one row
    bool wrap_words = true;
    bool fit_rows = false;  // rows grow to what their cells hold
};

// A table over model that cannot be edited, selects whole rows, shows no row numbers, lets
// its last column take the rest of the width and fits its columns to what the model holds
// each time the model is read again.
QTableView* read_only_table(QAbstractItemModel* model, QWidget* parent, TableLook look = {});

}  // namespace hpm::begeleider
