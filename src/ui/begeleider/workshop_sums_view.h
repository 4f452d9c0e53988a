// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "workshop/workshop_sums_model.h"
#include "workshop_message.h"

namespace hpm::klas {
class ClassSource;
}

class QLabel;
class QTableView;

namespace hpm::begeleider {

// "Sommen": a problem set of the class folder as an editable table with the trainer's verdict
// on every row, and the generator of graded sets. Another file or a new set replaces an edited
// one only after "Wijzigingen opslaan?".
class SumsView : public QWidget, public EditedForm {
    Q_OBJECT

  public:
    // Opens the set the trainer loads for the class, and again when another folder is opened.
    explicit SumsView(klas::ClassSource& source, QWidget* parent = nullptr);

    // Opens the problem set at path; false (with a message) when it cannot be read.
    bool open_file(const QString& path);

    bool edited() const override { return model_.edited(); }
    bool may_leave() override;
    const klas::SumsTableModel& model() const { return model_; }

  private:
    void folder_read();
    void choose_file();
    // True when the set is written.
    bool save();
    // Back to the file as it was saved.
    void drop_edits();
    void make();
    void show_summary();
    int current_row() const;

    klas::ClassSource& source_;
    QString folder_;  // of the file that is open
    QString path_;
    klas::SumsTableModel model_;
    QTableView* table_;
    QLabel* file_label_;
    QLabel* summary_label_;
};

}  // namespace hpm::begeleider
