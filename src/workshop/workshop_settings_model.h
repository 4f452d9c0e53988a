// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/ini_file.h"
#include "core/writes_class_folder.h"
#include "workshop/settings_apply.h"
#include "workshop/workshop_table_model.h"

namespace hpm::klas {

// What a setting of the form may hold, from the key table: yes or no (a check box), a whole
// number in a range (a spin box), or a file's name.
struct SettingChoice {
    enum class Kind { yes_no, number, text };
    Kind kind = Kind::text;
    int low = 0;  // number: the range; yes_no: off is 0, on is the other value
    int high = 0;
    int on = -1;
};
SettingChoice setting_choice(const QString& key);

// Why a typed value will not do, naming the setting and what it allows; empty when it will. An
// empty value will do: the key stays as the file has it.
QString value_problem(const SettingField& field);
// The problems of the fields, one a line, with a last line that nothing is saved; empty when
// every value will do.
QString form_problem(const std::vector<SettingField>& fields);
// Whether the typed values differ from those of another form (the one last read or saved).
bool typed_differs(const std::vector<SettingField>& a, const std::vector<SettingField>& b);

// The settings as a table: the form "Standaardinstellingen" over init.ini, and with a tick per
// key the choice of "Instellingen toepassen op…". What the trainer will use is worked out
// again after every edit, beside what is typed. A yes or no is a check box in the typed
// column; a number outside its range is refused (refused() says why) and the field keeps its
// value.
class SettingsFormModel : public WorkshopTableModel {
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

    // On the typed column of a number: the lowest and highest value it allows.
    static constexpr int minimum_role = Qt::UserRole + 1;
    static constexpr int maximum_role = Qt::UserRole + 2;

    // ticks: whether the first column offers a tick per key.
    explicit SettingsFormModel(bool ticks, QObject* parent = nullptr);

    void set_fields(std::vector<SettingField> fields);
    const std::vector<SettingField>& fields() const { return fields_; }
    // The ticked keys with their typed values.
    std::vector<IniValue> ticked() const;

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  Q_SIGNALS:
    void refused(const QString& message);

  private:
    int row_total() const override { return static_cast<int>(fields_.size()); }
    QString column_heading(int column) const override;
    void set_typed(int row, const QString& typed);

    bool ticks_;
    std::vector<SettingField> fields_;
    std::vector<bool> ticked_;
};

}  // namespace hpm::klas
