// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <memory>

#include "bound_window.h"
#include "machine/spoken.h"

class QListWidget;

namespace hpm {

class Announcer;
class MachineWindow;
struct Session;

// The machine window: the worksheet panel and the control panel, their sides swapped by the
// pupil's setting. It is left only through its own buttons and menu.
class MachineWindowView : public QMainWindow, public BoundWindow {
    Q_OBJECT
  public:
    MachineWindowView(MachineWindow& model, EventSink& sink);
    ~MachineWindowView() override;

    // The session whose sum is told to a screen reader as it changes.
    void speak_for(const Session& session) { session_ = &session; }

    QWidget* widget() override { return this; }
    ModelBinder& binder() override { return *binder_; }
    void after_refresh() override;
    QSize needed_size() override;
    // A window built anew (at another size) goes on telling from where this one was.
    void carry_on_from(const MachineWindowView& before) { spoken_ = before.spoken_; }

    // How many lines of List1 fit in its height, in the window's font.
    int lines_in_view() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place_panels();
    void report_lines_in_view();
    void speak_changes();
    void name_worksheet_rows();

    MachineWindow& model_;
    ModelBinder* binder_ = nullptr;
    QWidget* worksheet_ = nullptr;
    QWidget* controls_ = nullptr;
    QListWidget* list_ = nullptr;
    QWidget* rule_ = nullptr;
    const Session* session_ = nullptr;
    std::unique_ptr<Announcer> announcer_;
    SpokenState spoken_;
};

}  // namespace hpm
