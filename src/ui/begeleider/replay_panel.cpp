// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include "ui/machine_window_view.h"
#include "ui/window_style.h"

namespace hpm::begeleider {

namespace {

// Catches every click and key on the view beneath it: the machine window only shows here.
class Glass : public QWidget {
  public:
    explicit Glass(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("naspeelglas"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_NoSystemBackground);
    }

  protected:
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

ReplayPanel::ReplayPanel(QWidget* parent) : ReplayPanel(nullptr, parent) {}

ReplayPanel::ReplayPanel(std::shared_ptr<klas::ReplayPlaces> places, QWidget* parent)
    : QWidget(parent), player_(std::move(places)) {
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

    view_ = new MachineWindowView(player_.shown(), no_events_);
    view_->setWindowFlags(Qt::Widget);
    view_->setMinimumSize(view_->sizeHint().expandedTo(QSize(660, 500)));
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(view_);
    scroll->setWidgetResizable(true);
    glass_ = new Glass(view_);
    view_->installEventFilter(this);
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

    connect(&player_, &klas::ReplayPlayer::sums_changed, this, &ReplayPanel::show_sums);
    connect(&player_, &klas::ReplayPlayer::sum_chosen, this, &ReplayPanel::show_sum);
    connect(&player_, &klas::ReplayPlayer::changed, this, &ReplayPanel::refresh);
    connect(sum_box_, &QComboBox::currentIndexChanged, &player_, &klas::ReplayPlayer::choose_sum);
    connect(play_, &QPushButton::clicked, &player_, &klas::ReplayPlayer::toggle_play);
    connect(step_, &QPushButton::clicked, &player_, &klas::ReplayPlayer::step);
    connect(slider_, &QSlider::valueChanged, &player_, &klas::ReplayPlayer::seek);
    connect(speed_box_, &QComboBox::currentIndexChanged, &player_, &klas::ReplayPlayer::set_speed);
    refresh();
}

ReplayPanel::~ReplayPanel() = default;

void ReplayPanel::show_sums() {
    const QSignalBlocker block(sum_box_);
    sum_box_->clear();
    sum_box_->addItems(player_.sum_titles());
}

void ReplayPanel::show_sum() {
    {
        const QSignalBlocker block(sum_box_);
        sum_box_->setCurrentIndex(player_.chosen());
    }
    log_lines_->clear();
    log_lines_->addItems(player_.log_rows());
}

void ReplayPanel::refresh() {
    {
        const QSignalBlocker block(slider_);
        slider_->setRange(0, player_.total());
        slider_->setValue(player_.position());
    }
    play_->setText(player_.playing() ? QStringLiteral("&Pauze") : QStringLiteral("&Afspelen"));
    play_->setEnabled(player_.can_play());
    step_->setEnabled(player_.can_step());
    slider_->setEnabled(player_.has_sum());
    view_->binder().copy_to_widgets();
    view_->after_refresh();
    action_->setText(player_.action_text());
    message_->setText(player_.message_text());
    verdict_->setText(player_.verdict());
    log_lines_->setCurrentRow(player_.log_row());
}

bool ReplayPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        glass_->setGeometry(view_->rect());
        glass_->raise();
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* make_replay_panel(const klas::Pupil& pupil, const klas::ClassModel& model,
                           QWidget* parent) {
    auto* panel = new ReplayPanel(model.replay_places, parent);
    panel->set_pupil(model.folder, pupil.record.key);
    return panel;
}

}  // namespace hpm::begeleider
