// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop_settings_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "core/paths.h"
#include "klas/class_model.h"
#include "klas/class_source.h"
#include "klas/pupil_record.h"
#include "ui/process_alive.h"
#include "workshop/settings_apply.h"
#include "workshop/workshop_leave.h"
#include "workshop/workshop_lock_gate.h"
#include "workshop_message.h"

namespace hpm::begeleider {

namespace {

// A number is typed in a spin box of its setting's range.
class SettingEditor : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The model carries each setting's limits in two roles. A cell that lacks either one gets Qt's
    // usual editor for its type. Filling the spin box and reading it back is left to the base
    // class, which works through the editor's user property, for a spin box its value.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QVariant low = index.data(klas::SettingsFormModel::minimum_role);
        const QVariant high = index.data(klas::SettingsFormModel::maximum_role);
        if (!low.isValid() || !high.isValid())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QSpinBox(parent);
        box->setRange(low.toInt(), high.toInt());
        return box;
    }
};

QTableView* settings_table(klas::SettingsFormModel* model, bool ticks) {
    auto* table = new QTableView;
    table->setModel(model);
    // A view does not take ownership of its delegate, so the table is made its parent.
    table->setItemDelegate(new SettingEditor(table));
    // A value that will not do is refused where it is typed.
    QObject::connect(model, &klas::SettingsFormModel::refused, table,
                     [table](const QString& message) { inform(table, message); });
    // The columns exist only once the model is set; hiding and sizing them has to come after
    // setModel.
    table->setColumnHidden(klas::SettingsFormModel::tick_column, !ticks);
    table->horizontalHeader()->setSectionResizeMode(klas::SettingsFormModel::meaning_column,
                                                    QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(klas::SettingsFormModel::key_column,
                                                    QHeaderView::ResizeToContents);
    table->verticalHeader()->hide();
    return table;
}

}  // namespace

DefaultSettingsView::DefaultSettingsView(klas::ClassSource& source, QWidget* parent)
    : QWidget(parent), source_(source) {
    setObjectName(QStringLiteral("standaardinstellingen"));
    setWindowTitle(QStringLiteral("Standaardinstellingen"));
    auto* save = new QPushButton(QStringLiteral("Op&slaan"));
    connect(save, &QPushButton::clicked, this, &DefaultSettingsView::save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("De instellingen in init.ini gelden voor elke nieuwe leerling. Rechts staat "
                       "wat de Hapmolen ervan maakt.")));
    layout->addWidget(settings_table(&model_, false));
    layout->addWidget(save, 0, Qt::AlignRight);
    connect(&source_, &klas::ClassSource::loaded, this, &DefaultSettingsView::folder_read);
    // The signal tells only of later readings; a folder that is already open is taken up here.
    folder_read();
}

// The whole form is judged before anything is written, so one refused value stops the save and
// leaves what was typed in place.
bool DefaultSettingsView::save() {
    // A value typed into the file by hand may be one the trainer would not keep.
    const QString refused = klas::form_problem(model_.fields());
    if (!refused.isEmpty()) {
        inform(this, refused);
        return false;
    }
    // An empty text means success; otherwise it is the message for the teacher.
    const QString problem = klas::save_default_settings(init_path_, model_.fields());
    inform(this,
           problem.isEmpty() ? QStringLiteral("De standaardinstellingen zijn bewaard.") : problem);
    read_form();
    return problem.isEmpty();
}

// Hands over the two ways to be rid of the edits: save(), whose result tells whether the file was
// written, and read_form(), which puts the file's values back over what was typed.
bool DefaultSettingsView::may_leave() {
    return klas::may_leave(
        workshop_dialogs(), edited(), [this] { return save(); }, [this] { read_form(); });
}

void DefaultSettingsView::read_form() {
    // The form and the copy that edited() compares it with come from one reading, so later
    // differences are the teacher's own.
    saved_ = klas::default_settings_form(init_path_);
    model_.set_fields(saved_);
}

void DefaultSettingsView::folder_read() {
    const QString init = join_path(source_.folder(), QStringLiteral("init.ini"));
    // What is typed stays while the same class is read again.
    if (init == init_path_)
        return;
    // Set before the reading, since read_form() takes its path from here.
    init_path_ = init;
    read_form();
}

