// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/workshop_settings_model.h"

namespace hpm::klas {

// Serves a list of settings as a table with one row per key, an editable typed column and, on
// request, a column of ticks. The fields and their ticks are parallel vectors that set_fields
// replaces together, so one row number serves both. An edit goes through setData, which has the
// used values worked out again and tells the views. ticked then gathers the chosen keys with what
// is typed at that moment.
SettingsFormModel::SettingsFormModel(bool ticks, QObject* parent)
    : QAbstractTableModel(parent), ticks_(ticks) {}

void SettingsFormModel::set_fields(std::vector<SettingField> fields) {
    beginResetModel();
    fields_ = std::move(fields);
    // Every load starts with nothing ticked. The size must equal that of fields_, as data and
    // ticked index both with the same row.
    ticked_.assign(fields_.size(), false);
    endResetModel();
}

std::vector<IniValue> SettingsFormModel::ticked() const {
    std::vector<IniValue> values;
    // Gives the typed text, not the used value. Without the tick column setData refuses ticks, so
    // the result is then empty.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (ticked_[i])
            values.push_back({QStringLiteral("instellingen"), fields_[i].key, fields_[i].typed});
    return values;
}

int SettingsFormModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below a cell, so a valid parent gets 0; the same holds for the columns.
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

int SettingsFormModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : column_count;
}

QVariant SettingsFormModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto row = static_cast<size_t>(index.row());
    const SettingField& f = fields_[row];
    if (index.column() == tick_column) {
        if (ticks_ && role == Qt::CheckStateRole)
            return ticked_[row] ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    // The tooltip repeats the cell's text, so a text wider than its column can still be read
    // whole.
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

QVariant SettingsFormModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    switch (section) {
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
        case used_column:
            return QStringLiteral("De Hapmolen gebruikt");
        default:
            return {};
    }
}

bool SettingsFormModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    const auto row = static_cast<size_t>(index.row());
    if (index.column() == tick_column && ticks_ && role == Qt::CheckStateRole) {
        ticked_[row] = value.toInt() == Qt::Checked;
        Q_EMIT dataChanged(index, index, {role});
        return true;
    }
    if (index.column() != typed_column || role != Qt::EditRole)
        return false;
    fields_[row].typed = value.toString().trimmed();
    // The whole list is handed over, so the used value of other rows may change too; that is why
    // the signal below covers the full used column.
    update_used_values(fields_);
    Q_EMIT dataChanged(this->index(0, used_column), this->index(rowCount() - 1, used_column));
    // The typed cell lies outside the used column and needs a signal of its own.
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags SettingsFormModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == typed_column)
        f |= Qt::ItemIsEditable;
    if (ticks_ && index.column() == tick_column)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace hpm::klas
