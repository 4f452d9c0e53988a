// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "klas/replay_places.h"
#include "machine/machine_window.h"
#include "replay/replay.h"

namespace hpm::klas {

// The wait between two replayed actions. The real one is a Qt timer; a test fires it itself.
class ReplayTimer {
  public:
    virtual ~ReplayTimer() = default;
    // Calls `due` once, after the milliseconds; a start while waiting replaces that wait.
    virtual void start(int milliseconds, std::function<void()> due) = 0;
    virtual void stop() = 0;
};

// "Naspelen" without a screen: a pupil's completed sums, the one chosen and how far it is
// replayed, playing at a speed or paused, and every text the panel shows of it. The panel only
// forwards the supervisor's clicks here and shows what changed() tells it.
class ReplayPlayer : public QObject {
    Q_OBJECT
  public:
    // The speeds, in the order of the speed box: the pupil's own, twice and four times as fast,
    // and without waiting.
    static constexpr int speeds[] = {1, 2, 4, 0};

    // Without places the player remembers them only for itself; without a timer it waits on a
    // Qt timer.
    explicit ReplayPlayer(std::shared_ptr<ReplayPlaces> places = {},
                          std::unique_ptr<ReplayTimer> timer = {}, QObject* parent = nullptr);
    ~ReplayPlayer() override;

    // Replays the pupil's sums in the background; sums_changed() once they are there.
    void load(const QString& folder, const QString& key);
    // The pupil's sums as replay_pupil gave them; the sum and action last shown of the pupil
    // come back.
    void set_replay(const QString& folder, const QString& key, PupilReplay replay);
    bool ready() const { return ready_; }
    const PupilReplay& replay() const { return replay_; }

    void choose_sum(int index);
    // Chooses the sum of the trail's header trail_index, at once or once the sums are read.
    void show_trail_sum(int trail_index);
    int chosen() const { return chosen_; }

    void toggle_play();
    void pause();
    void step();
    void seek(int position);
    void set_speed(int index);

    bool playing() const { return playing_; }
    bool has_sum() const { return replayer_ != nullptr; }
    int position() const;
    int total() const;
    bool can_play() const;
    bool can_step() const;

    // The texts of the panel: every sum marked with its verdict, the chosen sum's log block
    // numbered by line, and where the replay stands.
    QStringList sum_titles() const;
    QStringList log_rows() const;
    QString verdict() const { return verdict_; }
    QString action_text() const;
    QString message_text() const;
    // The line of the log block to point at: the last action's, or the one that differs; -1
    // for none.
    int log_row() const;
    // The machine window as far as the replay has come, without the pupil's running scores.
    const MachineWindow& shown() const { return shown_; }
    MachineWindow& shown() { return shown_; }

  Q_SIGNALS:
    void sums_changed();  // another pupil, or its sums are read
    void sum_chosen();    // another sum
    void changed();       // anything shown

  private:
    void start_sum();
    void schedule_next();
    void advance();
    void stop_playing();
    void update();

    std::shared_ptr<ReplayPlaces> places_;
    std::unique_ptr<ReplayTimer> timer_;
    QString folder_;
    QString key_;
    PupilReplay replay_;
    bool ready_ = false;
    int chosen_ = -1;
    int wanted_header_ = -1;  // show_trail_sum's, until the sums are read
    std::unique_ptr<SumReplayer> replayer_;
    MachineWindow shown_;
    QString verdict_;
    bool playing_ = false;
    int speed_ = 0;  // in speeds
    QFutureWatcher<PupilReplay> reading_;
};

}  // namespace hpm::klas
