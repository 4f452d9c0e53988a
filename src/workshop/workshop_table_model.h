// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>

namespace hpm::klas {

// What the workshop's editable tables share: a flat table (no cell has children) of a row per
// item and a fixed set of columns, each with its heading. A subclass counts its rows and names
// its columns; the counts, the headings and whether an index is a cell of a row are worked out
// here once.
class WorkshopTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    int rowCount(const QModelIndex& parent = {}) const final;
    int columnCount(const QModelIndex& parent = {}) const final;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const final;

  protected:
    WorkshopTableModel(int columns, QObject* parent)
        : QAbstractTableModel(parent), columns_(columns) {}

    virtual int row_total() const = 0;
    virtual QString column_heading(int column) const = 0;
    // The heading beside a row; none unless the subclass gives one.
    virtual QVariant row_heading(int /*row*/) const { return {}; }

    // Whether index is a cell of one of the rows.
    bool is_cell(const QModelIndex& index) const {
        return index.isValid() && index.row() < rowCount();
    }

  private:
    int columns_;
};

}  // namespace hpm::klas
