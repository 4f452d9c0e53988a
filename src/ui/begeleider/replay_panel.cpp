// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QThreadPool>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "klas/action_words.h"
#include "ui/machine_window_view.h"
#include "ui/window_style.h"

namespace hpm::begeleider {

namespace {

// As the demo's waits: an hour is beyond any pupil's pause, and a wild value must not freeze
// the replay.
constexpr double longest_wait_seconds = 3600.0;

QString sum_title(const klas::SumReplay& sum) {
    QString head = QStringLiteral("sessie %1 som %2").arg(sum.session).arg(sum.sum_number);
    switch (sum.verdict) {
        case klas::ReplayVerdict::equal:
            return head;
        case klas::ReplayVerdict::differs:
            return head + QStringLiteral(" \u2013 Naspelen wijkt af bij regel %1").arg(sum.line);
        case klas::ReplayVerdict::not_replayable:
            break;
    }
    return head + QStringLiteral(" \u2013 niet na te spelen");
}

// Catches every click and key on the view beneath it: the machine window only shows here.
class Glass : public QWidget {
  public:
    explicit Glass(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("naspeelglas"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_NoSystemBackground);
    }

  protected:
    // A mouse event that a widget ignores goes on to its parent, here the machine window;
    // accepting it and returning true ends it at the glass.
    bool event(QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                e->accept();
                return true;
            default:
                return QWidget::event(e);
        }
    }
};

}  // namespace

// Plays a pupil's logged sums again in a machine window. set_pupil has the log read and replayed
// on a pool thread, show_replay fills the list of sums from the result, and choose_sum makes a
// replayer for one sum. Timer, step button and slider then move that replayer through step_once
// and seek, and refresh draws the panel from where it stands.
ReplayPanel::ReplayPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("naspelen"));

    sum_box_ = new QComboBox(this);
    sum_box_->setObjectName(QStringLiteral("naspeelsom"));
    auto* sum_label = new QLabel(QStringLiteral("&Som:"), this);
    sum_label->setBuddy(sum_box_);

    play_ = new QPushButton(QStringLiteral("&Afspelen"), this);
    play_->setObjectName(QStringLiteral("afspelen"));
    step_ = new QPushButton(QStringLiteral("S&tap"), this);
    step_->setObjectName(QStringLiteral("stap"));
    speed_box_ = new QComboBox(this);
    speed_box_->setObjectName(QStringLiteral("snelheid"));
    speed_box_->addItems({QStringLiteral("1\u00d7"), QStringLiteral("2\u00d7"),
                          QStringLiteral("4\u00d7"), QStringLiteral("zonder wachten")});
    speed_box_->setAccessibleName(QStringLiteral("Snelheid"));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("naspeelpositie"));
    slider_->setAccessibleName(QStringLiteral("Actie"));
    slider_->setPageStep(1);

    action_ = new QLabel(this);
    action_->setObjectName(QStringLiteral("naspeelactie"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("naspeelmelding"));
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("naspeeloordeel"));
    verdict_->setTextFormat(Qt::PlainText);
    verdict_->setWordWrap(true);
    for (QLabel* l : {action_, message_}) l->setTextFormat(Qt::PlainText);

    log_lines_ = new QListWidget(this);
    log_lines_->setObjectName(QStringLiteral("naspeellogboek"));
    log_lines_->setAccessibleName(QStringLiteral("De som in het logboek"));
    log_lines_->setFont(courier_font(9, false));
    log_lines_->setSelectionMode(QAbstractItemView::SingleSelection);

    // The view stays bound to shown_ for the panel's life; refresh copies each state into it. It
    // is made without a parent and passes to the scroll area with setWidget below.
    view_ = new MachineWindowView(shown_, no_events_);
    view_->setWindowFlags(Qt::Widget);
    // The larger of both sizes counts for width and height apart: a hint of 600 by 550 gives 660
    // by 550. Below that the scroll area shows scroll bars.
    view_->setMinimumSize(view_->sizeHint().expandedTo(QSize(660, 500)));
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(view_);
    scroll->setWidgetResizable(true);
    glass_ = new Glass(view_);
    view_->installEventFilter(this);
    // Keys go to the widget with the focus, whatever lies on top of it, so the glass cannot stop
    // them; the view's children must not take the focus at all. This reaches only the children
    // that exist by now.
    for (QWidget* w : view_->findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);

    auto* top = new QHBoxLayout;
    top->addWidget(sum_label);
    top->addWidget(sum_box_, 1);
    auto* controls = new QHBoxLayout;
    controls->addWidget(play_);
    controls->addWidget(step_);
    controls->addWidget(speed_box_);
    controls->addWidget(slider_, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(scroll, 3);
    middle->addWidget(log_lines_, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(verdict_);
    layout->addLayout(middle, 1);
    layout->addLayout(controls);
    layout->addWidget(action_);
    layout->addWidget(message_);

    // Every action has its own pause, so the timer fires once and is set anew after each step.
    // step_once may have ended the playing at the last action, which is why playing_ is asked
    // again.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        step_once();
        if (playing_)
            schedule_next();
    });
    // result() may only be asked of a future that holds one; a reading that ended without a result
    // is passed over.
    connect(&reading_, &QFutureWatcher<klas::PupilReplay>::finished, this, [this] {
        if (reading_.future().resultCount() > 0)
            show_replay(reading_.result());
    });
    connect(sum_box_, &QComboBox::currentIndexChanged, this, &ReplayPanel::choose_sum);
    connect(play_, &QPushButton::clicked, this, &ReplayPanel::toggle_play);
    connect(step_, &QPushButton::clicked, this, [this] {
        stop_playing();
        step_once();
    });
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        stop_playing();
        seek(value);
    });
    // The wait under way starts afresh at the new speed, so a long pause can be cut short.
    connect(speed_box_, &QComboBox::currentIndexChanged, this, [this] {
        if (playing_)
            schedule_next();
    });
    refresh();
}

