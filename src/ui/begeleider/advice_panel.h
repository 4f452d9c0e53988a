// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <vector>

#include "klas/class_model.h"
#include "klas/class_table.h"
#include "workshop/problem_set_generator.h"

QT_BEGIN_NAMESPACE
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
QT_END_NAMESPACE

namespace hpm::begeleider {

// "Advies": what the pupil should practise next and why, the sums it comes from (each one a
// double click from its replay), and the pupil's own problem set made, handed out and taken
// back.
class AdvicePanel : public QWidget {
    Q_OBJECT
  public:
    AdvicePanel(const klas::Pupil& pupil, const QString& folder, QWidget* parent = nullptr);

    QLabel* sentence() const { return sentence_; }
    QTableView* sums() const { return sums_; }
    QPushButton* make_button() const { return make_; }
    QPushButton* assign_button() const { return assign_; }
    QPushButton* back_button() const { return back_; }
    QPlainTextEdit* preview() const { return preview_; }

    void make_set();
    void assign_set();
    void back_to_class_set();

  private:
    void replay_sum(int trail_index);

    klas::Pupil pupil_;
    QString folder_;
    std::vector<klas::Sum> set_;
    klas::TextTableModel findings_model_;
    klas::TextTableModel sums_model_;
    QLabel* sentence_;
    QTableView* sums_;
    QPushButton* make_;
    QPushButton* assign_;
    QPushButton* back_;
    QPlainTextEdit* preview_;
};

QWidget* make_advice_panel(const klas::Pupil& pupil, const klas::ClassModel& model,
                           QWidget* parent);

}  // namespace hpm::begeleider
