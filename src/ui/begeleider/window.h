// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QString>
#include <optional>

#include "klas/class_source.h"
#include "klas/report.h"

QT_BEGIN_NAMESPACE
class QLabel;
class QProgressBar;
class QTabWidget;
QT_END_NAMESPACE

namespace hpm::begeleider {

class ClassView;
class PupilView;

// The supervisor's window: "Klasoverzicht" and a tab for every pupil opened, the further
// views of view_table.h beside them, and the menu for the folder and the printing.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    void set_folder(const QString& folder);
    klas::ClassSource& source() { return source_; }
    ClassView* overview() const { return overview_; }
    QTabWidget* tabs() const { return tabs_; }
    // Opens the pupil's view, or shows it when it is open already.
    PupilView* open_pupil(const QString& key);

    // Closes the pupil's tab at index; the overview and the other views stay.
    void close_pupil(int index);

  private:
    void open_folder();
    void export_tables();
    klas::ClassModel class_now() const;
    // What to print, asked with the pupil in front as one of the choices.
    std::optional<klas::PrintJob> choose_print_job(const QString& title);
    void loaded();
    void update_title();

    klas::ClassSource source_;
    QTabWidget* tabs_;
    ClassView* overview_;
    QProgressBar* progress_;
    QLabel* status_;
};

// Opens the class overview on the folder and runs until it closes. A problem with the folder
// (in Dutch) is told first; the supervisor can then open another with "Map openen…".
int run_window(const QString& folder, const QString& problem);

}  // namespace hpm::begeleider
