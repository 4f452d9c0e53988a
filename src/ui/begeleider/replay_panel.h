// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <memory>

#include "klas/class_model.h"
#include "machine/machine_window.h"
#include "replay/replay_player.h"
#include "ui/model_binder.h"

QT_BEGIN_NAMESPACE
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
QT_END_NAMESPACE

namespace hpm {
class MachineWindowView;
}

namespace hpm::begeleider {

// "Naspelen": a completed sum of the pupil played again on the trainer's own machine window,
// shown read-only, at the pupil's pace or faster, or action by action. The check of every sum
// is made when the pupil is chosen; a sum that replays otherwise than its log is marked so.
// What is replayed, and where, is the player's; the panel shows it.
class ReplayPanel : public QWidget {
    Q_OBJECT
  public:
    // The places shared by the panels of a class keep a pupil's replay where it was when the
    // panel is made anew.
    explicit ReplayPanel(QWidget* parent = nullptr);
    explicit ReplayPanel(std::shared_ptr<klas::ReplayPlaces> places, QWidget* parent = nullptr);
    ~ReplayPanel() override;

    // Reads and checks the pupil's completed sums in the background, then shows the first.
    void set_pupil(const QString& folder, const QString& key) { player_.load(folder, key); }
    // Whether the sums of the last set_pupil are read and checked.
    bool ready() const { return player_.ready(); }
    // Shows the completed sum of the trail's header trail_index, at once or once it is read.
    void show_trail_sum(int trail_index) { player_.show_trail_sum(trail_index); }

    QComboBox* sum_box() const { return sum_box_; }
    QComboBox* speed_box() const { return speed_box_; }
    QPushButton* play_button() const { return play_; }
    QPushButton* step_button() const { return step_; }
    QSlider* slider() const { return slider_; }
    QLabel* action_label() const { return action_; }
    QLabel* verdict_label() const { return verdict_; }
    QListWidget* log_lines() const { return log_lines_; }
    const MachineWindow& shown() const { return player_.shown(); }
    bool playing() const { return player_.playing(); }
    const klas::ReplayPlayer& player() const { return player_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show_sums();
    void show_sum();
    void refresh();

    class NoEvents : public EventSink {
      public:
        void press(WindowModel&, const QString&) override {}
        void type(WindowModel&, const QString&, const QString&) override {}
        void focus(WindowModel&, const QString&) override {}
        void menu_opening(WindowModel&, const QString&) override {}
        void choose_menu(WindowModel&, const QString&) override {}
        void scroll(WindowModel&, const QString&, int) override {}
    };

    klas::ReplayPlayer player_;
    NoEvents no_events_;
    MachineWindowView* view_ = nullptr;
    QWidget* glass_ = nullptr;
    QComboBox* sum_box_ = nullptr;
    QComboBox* speed_box_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* step_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* action_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* verdict_ = nullptr;
    QListWidget* log_lines_ = nullptr;
};

// The panel for the pupil view.
QWidget* make_replay_panel(const klas::Pupil& pupil, const klas::ClassModel& model,
                           QWidget* parent);

}  // namespace hpm::begeleider
