// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "klas/class_table.h"

QT_BEGIN_NAMESPACE
class QTableView;
QT_END_NAMESPACE

namespace hpm::klas {
class ClassSource;
}

namespace hpm::begeleider {

// "Fouten": what goes wrong for the class, read again with the class.
class MistakesView : public QWidget {
    Q_OBJECT
  public:
    MistakesView(klas::ClassSource& source, QWidget* parent = nullptr);
    QTableView* moves() const { return moves_; }
    QTableView* sums() const { return sums_; }
    QTableView* advice() const { return advice_; }

  private:
    void update();

    klas::ClassSource& source_;
    klas::TextTableModel moves_model_;
    klas::TextTableModel sums_model_;
    klas::TextTableModel advice_model_;
    QTableView* moves_;
    QTableView* sums_;
    QTableView* advice_;
};

}  // namespace hpm::begeleider
