// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/replay_player.h"

#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "replay/action_words.h"

namespace hpm::klas {

namespace {

// As the demo's waits: an hour is beyond any pupil's pause, and a wild value must not freeze
// the replay.
constexpr double longest_wait_seconds = 3600.0;

// One single-shot timer and the callback of the current wait. The timeout is connected once, in
// the constructor, and start only swaps the callback; starting a QTimer that is still running
// begins its wait anew, which gives the replacement ReplayTimer asks for.
class QtReplayTimer : public ReplayTimer {
  public:
    QtReplayTimer() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (due_)
                due_();
        });
    }
    void start(int milliseconds, std::function<void()> due) override {
        due_ = std::move(due);
        timer_.start(milliseconds);
    }
    void stop() override { timer_.stop(); }

  private:
    QTimer timer_;
    std::function<void()> due_;
};

}  // namespace

ReplayPlayer::ReplayPlayer(std::shared_ptr<ReplayPlaces> places, std::unique_ptr<ReplayTimer> timer,
                           QObject* parent)
    : QObject(parent),
      places_(places ? std::move(places) : std::make_shared<ReplayPlaces>()),
      timer_(timer ? std::move(timer) : std::make_unique<QtReplayTimer>()) {
    // A future can finish without a result, as a cancelled one does, and then there is nothing for
    // result() to return.
    connect(&reading_, &QFutureWatcher<PupilReplay>::finished, this, [this] {
        if (reading_.future().resultCount() > 0)
            set_replay(folder_, key_, reading_.result());
    });
    // Gives shown_ its blank state, so the panel has a window to show before any pupil is loaded.
    update();
}

ReplayPlayer::~ReplayPlayer() {
    // The callback of a pending wait holds this, so the wait ends before the members go.
    timer_->stop();
}

void ReplayPlayer::load(const QString& folder, const QString& key) {
    stop_playing();
    folder_ = folder;
    key_ = key;
    replay_ = {};
    // Until the sums are read, show_trail_sum only notes its request and update leaves the
    // remembered place alone.
    ready_ = false;
    replayer_.reset();
    chosen_ = -1;
    verdict_ = QStringLiteral("De sommen worden nagespeeld\u2026");
    Q_EMIT sums_changed();
    Q_EMIT sum_chosen();
    update();
    // A pupil with many sums takes a while; the window goes on meanwhile. The reading holds
    // nothing of the player, so a player gone before it ends costs nothing.
    auto promise = std::make_shared<QPromise<PupilReplay>>();
    // The watcher lets go of the future it had, so a slower reading of an earlier pupil cannot
    // arrive under this one's key.
    reading_.setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, folder, key] {
        promise->addResult(replay_pupil(read_pupil(folder, key, LogText::kept)));
        promise->finish();
    });
}

void ReplayPlayer::set_replay(const QString& folder, const QString& key, PupilReplay replay) {
    stop_playing();
    folder_ = folder;
    key_ = key;
    replay_ = std::move(replay);
    // Set before a sum is chosen: from here on update remembers the place and show_trail_sum acts
    // at once.
    ready_ = true;
    replayer_.reset();
    chosen_ = -1;
    if (!replay_.readable) {
        verdict_ = replay_.problem;
    } else if (replay_.sums.empty()) {
        verdict_ = QStringLiteral("Deze leerling heeft nog geen som afgemaakt.");
    }
    // Comes before sum_chosen, so that a listener has the new list when the choice in it is
    // announced.
    Q_EMIT sums_changed();
    if (replay_.sums.empty()) {
        Q_EMIT sum_chosen();
        update();
        return;
    }
    // Taken before choose_sum, whose update remembers position 0 for this pupil and would lose the
    // action to return to.
    const ReplayPlaces::Place last = places_->place(folder_, key_);
    // A remembered sum beyond the list falls back to the last one: index 7 with five sums gives 4.
    // The list is not empty here, which the clamp needs.
    choose_sum(std::clamp(last.sum, 0, static_cast<int>(replay_.sums.size()) - 1));
    if (last.action > 0)
        seek(last.action);
    // A request made during the reading comes last and so wins over the remembered place.
    if (wanted_header_ >= 0)
        show_trail_sum(wanted_header_);
}

