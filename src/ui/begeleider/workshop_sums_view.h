// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "klas/workshop_sums_model.h"

class QLabel;
class QTableView;

namespace hpm::begeleider {

// "Sommen": a problem set of the class folder as an editable table with the trainer's verdict
// on every row, and the generator of graded sets.
class SumsView : public QWidget {
    Q_OBJECT

  public:
    explicit SumsView(const QString& folder, QWidget* parent = nullptr);

    // Opens the problem set at path; false (with a message) when it cannot be read.
    bool open_file(const QString& path);

  private:
    void choose_file();
    void save();
    void make();
    void show_summary();
    int current_row() const;

    QString folder_;
    QString path_;
    klas::SumsTableModel model_;
    QTableView* table_;
    QLabel* file_label_;
    QLabel* summary_label_;
};

}  // namespace hpm::begeleider
