// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <vector>

#include "klas/class_model.h"

namespace hpm::klas {

// Roles the views of the supervisor's program use beside the display text.
enum Role {
    sort_role = Qt::UserRole,  // the value to sort a column by
    progress_role,             // 0..100 for a progress bar, on the progress column
    marked_role,               // true when the row or cell deserves attention
    key_role,                  // the pupil's key, on every cell
};

// The class overview: one row a pupil, in the class model's order.
class ClassTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column {
        name,
        next_sum,
        progress,
        completed,
        working_time,
        time_score,
        acc_score,
        eff1_score,
        eff2_score,
        sessions,
        last_session,
        working_now,
        marks,
        advice,
        column_count
    };

    explicit ClassTableModel(QObject* parent = nullptr);

    void set_class(const ClassModel* model);  // not owned; nullptr for none
    const Pupil* pupil_at(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const ClassModel* model_ = nullptr;
};

// What the cells of a pupil's row show, shared by the table and the printed overview.
// "som 23 van 60"; "klaar" once every valid sum is done.
QString next_sum_text(const Pupil& p, const ProblemSet& set);
QString progress_text(const PupilSummary& s);  // "12 van 58"
int progress_percent(const PupilSummary& s);
// The marks ("Let op") of a pupil, in Dutch, in the order the overview shows them.
QStringList mark_texts(const Pupil& p, const ProblemSet& set);
// A session's start as the screen shows every date, whatever the computer that wrote it;
// a text that cannot be read as it stands.
QString shown_date(const QString& started);

// What the scores "Tijd", "Acc", "Eff1" and "Eff2" mean, in Dutch, for a header's tooltip or
// a legend; empty for any other title.
QString score_explanation(const QString& title);

// A text as the search compares it: without accents and case ("Zoë" and "ZOE" are "zoe").
QString search_form(const QString& text);

// Sorting on the sort role, and a filter on the name or the key without regard to accents or
// case.
class ClassFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit ClassFilterModel(QObject* parent = nullptr);
    void set_name_filter(const QString& text);

  protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    QString filter_;
};

// A small table of texts with a value to sort each cell by: the pupil's settings, sessions,
// sums and moves.
struct TextTable {
    QStringList header;
    QStringList header_tips;  // like header; may be shorter or empty
    std::vector<QStringList> rows;
    std::vector<std::vector<QVariant>> sort_keys;  // like rows; empty: sort by the text
};

class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TextTableModel(QObject* parent = nullptr);
    void set_table(TextTable table);
    const TextTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    TextTable table_;
};

}  // namespace hpm::klas
