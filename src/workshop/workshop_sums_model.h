// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

#include "core/writes_class_folder.h"
#include "klas/problem_set_check.h"
#include "workshop/workshop_table_model.h"

namespace hpm::klas {

// The view "Sommen": a problem set as a table of dividend and divisor, each row with the
// trainer's verdict, checked again after every change. Rows that were not touched keep their
// text exactly, so saving changes only what the teacher changed.
class SumsTableModel : public WorkshopTableModel {
    Q_OBJECT

  public:
    enum Column { dividend_column, divisor_column, verdict_column, column_count };
    // True on a row the trainer would not work as a sum (for the view's marking).
    static constexpr int not_valid_role = Qt::UserRole + 1;

    explicit SumsTableModel(QObject* parent = nullptr) : WorkshopTableModel(column_count, parent) {}

    // as_saved: the bytes are the file's, so they are what an edit is measured against; a set
    // made anew is not saved yet.
    void set_bytes(const QByteArray& bytes, bool as_saved = true);
    QStringList lines() const;
    // Whether the rows differ from the file as it was opened or last saved.
    bool edited() const { return lines() != saved_; }
    void mark_saved() { saved_ = lines(); }
    const ProblemSetCheck& check() const { return check_; }
    // "58 van de 60 regels zijn geldige sommen"
    QString summary() const { return check_summary(check_); }

    // A new, empty row to type a sum in, at row (at the end for -1).
    void add_row(int row = -1);
    void remove_row(int row);
    // Moves a row one up (-1) or one down (+1); false when it cannot move.
    bool move_row(int row, int step);

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    // A line as it stands in the file, and its text in the two cells. A row that is edited
    // becomes "dividend,divisor"; one that is not keeps its line exactly.
    struct Row {
        QString line;
        QString dividend;
        QString divisor;
    };
    int row_total() const override { return static_cast<int>(rows_.size()); }
    QString column_heading(int column) const override;
    QVariant row_heading(int row) const override { return QString::number(row + 1); }
    static Row row_of(const QString& line);
    QString verdict(int row) const;
    void recheck();

    std::vector<Row> rows_;
    QStringList saved_;
    ProblemSetCheck check_;
};

}  // namespace hpm::klas
