// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/workshop_sums_model.h"

#include "klas/problem_set_format.h"

namespace hpm::klas {

// Shows a problem set as an editable table, one row per line of text with a verdict beside it.
// lines_ holds the text and is what edits change; check_ holds the verdicts, worked out from
// lines_ written back to bytes, so it judges the current text and not the bytes that came in.
// Loading resets the whole model, while adding, removing, moving and typing change lines_ first
// and then call recheck. Between those two steps check_ can be out of date, so a row is compared
// with its size before a result is read.
void SumsTableModel::set_bytes(const QByteArray& bytes) {
    beginResetModel();
    lines_ = problem_set_lines(bytes);
    check_ = check_problem_set(problem_set_bytes(lines_, ProblemSetForm{}));
    endResetModel();
}

void SumsTableModel::recheck() {
    check_ = check_problem_set(problem_set_bytes(lines_, ProblemSetForm{}));
    // The whole check is replaced, so every row is announced; an empty table has no cell to name.
    if (!lines_.isEmpty())
        Q_EMIT dataChanged(index(0, 0),
                           index(static_cast<int>(lines_.size()) - 1, column_count - 1));
}

void SumsTableModel::add_row(int row) {
    // Out of range means at the end: with 3 lines, 0 to 3 are used as given, while -1 or 7 becomes
    // 3.
    if (row < 0 || row > lines_.size())
        row = static_cast<int>(lines_.size());
    beginInsertRows({}, row, row);
    lines_.insert(row, QString());
    endInsertRows();
    recheck();
}

void SumsTableModel::remove_row(int row) {
    if (row < 0 || row >= lines_.size())
        return;
    beginRemoveRows({}, row, row);
    lines_.removeAt(row);
    endRemoveRows();
    recheck();
}

bool SumsTableModel::move_row(int row, int step) {
    const int to = row + step;
    if (row < 0 || row >= lines_.size() || to < 0 || to >= lines_.size() || step == 0)
        return false;
    // Qt names the place before which the row lands.
    beginMoveRows({}, row, row, {}, step > 0 ? to + 1 : to);
    // QList takes the final position where the model call takes the gap: row 1 moved down one is 2
    // here but 3 above.
    lines_.move(row, to);
    endMoveRows();
    recheck();
    return true;
}

int SumsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int SumsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : column_count;
}

QString SumsTableModel::cell(int row, int column) const {
    const bool counted = row < static_cast<int>(check_.lines.size());
    if (column == verdict_column) {
        if (!counted)
            return row >= max_sum_lines ? QStringLiteral("niet gelezen")
                                        : QStringLiteral("telt niet mee");
        const LineCheck& l = check_.lines[static_cast<size_t>(row)];
        return l.verdict == LineVerdict::valid ? QStringLiteral("geldig") : l.message;
    }
    const QString& line = lines_[row];
    // A sum that was read but refused still shows its two numbers; an unreadable or unchecked line
    // falls through to its raw text.
    if (counted && check_.lines[static_cast<size_t>(row)].verdict != LineVerdict::unreadable) {
        const LineCheck& l = check_.lines[static_cast<size_t>(row)];
        return QString::number(column == dividend_column ? l.dividend : l.divisor);
    }
    // A line that is no sum is shown as it stands, so nothing of it is hidden.
    return column == dividend_column ? line : QString();
}

QVariant SumsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= lines_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cell(index.row(), index.column());
    if (role == not_valid_role) {
        const auto row = static_cast<size_t>(index.row());
        // A row the check has no result for counts as not valid too.
        return row >= check_.lines.size() || check_.lines[row].verdict != LineVerdict::valid;
    }
    return {};
}

QVariant SumsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    switch (section) {
        case dividend_column:
            return QStringLiteral("Deeltal");
        case divisor_column:
            return QStringLiteral("Deler");
        case verdict_column:
            return QStringLiteral("Oordeel");
        default:
            return {};
    }
}

bool SumsTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() == verdict_column)
        return false;
    const int row = index.row();
    QString dividend = cell(row, dividend_column).trimmed();
    QString divisor = cell(row, divisor_column).trimmed();
    (index.column() == dividend_column ? dividend : divisor) = value.toString().trimmed();
    // Without a divisor the comma is left out, so typing "84,7" as the dividend of an empty row
    // gives a whole sum.
    const QString line = divisor.isEmpty() ? dividend : dividend + QLatin1Char(',') + divisor;
    if (line == lines_[row])
        return true;
    lines_[row] = line;
    recheck();
    return true;
}

Qt::ItemFlags SumsTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() != verdict_column)
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace hpm::klas
