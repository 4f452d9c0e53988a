// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "advice_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "klas/advice_tables.h"
#include "read_only_table.h"
#include "replay_panel.h"
#include "ui/process_alive.h"
#include "workshop/personal_set.h"
#include "workshop/problem_set_format.h"
#include "workshop/workshop_lock_gate.h"
#include "workshop_message.h"

namespace hpm::begeleider {

namespace {

// The size of a personal set.
constexpr int personal_set_sums = 20;

}  // namespace

// Works on its own copy of the pupil, taken here. Nothing reads the record again after a write, so
// assign_set and back_to_class_set switch the buttons themselves to match what was written.
AdvicePanel::AdvicePanel(const klas::Pupil& pupil, const QString& folder, QWidget* parent)
    : QWidget(parent), pupil_(pupil), folder_(folder) {
    setObjectName(QStringLiteral("advies"));
    const klas::Diagnosis& advice = pupil_.summary.advice;
    sentence_ = new QLabel(klas::advice_sentence(advice), this);
    sentence_->setTextFormat(Qt::PlainText);
    sentence_->setWordWrap(true);
    auto* findings = read_only_table(&findings_model_, this, {.wrap_words = false});
    sums_ = read_only_table(&sums_model_, this, {.wrap_words = false});
    // After the tables, so they fit their columns to it.
    findings_model_.set_table(klas::advice_table(advice));
    sums_model_.set_table(klas::advice_sums_table(pupil_.record, advice));
    // Whichever column was activated, column 0 of that row gives, under sort_role, the number
    // replay_sum takes as its trail index. The view's row is used directly as a row of
    // sums_model_, so a sorting proxy in between would need the index mapped back first.
    connect(sums_, &QTableView::activated, this, [this](const QModelIndex& index) {
        replay_sum(sums_model_.data(sums_model_.index(index.row(), 0), klas::sort_role).toInt());
    });

    make_ = new QPushButton(QStringLiteral("&Oefenset maken…"), this);
    assign_ = new QPushButton(QStringLiteral("&Toewijzen"), this);
    back_ = new QPushButton(QStringLiteral("Terug naar de &klassenset"), this);
    make_->setEnabled(!advice.too_few());
    // There is nothing to hand out until make_set has filled set_.
    assign_->setEnabled(false);
    // Going back only makes sense while the pupil's ini names the personal set file; the
    // comparison ignores case, so a name typed in other capitals still counts.
    back_->setEnabled(pupil_.record.ini.sommenbestand.compare(
                          klas::personal_set_file_name(pupil_.record.key), Qt::CaseInsensitive) ==
                      0);
    connect(make_, &QPushButton::clicked, this, &AdvicePanel::make_set);
    connect(assign_, &QPushButton::clicked, this, &AdvicePanel::assign_set);
    connect(back_, &QPushButton::clicked, this, &AdvicePanel::back_to_class_set);
    preview_ = new QPlainTextEdit(this);
    preview_->setReadOnly(true);
    preview_->setPlaceholderText(
        QStringLiteral("\"Oefenset maken…\" maakt %1 sommen voor wat de leerling moet oefenen.")
            .arg(personal_set_sums));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(make_);
    buttons->addWidget(assign_);
    buttons->addWidget(back_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sentence_);
    layout->addWidget(findings, 1);
    layout->addWidget(new QLabel(
        QStringLiteral("De sommen van het advies (dubbelklik: de som naspelen):"), this));
    layout->addWidget(sums_, 2);
    layout->addLayout(buttons);
    layout->addWidget(preview_, 1);
}

void AdvicePanel::make_set() {
    QString problem;
    // Each new sum of the pupil gives a new set; the same trail the same one.
    const auto seed = static_cast<quint32>(pupil_.record.trail.sums.size() + 1);
    // The trail is that of the panel's copy, so pressing the button again in the same panel gives
    // the same seed: with 12 sums in the trail it is 13 both times.
    set_ = klas::personal_sums(folder_, pupil_.record.key, personal_set_sums, seed, &problem);
    assign_->setEnabled(!set_.empty());
    // An empty set means failure, with the reason in problem. The old preview goes too, and
    // assign_ is already off, so a set from an earlier press cannot be handed out by mistake.
    if (set_.empty()) {
        preview_->clear();
        inform(this, problem);
        return;
    }
    const std::optional<klas::PersonalAim> aim = klas::personal_aim(pupil_.summary.advice);
    // The first arg fills %1; the arg with two strings then fills %2 and %3 in one pass, so a
    // percent sign with a digit inside the code is not taken for a place marker.
    QStringList lines = {QStringLiteral("%1 sommen voor %2: elke som heeft %3.")
                             .arg(set_.size())
                             .arg(aim->code, aim->practice)};
    for (const klas::Sum& s : set_) lines << klas::sum_line(s.dividend, s.divisor);
    preview_->setPlainText(lines.join(QLatin1Char('\n')));
}

// Hands out exactly the set that make_set left in set_ and the preview shows; nothing is generated
// anew here. An empty set or a refused question ends it before anything is written.
void AdvicePanel::assign_set() {
    if (set_.empty())
        return;
    const QString name = klas::shown_name(pupil_.record.ini.hele_naam);
    if (!ask(this, klas::assign_question(name, klas::personal_set_file_name(pupil_.record.key),
                                         static_cast<int>(set_.size()), true)))
        return;
    // Made only after the question is answered, so no gate exists while the dialog waits. The call
    // takes lists; here each holds one entry, this pupil's key and set.
    klas::LockGate gate(folder_, process_is_alive);
    const klas::PupilWrites w =
        klas::assign_personal_sets(folder_, {pupil_.record.key}, {set_}, &gate);
    // Only a real write changes the buttons. When nothing was written assign_ stays on, so the
    // same set can be tried again; after a success it stays off until make_set runs once more. The
    // report is shown in both cases.
    if (!w.written.isEmpty()) {
        assign_->setEnabled(false);
        back_->setEnabled(true);
    }
    inform(this, w.report());
}

// The counterpart of assign_set, with the same order of question, gate, write and report. It
// leaves set_ and assign_ alone.
void AdvicePanel::back_to_class_set() {
    const QString name = klas::shown_name(pupil_.record.ini.hele_naam);
    if (!ask(this, klas::back_question(name, true)))
        return;
    klas::LockGate gate(folder_, process_is_alive);
    const klas::PupilWrites w = klas::back_to_class_set(folder_, {pupil_.record.key}, &gate);
    if (!w.written.isEmpty())
        back_->setEnabled(false);
    inform(this, w.report());
}

// Looks for the replay page among the ancestors rather than holding a pointer to it. The whole
// chain is walked because QTabWidget keeps its pages in an inner stacked widget, so a page's
// direct parent is not the tab widget itself. Outside tabs with a ReplayPanel, nothing happens.
void AdvicePanel::replay_sum(int trail_index) {
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(w);
        if (tabs == nullptr)
            continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (auto* replay = qobject_cast<ReplayPanel*>(tabs->widget(i))) {
                tabs->setCurrentIndex(i);
                replay->show_trail_sum(trail_index);
                return;
            }
    }
}

QWidget* make_advice_panel(const klas::Pupil& pupil, const klas::ClassModel& model,
                           QWidget* parent) {
    // Only the folder is taken from the model, so the panel does not depend on the model staying
    // alive.
    return new AdvicePanel(pupil, model.folder, parent);
}

}  // namespace hpm::begeleider
