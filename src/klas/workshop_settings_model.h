// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "core/ini_file.h"
#include "klas/settings_apply.h"

namespace hpm::klas {

// The settings as a table: the form "Standaardinstellingen" over init.ini, and with a tick per
// key the choice of "Instellingen toepassen op…". What the trainer will use is worked out
// again after every edit, beside what is typed.
class SettingsFormModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column {
        tick_column,
        key_column,
        meaning_column,
        allowed_column,
        typed_column,
        used_column,
        column_count
    };

    // ticks: whether the first column offers a tick per key.
    explicit SettingsFormModel(bool ticks, QObject* parent = nullptr);

    void set_fields(std::vector<SettingField> fields);
    const std::vector<SettingField>& fields() const { return fields_; }
    // The ticked keys with their typed values.
    std::vector<IniValue> ticked() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    bool ticks_;
    std::vector<SettingField> fields_;
    std::vector<bool> ticked_;
};

}  // namespace hpm::klas
