// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QWidget>

#include "workshop/workshop_settings_model.h"
#include "workshop_message.h"

class QListWidget;

namespace hpm::klas {
class ClassSource;
}

namespace hpm::begeleider {

// "Standaardinstellingen": the class folder's init.ini as a form, read again when another
// folder is opened. Saved only when every value is one its setting allows.
class DefaultSettingsView : public QWidget, public EditedForm {
    Q_OBJECT

  public:
    explicit DefaultSettingsView(klas::ClassSource& source, QWidget* parent = nullptr);

    bool edited() const override { return klas::typed_differs(model_.fields(), saved_); }
    bool may_leave() override;
    klas::SettingsFormModel& model() { return model_; }
    // True when init.ini is written; a refusal or failure is told.
    bool save();

  private:
    void folder_read();
    void read_form();

    klas::ClassSource& source_;
    QString init_path_;
    klas::SettingsFormModel model_{false};
    std::vector<klas::SettingField> saved_;  // the form as last read or saved
};

// "Instellingen toepassen op…": ticked settings, the working time or a fresh start for the
// ticked pupils.
class ApplySettingsDialog : public QDialog {
    Q_OBJECT

  public:
    // chosen: the pupils chosen in the class overview, ticked at the start.
    ApplySettingsDialog(const QString& folder, const QStringList& chosen,
                        QWidget* parent = nullptr);

  private:
    QStringList ticked_pupils() const;

    QString folder_;
    klas::SettingsFormModel model_{true};
    QListWidget* pupils_;
};

}  // namespace hpm::begeleider
