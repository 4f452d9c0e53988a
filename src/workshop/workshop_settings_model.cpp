// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/workshop_settings_model.h"

#include <algorithm>

#include "core/settings.h"

namespace hpm::klas {

// Shows the settings as an editable table, with the key table deciding what each may hold.
// setting_choice picks a check box, a number or a text per key, and data, setData and flags all
// ask it, so that what is shown, accepted and editable stays in step. An accepted edit goes
// through set_typed, which works out the used values again; a refused number or text leaves the
// fields alone and emits refused. value_problem judges one value, both for a single edit and,
// through form_problem, for a whole form.
SettingChoice setting_choice(const QString& key) {
    SettingChoice c;
    const KeyRow* row = find_key(key);
    if (row == nullptr || row->text != nullptr || !row->is_setting())
        return c;
    const std::vector<std::pair<int, int>> kept = kept_values(*row);
    // Needs at least one range, and the ranges in rising order. Gaps are not seen in low and high:
    // 0 to 0 and 5 to 10 give 0 to 10, and it is value_problem that refuses a 3.
    c.low = kept.front().first;
    c.high = kept.back().second;
    // A single range of two neighbours with 0 in it is a yes or no too: 0 to 1 gives 1 for on, -1
    // to 0 gives -1. The range 1 to 2 has no 0 for off and stays a number.
    const bool two = kept.size() == 1 && c.high == c.low + 1 && (c.low == 0 || c.high == 0);
    if (row->type == KeyType::flag || two) {
        c.kind = SettingChoice::Kind::yes_no;
        // A flag is on at -1, whatever its range says.
        c.on = row->type == KeyType::flag || c.low != 0 ? -1 : c.high;
        return c;
    }
    c.kind = SettingChoice::Kind::number;
    return c;
}

QString value_problem(const SettingField& field) {
    const QString typed = field.typed.trimmed();
    const KeyRow* row = find_key(field.key);
    // The name of a file is not judged here, nor is a key that the table does not know.
    if (typed.isEmpty() || row == nullptr || row->text != nullptr)
        return {};
    bool number = false;
    const int value = typed.toInt(&number);
    // A text that is no whole number, or one too large for an int, skips the ranges and ends in
    // the same message as a number outside them.
    if (number) {
        const std::vector<std::pair<int, int>> kept = kept_values(*row);
        if (std::any_of(kept.begin(), kept.end(),
                        [value](const auto& r) { return value >= r.first && value <= r.second; }))
            return {};
    }
    return QStringLiteral("\"%1\" (%2) mag alleen %3 zijn, niet \"%4\".")
        .arg(field.meaning, field.key, field.allowed, typed);
}

QString form_problem(const std::vector<SettingField>& fields) {
    QStringList problems;
    for (const SettingField& f : fields) {
        const QString p = value_problem(f);
        if (!p.isEmpty())
            problems << p;
    }
    if (problems.isEmpty())
        return {};
    return problems.join(QLatin1Char('\n')) + QStringLiteral("\nEr is niets opgeslagen.");
}

bool typed_differs(const std::vector<SettingField>& a, const std::vector<SettingField>& b) {
    // With both ends given, forms of different length count as different. The used values are not
    // compared, since they follow from the typed ones.
    return !std::equal(a.begin(), a.end(), b.begin(), b.end(),
                       [](const SettingField& x, const SettingField& y) {
                           return x.key == y.key && x.typed == y.typed;
                       });
}

SettingsFormModel::SettingsFormModel(bool ticks, QObject* parent)
    : WorkshopTableModel(column_count, parent), ticks_(ticks) {}

void SettingsFormModel::set_fields(std::vector<SettingField> fields) {
    beginResetModel();
    fields_ = std::move(fields);
    // ticked_ goes by the same row numbers as fields_, so the two must keep the same length. New
    // fields start without ticks.
    ticked_.assign(fields_.size(), false);
    endResetModel();
}

std::vector<IniValue> SettingsFormModel::ticked() const {
    std::vector<IniValue> values;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (ticked_[i])
            values.push_back({QStringLiteral("instellingen"), fields_[i].key, fields_[i].typed});
    return values;
}

QVariant SettingsFormModel::data(const QModelIndex& index, int role) const {
    if (!is_cell(index))
        return {};
    const auto row = static_cast<size_t>(index.row());
    const SettingField& f = fields_[row];
    if (index.column() == tick_column) {
        // Without ticks the column is still there but empty, so the column numbers are the same
        // for both uses of the table.
        if (ticks_ && role == Qt::CheckStateRole)
            return ticked_[row] ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (index.column() == typed_column) {
        const SettingChoice choice = setting_choice(f.key);
        bool number = false;
        const int value = f.typed.toInt(&number);
        if (choice.kind == SettingChoice::Kind::yes_no) {
            if (role == Qt::CheckStateRole)
                return number && value != 0 ? Qt::Checked : Qt::Unchecked;
            // A value typed by hand that is neither stays in sight.
            if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
                // The box is checked for any number but 0, so the text has to tell the odd ones
                // apart: where on is -1, a typed 1 shows a checked box with "1" beside it, and a
                // typed "x" an unchecked box with "x".
                if (!number || (value != 0 && value != choice.on))
                    return f.typed;
                return value != 0 ? QStringLiteral("ja") : QStringLiteral("nee");
            }
            return {};
        }
        if (choice.kind == SettingChoice::Kind::number) {
            if (role == minimum_role)
                return choice.low;
            if (role == maximum_role)
                return choice.high;
            // Given as an int, so that the editor gets a number; a text that is no number goes on
            // to the switch below and is offered as it stands.
            if (role == Qt::EditRole && number)
                return value;
        }
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
        case key_column:
            return f.key;
        case meaning_column:
            return f.meaning;
        case allowed_column:
            return f.allowed;
        case typed_column:
            return f.typed;
        case used_column:
            return f.used;
        default:
            return {};
    }
}

QString SettingsFormModel::column_heading(int column) const {
    switch (column) {
        case tick_column:
            return ticks_ ? QStringLiteral("Toepassen") : QString();
        case key_column:
            return QStringLiteral("Sleutel");
        case meaning_column:
            return QStringLiteral("Betekenis");
        case allowed_column:
            return QStringLiteral("Toegestaan");
        case typed_column:
            return QStringLiteral("Ingevuld");
        default:
            return QStringLiteral("De Hapmolen gebruikt");
    }
}

bool SettingsFormModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!is_cell(index))
        return false;
    const auto row = static_cast<size_t>(index.row());
    if (index.column() == tick_column && ticks_ && role == Qt::CheckStateRole) {
        ticked_[row] = value.toInt() == Qt::Checked;
        Q_EMIT dataChanged(index, index, {role});
        return true;
    }
    if (index.column() != typed_column)
        return false;
    const SettingChoice choice = setting_choice(fields_[row].key);
    if (choice.kind == SettingChoice::Kind::yes_no) {
        if (role != Qt::CheckStateRole)
            return false;
        // Every state but checked becomes 0, so the first click replaces an odd value typed by
        // hand with one of the two proper ones.
        set_typed(index.row(), QString::number(value.toInt() == Qt::Checked ? choice.on : 0));
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    // The new value is tried on a copy, so a refused one never reaches fields_. Spaces around it
    // are dropped before it is judged and stored.
    SettingField typed = fields_[row];
    typed.typed = value.toString().trimmed();
    const QString problem = value_problem(typed);
    if (!problem.isEmpty()) {
        Q_EMIT refused(problem);
        return false;
    }
    set_typed(index.row(), typed.typed);
    return true;
}

void SettingsFormModel::set_typed(int row, const QString& typed) {
    fields_[static_cast<size_t>(row)].typed = typed;
    update_used_values(fields_);
    // The used values are worked out for all fields at once, so the whole column is announced and
    // not just this row.
    Q_EMIT dataChanged(index(0, used_column), index(rowCount() - 1, used_column));
    Q_EMIT dataChanged(index(row, typed_column), index(row, typed_column));
}

Qt::ItemFlags SettingsFormModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = WorkshopTableModel::flags(index);
    // An index that is not valid has column -1 and so matches neither column here; the row is
    // compared with the count before it is used in fields_.
    if (index.column() == typed_column && index.row() < rowCount())
        f |= setting_choice(fields_[static_cast<size_t>(index.row())].key).kind ==
                     SettingChoice::Kind::yes_no
                 ? Qt::ItemIsUserCheckable
                 : Qt::ItemIsEditable;
    if (ticks_ && index.column() == tick_column)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace hpm::klas