void ReplayPlayer::choose_sum(int index) {
    stop_playing();
    chosen_ = index;
    replayer_.reset();
    if (index >= 0 && index < static_cast<int>(replay_.sums.size())) {
        const SumReplay& sum = replay_.sums[static_cast<size_t>(index)];
        start_sum();
        // The stored verdict is worded without a replayer; update words it again, with both lines,
        // once the replay here meets the difference.
        verdict_ = verdict_words(sum, VerdictPlace::sum_shown);
    }
    Q_EMIT sum_chosen();
    update();
}

void ReplayPlayer::show_trail_sum(int trail_index) {
    wanted_header_ = trail_index;
    if (!ready_)
        return;
    // Cleared before the search, so a header that no sum has is not asked for again with the next
    // pupil.
    wanted_header_ = -1;
    for (size_t i = 0; i < replay_.sums.size(); ++i)
        if (replay_.sums[i].header == trail_index) {
            // The sum already shown stays where it is.
            if (static_cast<int>(i) != chosen_)
                choose_sum(static_cast<int>(i));
            return;
        }
}

// A sum the trail has no header for cannot be set up, so it has no replay to step through.
void ReplayPlayer::start_sum() {
    // Needs chosen_ in range: choose_sum checks it first, and seek comes here only when a
    // replayer, and so a chosen sum, exists.
    const SumReplay& sum = replay_.sums[static_cast<size_t>(chosen_)];
    replayer_.reset();
    if (sum.header >= 0)
        replayer_ = std::make_unique<SumReplayer>(sum.lines,
                                                  replay_.headers[static_cast<size_t>(sum.header)]);
}

void ReplayPlayer::toggle_play() {
    if (playing_) {
        stop_playing();
    } else if (replayer_ && !replayer_->finished()) {
        playing_ = true;
        schedule_next();
    }
    update();
}

void ReplayPlayer::pause() {
    stop_playing();
    update();
}

void ReplayPlayer::step() {
    stop_playing();
    if (replayer_ && !replayer_->finished())
        replayer_->step();
    update();
}

void ReplayPlayer::seek(int position) {
    stop_playing();
    if (replayer_) {
        // The replay only goes forward: back is forward again from the start.
        if (position < replayer_->position())
            start_sum();
        // A step moves on by as many actions as its press recorded, so the test is for less than,
        // not for equal. It stops early when the replay finishes before the position.
        while (replayer_->position() < position && replayer_->step()) {
        }
    }
    update();
}

void ReplayPlayer::set_speed(int index) {
    speed_ = std::clamp(index, 0, static_cast<int>(std::size(speeds)) - 1);
    // The wait starts over in full at the new speed; time already waited is not taken off.
    if (playing_)
        schedule_next();
}

// Emits nothing itself; callers tell the panel through update once their own change is made.
void ReplayPlayer::stop_playing() {
    timer_->stop();
    playing_ = false;
}

// The wait before the next action is the pupil's own (its time item), shortened by the speed.
void ReplayPlayer::schedule_next() {
    if (!replayer_ || replayer_->finished()) {
        stop_playing();
        return;
    }
    const auto& actions = replayer_->logged().actions;
    // The count of actions replayed is also the index of the next one.
    const auto next = static_cast<size_t>(replayer_->position());
    const int speed = speeds[speed_];
    double seconds = next < actions.size() ? actions[next].seconds : 0;
    // Speed 0 means no wait and must not be divided by. A time item of 12 at speed 4 waits 3000
    // ms; one of 10000 at speed 2 would be 5000 s and is held to 3600.
    seconds = speed == 0 ? 0 : std::clamp(seconds / speed, 0.0, longest_wait_seconds);
    timer_->start(static_cast<int>(std::lround(seconds * 1000.0)), [this] { advance(); });
}