ApplySettingsDialog::ApplySettingsDialog(const QString& folder, const QStringList& chosen,
                                         QWidget* parent)
    : QDialog(parent), folder_(folder), pupils_(new QListWidget) {
    setObjectName(QStringLiteral("toepassen"));
    setWindowTitle(QStringLiteral("Instellingen toepassen op…"));
    for (const QString& key : klas::candidate_keys(folder)) {
        const klas::PupilIni p =
            klas::read_pupil_ini(join_path(folder, key + QStringLiteral(".ini")));
        // A candidate key may belong to an ini file that is not a pupil's; such a file gets no
        // row.
        if (!p.is_pupil)
            continue;
        auto* item = new QListWidgetItem(klas::shown_name(p.hele_naam) + QStringLiteral(" (") +
                                         key + QLatin1Char(')'));
        // The key is kept apart from the label, so ticked_pupils() need not take it out of the
        // shown text.
        item->setData(Qt::UserRole, key);
        // Needed for unticked pupils too: a list item shows a tick box only once it has a check
        // state.
        item->setCheckState(chosen.contains(key) ? Qt::Checked : Qt::Unchecked);
        pupils_->addItem(item);
    }
    model_.set_fields(klas::applicable_settings(join_path(folder, QStringLiteral("init.ini"))));

    auto* buttons = new QHBoxLayout;
    // The action's type is left open so that the same helper takes a lambda or a member function
    // such as QDialog::accept. The buttons appear in the order of these calls.
    auto button = [&](const QString& text, auto action) {
        auto* b = new QPushButton(text);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    // A pupil signed in somewhere holds the lock and is skipped.
    constexpr bool locked = true;
    // The steps the three writing buttons share: collect the ticked pupils, ask, write, show the
    // report. The write runs only after "Ja". It captures nothing but the dialog, so the buttons
    // can keep copies of it after the constructor has ended.
    auto run = [this](const QString& question, auto write) {
        const QStringList keys = ticked_pupils();
        if (keys.isEmpty()) {
            inform(this, QStringLiteral("Vink eerst de leerlingen aan."));
            return;
        }
        if (ask(this, question))
            inform(this, write(keys).report());
    };
    button(QStringLiteral("&Toepassen"), [this, run] {
        // Taken once per click, so the check, the number in the question and the values written
        // all come from the same ticks.
        const std::vector<IniValue> ticked = model_.ticked();
        if (ticked.empty()) {
            inform(this, QStringLiteral("Vink eerst de instellingen aan die je wilt toepassen."));
            return;
        }
        // Only the ticked settings are judged: with two of ten ticked, a wrong value in one of the
        // other eight does not stop the work. The ticked values are matched by key to their full
        // fields, because the check needs the fields.
        std::vector<klas::SettingField> chosen;
        for (const klas::SettingField& f : model_.fields())
            if (std::any_of(ticked.begin(), ticked.end(),
                            [&f](const IniValue& v) { return v.key == f.key; }))
                chosen.push_back(f);
        if (const QString refused = klas::form_problem(chosen); !refused.isEmpty()) {
            inform(this, refused);
            return;
        }
        // The question is made before run() looks at the pupils. Without ticked pupils it is built
        // with 0 but never shown, as run() then asks for ticks instead. Capturing by reference is
        // sound here: run() calls the lambda before it returns, while the ticked settings still
        // exist.
        run(klas::apply_question(static_cast<int>(ticked_pupils().size()),
                                 static_cast<int>(ticked.size()), locked),
            [&](const QStringList& keys) {
                // Each run has a gate of its own, made after the teacher's "Ja" and kept until the
                // work on all the given pupils has returned.
                klas::LockGate gate(folder_, process_is_alive);
                return klas::apply_settings(folder_, keys, ticked, &gate);
            });
    });
    button(QStringLiteral("&Werktijd op nul"), [this, run] {
        // The constant can be used here without being captured, because only its value is needed.
        run(klas::reset_work_time_question(static_cast<int>(ticked_pupils().size()), locked),
            [&](const QStringList& keys) {
                klas::LockGate gate(folder_, process_is_alive);
                return klas::reset_work_time(folder_, keys, &gate);
            });
    });
    button(QStringLiteral("&Opnieuw beginnen"), [this, run] {
        run(klas::start_over_question(static_cast<int>(ticked_pupils().size()), locked),
            [&](const QStringList& keys) {
                klas::LockGate gate(folder_, process_is_alive);
                return klas::start_over(folder_, keys, &gate);
            });
    });
    // The stretch keeps "Sluiten" at the right, apart from the buttons that write.
    buttons->addStretch();
    button(QStringLiteral("Sluiten"), &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Leerlingen:")));
    layout->addWidget(pupils_);
    layout->addWidget(new QLabel(
        QStringLiteral("Instellingen (alleen de aangevinkte worden geschreven; naam, voortgang en "
                       "scores blijven):")));
    // The stretch factor gives the settings the extra height when the dialog grows.
    layout->addWidget(settings_table(&model_, true), 1);
    layout->addLayout(buttons);
    resize(900, 600);
}

// Gives the keys in the order of the list, read afresh at each call; empty when nothing is ticked.
QStringList ApplySettingsDialog::ticked_pupils() const {
    QStringList keys;
    for (int i = 0; i < pupils_->count(); ++i)
        if (pupils_->item(i)->checkState() == Qt::Checked)
            keys << pupils_->item(i)->data(Qt::UserRole).toString();
    return keys;
}

}  // namespace hpm::begeleider