ReplayPanel::~ReplayPanel() = default;

// Shared by all panels and kept until the program ends, so a new panel finds the place an earlier
// one left. The pair holds the index of the sum and the number of actions done; only the panel's
// own thread touches it.
QHash<QString, std::pair<int, int>>& ReplayPanel::remembered_places() {
    static QHash<QString, std::pair<int, int>> places;
    return places;
}

void ReplayPanel::set_pupil(const QString& folder, const QString& key) {
    stop_playing();
    // The newline keeps the two parts apart: without it, folder "a" with key "bc" and folder "ab"
    // with key "c" would share one place.
    place_key_ = folder + QLatin1Char('\n') + key;
    // Not ready and without a replayer, the refresh below stores nothing, so the place remembered
    // for this pupil survives until show_replay asks for it.
    ready_ = false;
    replayer_.reset();
    chosen_ = -1;
    {
        // Clearing the box changes its index, which would otherwise call choose_sum while replay_
        // still holds the earlier reading.
        const QSignalBlocker block(sum_box_);
        sum_box_->clear();
    }
    log_lines_->clear();
    verdict_->setText(QStringLiteral("De sommen worden nagespeeld\u2026"));
    refresh();
    // A pupil with many sums takes a while; the window goes on meanwhile. The reading holds
    // nothing of the panel, so a panel closed before it ends costs nothing.
    auto promise = std::make_shared<QPromise<klas::PupilReplay>>();
    // The watcher now follows this future alone; an earlier reading that ends later no longer
    // reaches show_replay.
    reading_.setFuture(promise->future());
    promise->start();
    // A QPromise can be moved but not copied; the shared pointer lets the task be copied and keeps
    // the promise alive until the task is done.
    QThreadPool::globalInstance()->start([promise, folder, key] {
        promise->addResult(klas::replay_pupil(klas::read_pupil(folder, key, klas::LogText::kept)));
        promise->finish();
    });
}

void ReplayPanel::show_replay(klas::PupilReplay replay) {
    replay_ = std::move(replay);
    ready_ = true;
    {
        const QSignalBlocker block(sum_box_);
        for (const klas::SumReplay& sum : replay_.sums) sum_box_->addItem(sum_title(sum));
    }
    if (!replay_.readable) {
        verdict_->setText(replay_.problem);
    } else if (replay_.sums.empty()) {
        verdict_->setText(QStringLiteral("Deze leerling heeft nog geen som afgemaakt."));
    }
    // Returns before the clamp below, whose upper bound would be -1 for an empty list.
    if (replay_.sums.empty()) {
        refresh();
        return;
    }
    // The pupil view makes its panels anew whenever the class is read again, which another
    // pupil's session can cause at any moment: the sum and the action shown stay where they were.
    const auto last = remembered_places().value(place_key_, {0, 0});
    // The log may hold fewer sums than the remembered index supposes: index 7 with five sums
    // becomes 4. last is a copy, needed because choose_sum lets refresh store this sum at action 0
    // under the same key.
    const int index = std::clamp(last.first, 0, static_cast<int>(replay_.sums.size()) - 1);
    {
        // The first item added has already made index 0 current, so setting 0 would give no
        // signal. With signals blocked, the direct call to choose_sum runs exactly once for every
        // index.
        const QSignalBlocker block(sum_box_);
        sum_box_->setCurrentIndex(index);
    }
    choose_sum(index);
    if (last.second > 0)
        seek(last.second);
    // A sum asked for while the reading was still going on takes precedence over the remembered
    // place.
    if (wanted_header_ >= 0)
        show_trail_sum(wanted_header_);
}

