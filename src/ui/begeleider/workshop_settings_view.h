// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QWidget>

#include "klas/workshop_settings_model.h"

class QListWidget;

namespace hpm::klas {
class ClassSource;
}

namespace hpm::begeleider {

// "Standaardinstellingen": the class folder's init.ini as a form, read again when another
// folder is opened.
class DefaultSettingsView : public QWidget {
    Q_OBJECT

  public:
    explicit DefaultSettingsView(klas::ClassSource& source, QWidget* parent = nullptr);

  private:
    void folder_read();

    klas::ClassSource& source_;
    QString init_path_;
    klas::SettingsFormModel model_{false};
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
