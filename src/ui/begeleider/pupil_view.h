// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <optional>

#include "klas/class_table.h"

QT_BEGIN_NAMESPACE
class QChartView;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
QT_END_NAMESPACE

namespace hpm::begeleider {

// "Leerling": one pupil's settings, sessions with the chart of the scores, and sums with the
// worksheet and the moves of the chosen sum.
class PupilView : public QWidget {
    Q_OBJECT
  public:
    explicit PupilView(QWidget* parent = nullptr);
    // Shows the pupil (a copy is kept); called again when the class is read again.
    void set_pupil(const klas::Pupil& pupil, const klas::ClassModel& model);
    const QString& key() const { return pupil_.record.key; }
    QTabWidget* tabs() const { return tabs_; }
    QTableView* sums() const { return sums_; }
    QPlainTextEdit* worksheet() const { return worksheet_; }

  private:
    void show_sum(int trail_index);

    klas::Pupil pupil_;
    QString folder_;
    // The pupil read again with the log's text, for the worksheets: the class holds no text.
    std::optional<klas::PupilRecord> with_text_;
    QLabel* heading_;
    QTabWidget* tabs_;
    int fixed_tabs_ = 0;
    klas::TextTableModel settings_model_;
    klas::TextTableModel sessions_model_;
    klas::TextTableModel sums_model_;
    klas::TextTableModel moves_model_;
    QSortFilterProxyModel sums_proxy_;
    QChartView* chart_;
    QTableView* sums_;
    QPlainTextEdit* worksheet_;
};

}  // namespace hpm::begeleider