// A request that comes before the replay is ready waits in wanted_header_, and show_replay repeats
// it. The index is that of the sum's header in the trail, not its place in the box, so it has to
// be looked up.
void ReplayPanel::show_trail_sum(int trail_index) {
    wanted_header_ = trail_index;
    if (!ready_)
        return;
    wanted_header_ = -1;
    for (size_t i = 0; i < replay_.sums.size(); ++i)
        if (replay_.sums[i].header == trail_index) {
            // The change of index calls choose_sum through the signal. If this sum is already in
            // front there is no signal, and the action shown stays where it was.
            sum_box_->setCurrentIndex(static_cast<int>(i));
            return;
        }
}

void ReplayPanel::choose_sum(int index) {
    stop_playing();
    chosen_ = index;
    // Dropped before the index is checked, so that -1 from an empty box leaves an empty panel and
    // not the earlier sum.
    replayer_.reset();
    log_lines_->clear();
    if (index < 0 || index >= static_cast<int>(replay_.sums.size())) {
        refresh();
        return;
    }
    const klas::SumReplay& sum = replay_.sums[static_cast<size_t>(index)];
    int number = 0;
    for (const QString& line : sum.lines) {
        log_lines_->addItem(QStringLiteral("%1  %2").arg(++number, 3).arg(line));
    }
    // A sum without a header gets no replayer: its lines and verdict still show, but refresh
    // switches the controls off.
    if (sum.header >= 0) {
        replayer_ = std::make_unique<klas::SumReplayer>(
            sum.lines, replay_.headers[static_cast<size_t>(sum.header)]);
    }
    switch (sum.verdict) {
        case klas::ReplayVerdict::equal:
            verdict_->setText(QStringLiteral("Het naspelen geeft precies wat het logboek zegt."));
            break;
        case klas::ReplayVerdict::differs:
            verdict_->setText(
                QStringLiteral("Naspelen wijkt af bij regel %1 (regel %2 van het logboek): %3")
                    .arg(sum.line)
                    .arg(sum.log_line + sum.line - 1)
                    .arg(sum.reason));
            break;
        case klas::ReplayVerdict::not_replayable:
            verdict_->setText(QStringLiteral("Niet na te spelen: %1").arg(sum.reason));
            break;
    }
    refresh();
}

void ReplayPanel::toggle_play() {
    if (playing_) {
        stop_playing();
        return;
    }
    // A replay that has reached its end does not start over; the slider or a new choice brings it
    // back first.
    if (!replayer_ || replayer_->finished())
        return;
    playing_ = true;
    play_->setText(QStringLiteral("&Pauze"));
    schedule_next();
}

void ReplayPanel::stop_playing() {
    timer_.stop();
    if (!playing_)
        return;
    playing_ = false;
    play_->setText(QStringLiteral("&Afspelen"));
}

// The wait before the next action is the pupil's own (its time item), shortened by the speed.
void ReplayPanel::schedule_next() {
    if (!replayer_ || replayer_->finished()) {
        stop_playing();
        return;
    }
    const auto& actions = replayer_->trail().actions;
    // The position counts the actions done, which makes it the index of the action to come.
    const auto next = static_cast<size_t>(replayer_->position());
    const int speed = speeds[std::clamp(speed_box_->currentIndex(), 0, 3)];
    double seconds = next < actions.size() ? actions[next].seconds : 0;
    // A pause of 6 seconds at speed 4 becomes 1.5, so 1500 ms. The limit applies after the
    // division, and a negative time becomes 0. Speed 0 gives a timer of 0 ms, not a loop, so the
    // window can still answer between two actions.
    seconds = speed == 0 ? 0 : std::clamp(seconds / speed, 0.0, longest_wait_seconds);
    timer_.start(static_cast<int>(std::lround(seconds * 1000.0)));
}

void ReplayPanel::step_once() {
    if (!replayer_ || replayer_->finished()) {
        stop_playing();
        return;
    }
    replayer_->step();
    // Stops before the refresh, which keeps the play button enabled as long as playing_ is set.
    if (replayer_->finished())
        stop_playing();
    refresh();
}