void ReplayPlayer::advance() {
    if (replayer_ && !replayer_->finished())
        replayer_->step();
    // Goes before update, because at the end of the replay it takes playing_ down and changed()
    // must already show that.
    if (playing_)
        schedule_next();
    update();
}

void ReplayPlayer::update() {
    if (replayer_) {
        // A copy, so that clearing the scores below leaves the machine's own window as the replay
        // needs it.
        copy_window(replayer_->window(), shown_);
    } else {
        copy_window(MachineWindow(), shown_);
    }
    // A replay starts without the pupil's totals, so its running scores are no one's.
    for (Control* score : {&shown_.time_score, &shown_.accuracy_score, &shown_.efficiency1_score,
                           &shown_.efficiency2_score}) {
        score->text.clear();
    }
    if (replayer_ && replayer_->finished() && replayer_->verdict() == ReplayVerdict::differs) {
        // Once met, the difference stays in words while the sum is shown, back and forth.
        verdict_ = verdict_words(replay_.sums[static_cast<size_t>(chosen_)],
                                 VerdictPlace::sum_shown, replayer_.get());
    }
    // Without a replayer nothing is remembered, so a blank panel does not overwrite the place the
    // pupil was left at.
    if (ready_ && chosen_ >= 0 && replayer_)
        places_->remember(folder_, key_, {chosen_, replayer_->position()});
    Q_EMIT changed();
}

int ReplayPlayer::position() const {
    return replayer_ ? replayer_->position() : 0;
}

int ReplayPlayer::total() const {
    return replayer_ ? static_cast<int>(replayer_->logged().actions.size()) : 0;
}

bool ReplayPlayer::can_play() const {
    // Stays true while playing, since the same button then pauses.
    return replayer_ && (playing_ || !replayer_->finished());
}

bool ReplayPlayer::can_step() const {
    return replayer_ && !replayer_->finished();
}

QStringList ReplayPlayer::sum_titles() const {
    QStringList titles;
    for (const SumReplay& sum : replay_.sums)
        titles.append(verdict_words(sum, VerdictPlace::sum_list));
    return titles;
}

QStringList ReplayPlayer::log_rows() const {
    QStringList rows;
    if (chosen_ < 0 || chosen_ >= static_cast<int>(replay_.sums.size()))
        return rows;
    int number = 0;
    // Numbered from 1 as the verdicts count their regels, so regel 7 is row 6 of the list.
    for (const QString& line : replay_.sums[static_cast<size_t>(chosen_)].lines)
        rows.append(QStringLiteral("%1  %2").arg(++number, 3).arg(line));
    return rows;
}

QString ReplayPlayer::action_text() const {
    if (!replayer_)
        return {};
    const int at = replayer_->position();
    if (at == 0)
        return QStringLiteral("Nog geen actie van %1.").arg(total());
    // Position counts the actions done, so the last one done is at index position - 1; position 0
    // has returned above.
    const LoggedAction& a = replayer_->logged().actions[static_cast<size_t>(at - 1)];
    return QStringLiteral("Actie %1 van %2, %3: %4 (\"%5\")")
        .arg(at)
        .arg(total())
        .arg(seconds_words(a.seconds), action_words(a.code), a.code);
}

QString ReplayPlayer::message_text() const {
    if (!replayer_ || replayer_->last_message().isEmpty())
        return {};
    // The message's line ends become blanks, to keep the text on one line.
    return QStringLiteral("Melding: ") +
           QString(replayer_->last_message()).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

int ReplayPlayer::log_row() const {
    if (!replayer_)
        return -1;
    // The difference goes before the last action. differing_line() counts from 1 and rows from 0,
    // so regel 5 is row 4; an action's own line, below, is 0-based already.
    if (replayer_->finished() && replayer_->verdict() == ReplayVerdict::differs)
        return replayer_->differing_line() - 1;
    const int at = replayer_->position();
    return at > 0 ? replayer_->logged().actions[static_cast<size_t>(at - 1)].line : -1;
}

}  // namespace hpm::klas
