// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/workshop_sums_model.h"

#include <algorithm>

#include "workshop/problem_set_format.h"

namespace hpm::klas {

// Holds a problem set as rows that keep both the raw line and the two texts shown for it, and
// gives each row a verdict from a check of the whole set. Loading splits the bytes into lines and
// row_of cuts each line into its cells; every later change edits rows_, then calls recheck, which
// rebuilds the set from lines() and replaces check_. Verdicts are found by row number, so rows_
// and check_ must be brought back in step after each change.
SumsTableModel::Row SumsTableModel::row_of(const QString& line) {
    // Only for showing the text in two cells: the first comma, semicolon or blank splits it.
    // Whether it is a sum is the trainer's to say.
    const QString text = line.trimmed();
    qsizetype at = 0;
    while (at < text.size() && text[at] != u',' && text[at] != u';' && text[at] != u' ' &&
           text[at] != u'\t')
        ++at;
    QString rest = text.sliced(at).trimmed();
    // A blank may have ended the dividend before the real separator: "84 , 4" stops at the blank,
    // leaves ", 4", and only dropping that comma gives "4".
    if (rest.startsWith(u',') || rest.startsWith(u';'))
        rest = rest.sliced(1).trimmed();
    return {line, text.first(at), rest};
}

QStringList SumsTableModel::lines() const {
    QStringList lines;
    for (const Row& r : rows_) lines << r.line;
    return lines;
}

void SumsTableModel::set_bytes(const QByteArray& bytes, bool as_saved) {
    beginResetModel();
    rows_.clear();
    for (const QString& line : problem_set_lines(bytes)) rows_.push_back(row_of(line));
    check_ = check_problem_set(problem_set_bytes(lines(), ProblemSetForm{}));
    // Taken from the rows, not from the bytes, because edited() compares lines() with it: straight
    // after loading the two are equal.
    if (as_saved)
        saved_ = lines();
    endResetModel();
}

void SumsTableModel::recheck() {
    check_ = check_problem_set(problem_set_bytes(lines(), ProblemSetForm{}));
    // Every verdict was replaced, so all cells are announced, not just the changed row. Without
    // rows there is no last cell to name.
    if (!rows_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, column_count - 1));
}

void SumsTableModel::add_row(int row) {
    // Any row outside the table appends, not only -1; with 3 rows, 3 is still in range and also
    // means the end.
    if (row < 0 || row > rowCount())
        row = rowCount();
    beginInsertRows({}, row, row);
    rows_.insert(rows_.begin() + row, Row{});
    endInsertRows();
    recheck();
}

void SumsTableModel::remove_row(int row) {
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    recheck();
}

bool SumsTableModel::move_row(int row, int step) {
    const int to = row + step;
    if (row < 0 || row >= rowCount() || to < 0 || to >= rowCount() || step == 0)
        return false;
    // Qt names the place before which the row lands.
    beginMoveRows({}, row, row, {}, step > 0 ? to + 1 : to);
    // Copied out first, since the erase destroys the element. With the row gone, inserting at to
    // is right both ways: moving row 2 down announces place 4 to Qt but inserts at 3.
    const Row moved = rows_[static_cast<size_t>(row)];
    rows_.erase(rows_.begin() + row);
    rows_.insert(rows_.begin() + to, moved);
    endMoveRows();
    recheck();
    return true;
}

QString SumsTableModel::verdict(int row) const {
    // The check can hold fewer lines than there are rows, as just after endInsertRows, when check_
    // still describes the old set; this test must come before the indexing below.
    if (row >= static_cast<int>(check_.lines.size()))
        return row >= max_sum_lines ? QStringLiteral("niet gelezen")
                                    : QStringLiteral("telt niet mee");
    const LineCheck& l = check_.lines[static_cast<size_t>(row)];
    return l.verdict == LineVerdict::valid ? QStringLiteral("geldig") : l.message;
}

QVariant SumsTableModel::data(const QModelIndex& index, int role) const {
    if (!is_cell(index))
        return {};
    const Row& r = rows_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
            case dividend_column:
                return r.dividend;
            case divisor_column:
                return r.divisor;
            default:
                return verdict(index.row());
        }
    }
    if (role == not_valid_role) {
        const auto row = static_cast<size_t>(index.row());
        return row >= check_.lines.size() || check_.lines[row].verdict != LineVerdict::valid;
    }
    return {};
}

QString SumsTableModel::column_heading(int column) const {
    switch (column) {
        case dividend_column:
            return QStringLiteral("Deeltal");
        case divisor_column:
            return QStringLiteral("Deler");
        default:
            return QStringLiteral("Oordeel");
    }
}

bool SumsTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !is_cell(index) || index.column() == verdict_column)
        return false;
    Row& r = rows_[static_cast<size_t>(index.row())];
    QString& cell = index.column() == dividend_column ? r.dividend : r.divisor;
    const QString typed = value.toString().trimmed();
    // An unchanged cell returns before the line is rebuilt, so opening and closing the editor on
    // "84;4" keeps its semicolon.
    if (typed == cell)
        return true;
    cell = typed;
    // Editing that divisor to 7 gives "84,7"; clearing it gives "84", without a trailing comma.
    r.line = r.divisor.isEmpty() ? r.dividend : r.dividend + QLatin1Char(',') + r.divisor;
    recheck();
    return true;
}

Qt::ItemFlags SumsTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = WorkshopTableModel::flags(index);
    if (index.isValid() && index.column() != verdict_column)
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace hpm::klas
