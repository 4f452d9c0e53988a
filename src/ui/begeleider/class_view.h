// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "klas/class_table.h"

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QTableView;
QT_END_NAMESPACE

namespace hpm::begeleider {

// "Klasoverzicht": the class table with a filter box on the name; a double-click opens the
// pupil.
class ClassView : public QWidget {
    Q_OBJECT
  public:
    explicit ClassView(QWidget* parent = nullptr);
    void set_class(const klas::ClassModel* model);
    QTableView* table() const { return table_; }
    QLineEdit* filter_box() const { return filter_; }
    // What the overview says above the table: a missing problem set; empty when all is well.
    QString notice() const;

  Q_SIGNALS:
    void pupil_chosen(const QString& key);

  private:
    klas::ClassTableModel model_;
    klas::ClassFilterModel proxy_;
    QLineEdit* filter_;
    QLabel* notice_;
    QTableView* table_;
};

}  // namespace hpm::begeleider