void ReplayPanel::seek(int position) {
    if (chosen_ < 0 || !replayer_)
        return;
    // A replayer only goes forward. Going back from action 12 to 9 takes a new one and nine steps
    // from the start. The header index needs no check here, as choose_sum makes a replayer only
    // for a sum that has a header.
    if (position < replayer_->position()) {
        const klas::SumReplay& sum = replay_.sums[static_cast<size_t>(chosen_)];
        replayer_ = std::make_unique<klas::SumReplayer>(
            sum.lines, replay_.headers[static_cast<size_t>(sum.header)]);
    }
    // Ends at the wanted position or as soon as step() returns false. The panel is drawn once
    // afterwards, so the states in between are not shown.
    while (replayer_->position() < position && replayer_->step()) {
    }
    refresh();
}

void ReplayPanel::refresh() {
    const bool has = replayer_ != nullptr;
    const int total = has ? static_cast<int>(replayer_->trail().actions.size()) : 0;
    const int at = has ? replayer_->position() : 0;
    {
        // Without the blocker each played action would move the slider, whose signal stops the
        // playing and calls seek.
        const QSignalBlocker block(slider_);
        slider_->setRange(0, total);
        slider_->setValue(at);
    }
    play_->setEnabled(has && (playing_ || !replayer_->finished()));
    step_->setEnabled(has && !replayer_->finished());
    slider_->setEnabled(has);

    if (has) {
        klas::copy_window(replayer_->window(), shown_);
    } else {
        // With no replayer an empty window takes the place of what the last sum left in shown_.
        klas::copy_window(MachineWindow(), shown_);
    }
    // A replay starts without the pupil's totals, so its running scores are no one's.
    for (Control* score : {&shown_.time_score, &shown_.accuracy_score, &shown_.efficiency1_score,
                           &shown_.efficiency2_score}) {
        score->text.clear();
    }
    // The widgets take over shown_ only here, after the scores have been cleared, so those never
    // appear.
    view_->binder().copy_to_widgets();
    view_->after_refresh();

    // The last action done is at index at - 1; before the first one there is none, and no log line
    // is marked.
    if (has && at > 0) {
        const klas::TrailAction& a = replayer_->trail().actions[static_cast<size_t>(at - 1)];
        // The three texts go into one arg call, so a % sign within a code is not taken for a place
        // to fill.
        action_->setText(
            QStringLiteral("Actie %1 van %2, %3: %4 (\"%5\")")
                .arg(at)
                .arg(total)
                .arg(klas::seconds_words(a.seconds), klas::action_words(a.code), a.code));
        log_lines_->setCurrentRow(a.line);
    } else {
        action_->setText(has ? QStringLiteral("Nog geen actie van %1.").arg(total) : QString());
        log_lines_->setCurrentRow(-1);
    }
    // The label shows the message on one line, so its line breaks become spaces; replace works in
    // place, hence the copy.
    message_->setText(has && !replayer_->last_message().isEmpty()
                          ? QStringLiteral("Melding: ") +
                                QString(replayer_->last_message())
                                    .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                          : QString());
    // Once the replay has run to its end, the short verdict from choose_sum gives way to one with
    // both lines side by side. The mark in the log moves from the last action to the differing
    // line; that line counts from 1 and the rows from 0.
    if (has && replayer_->verdict() == klas::ReplayVerdict::differs && replayer_->finished()) {
        verdict_->setText(
            QStringLiteral("Naspelen wijkt af bij regel %1 (regel %2 van het logboek): %3\n"
                           "logboek:  %4\nnaspelen: %5")
                .arg(replayer_->differing_line())
                .arg(replay_.sums[static_cast<size_t>(chosen_)].log_line +
                     replayer_->differing_line() - 1)
                .arg(replayer_->reason(), replayer_->expected_line(), replayer_->replayed_line()));
        log_lines_->setCurrentRow(replayer_->differing_line() - 1);
    }
    // Every drawn position is remembered, but only with a finished reading and a chosen sum; the
    // empty states in between must not overwrite the place.
    if (ready_ && chosen_ >= 0 && has)
        remembered_places().insert(place_key_, {chosen_, at});
}

// The glass is in no layout, so it has to follow the view's size here and be raised above its
// children. The event itself still goes on to the view.
bool ReplayPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        glass_->setGeometry(view_->rect());
        glass_->raise();
    }
    return QWidget::eventFilter(watched, event);
}

// The panel comes back while its reading is still going on. It needs only the folder and the key,
// because set_pupil reads the log itself, with the text that the class does not hold.
QWidget* make_replay_panel(const klas::Pupil& pupil, const klas::ClassModel& model,
                           QWidget* parent) {
    auto* panel = new ReplayPanel(parent);
    panel->set_pupil(model.folder, pupil.record.key);
    return panel;
}

}  // namespace hpm::begeleider
