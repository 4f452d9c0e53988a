// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop_sums_view.h"

#include <QBrush>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>

#include "core/paths.h"
#include "core/settings.h"
#include "core/text_file.h"
#include "klas/class_source.h"
#include "klas/problem_set_check.h"
#include "workshop/problem_set_format.h"
#include "workshop/problem_set_generator.h"
#include "workshop/problem_set_users.h"
#include "workshop/workshop_leave.h"
#include "workshop_message.h"

namespace hpm::begeleider {

namespace {

// Rows the trainer would not work as sums, in a colour of their own.
class MarkedRows : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Only the background is answered here, by asking the model below for its verdict on the cell.
    // A valid cell falls through and keeps whatever background the model gives; other roles pass
    // unchanged.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::BackgroundRole &&
            QIdentityProxyModel::data(index, klas::SumsTableModel::not_valid_role).toBool())
            return QBrush(QColor(255, 224, 224));
        return QIdentityProxyModel::data(index, role);
    }
};

// Every key typed goes to the model, so a row is marked while it is typed.
class LiveEdit : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only a line editor commits at each key; another kind commits when Qt closes it, as
        // usual.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // createEditor() is const and the commitData signal is not, hence the cast.
            auto* self = const_cast<LiveEdit*>(this);
            // textEdited comes only from the user's typing. When the view writes the changed value
            // back into the editor, that is no new edit, so the commit does not set itself off
            // again.
            connect(line, &QLineEdit::textEdited, self,
                    [self, line] { Q_EMIT self->commitData(line); });
        }
        return editor;
    }
};

QSpinBox* spin(int low, int high, int value) {
    auto* box = new QSpinBox;
    // The range goes first, as setValue() cuts the value to the range in force. A new spin box
    // runs from 0 to 99, so a seed of 5000 set before the range would become 99.
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

// The generator's choices; false when the teacher cancels.
bool ask_request(QWidget* parent, klas::ProblemSetRequest& q) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Sommen maken"));
    auto* form = new QFormLayout(&dialog);
    // The number of sums starts at 20 whatever the request holds; the digits and the seed start
    // from the request.
    QSpinBox* count = spin(1, max_sum_lines, 20);
    QSpinBox* dividend_min = spin(1, klas::max_dividend_digits, q.dividend_digits.low);
    QSpinBox* dividend_max = spin(1, klas::max_dividend_digits, q.dividend_digits.high);
    QSpinBox* divisor_min = spin(1, klas::max_divisor_digits, q.divisor_digits.low);
    QSpinBox* divisor_max = spin(1, klas::max_divisor_digits, q.divisor_digits.high);
    auto* rest = new QComboBox;
    rest->addItems({QStringLiteral("met en zonder rest"), QStringLiteral("altijd met rest"),
                    QStringLiteral("nooit met rest")});
    // A spin box holds an int, so the seeds offered end at 2147483647, although the request keeps
    // an unsigned number.
    QSpinBox* seed = spin(0, std::numeric_limits<int>::max(), static_cast<int>(q.seed));
    auto pair = [](QSpinBox* a, QSpinBox* b) {
        auto* row = new QHBoxLayout;
        row->addWidget(a);
        row->addWidget(new QLabel(QStringLiteral("tot en met")));
        row->addWidget(b);
        return row;
    };
    form->addRow(QStringLiteral("Aantal sommen"), count);
    form->addRow(QStringLiteral("Cijfers van het deeltal"), pair(dividend_min, dividend_max));
    form->addRow(QStringLiteral("Cijfers van de deler"), pair(divisor_min, divisor_max));
    form->addRow(QStringLiteral("Rest"), rest);
    form->addRow(QStringLiteral("Zaad (hetzelfde zaad, dezelfde sommen)"), seed);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // On cancel the request is left as it came in. The fields below can still be read after
    // exec(), since the dialog that owns them lives until this function ends.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    q.count = count->value();
    q.dividend_digits = {dividend_min->value(), dividend_max->value()};
    q.divisor_digits = {divisor_min->value(), divisor_max->value()};
    // In the same order as the texts in the box, because the index chosen there picks from this
    // array: 0 is with or without a remainder, 1 always, 2 never. A change to one list needs the
    // same change to the other.
    const klas::ProblemSetRequest::Rest rests[] = {klas::ProblemSetRequest::Rest::either,
                                                   klas::ProblemSetRequest::Rest::always,
                                                   klas::ProblemSetRequest::Rest::never};
    q.rest = rests[rest->currentIndex()];
    q.seed = static_cast<quint32>(seed->value());
    return true;
}

}  // namespace

SumsView::SumsView(klas::ClassSource& source, QWidget* parent)
    : QWidget(parent),
      source_(source),
      table_(new QTableView),
      file_label_(new QLabel),
      summary_label_(new QLabel) {
    setObjectName(QStringLiteral("sommen"));
    setWindowTitle(QStringLiteral("Sommen"));
    // The proxy keeps every row in its place, so a row number from the table can be used on the
    // model directly.
    auto* proxy = new MarkedRows(this);
    proxy->setSourceModel(&model_);
    table_->setModel(proxy);
    table_->setItemDelegate(new LiveEdit(table_));
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& text, auto slot) {
        auto* b = new QPushButton(text);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(QStringLiteral("&Openen…"), &SumsView::choose_file);
    button(QStringLiteral("Op&slaan"), &SumsView::save);
    // Below the current row: with row 2 current the new one becomes row 3. In an empty table
    // current_row() is -1, so it becomes row 0.
    button(QStringLiteral("Regel &erbij"), [this] { model_.add_row(current_row() + 1); });
    button(QStringLiteral("Regel &weg"), [this] { model_.remove_row(current_row()); });
    button(QStringLiteral("Om&hoog"), [this] {
        const int row = current_row();
        // The selection goes along with the moved row: row 3 becomes row 2 and stays chosen, so
        // another click moves it on. When the model refuses the move, the selection stays.
        if (model_.move_row(row, -1))
            table_->selectRow(row - 1);
    });
    button(QStringLiteral("Om&laag"), [this] {
        const int row = current_row();
        if (model_.move_row(row, 1))
            table_->selectRow(row + 1);
    });
    button(QStringLiteral("Sommen &maken…"), &SumsView::make);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(file_label_);
    layout->addLayout(buttons);
    layout->addWidget(table_);
    layout->addWidget(summary_label_);
    // The labels follow the model's own signals, so the buttons for rows need not refresh them.
    connect(&model_, &QAbstractItemModel::dataChanged, this, &SumsView::show_summary);
    connect(&model_, &QAbstractItemModel::modelReset, this, &SumsView::show_summary);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &SumsView::show_summary);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &SumsView::show_summary);
    connect(&source_, &klas::ClassSource::loaded, this, &SumsView::folder_read);
    folder_read();
}

void SumsView::folder_read() {
    // Reading the same class again leaves the open set and its edits alone.
    if (source_.folder() == folder_)
        return;
    // Another class: its own set, as the trainer finds it.
    folder_ = source_.folder();
    // Emptied before the new set is looked for, so a class without one does not go on showing the
    // sums of the class before.
    path_.clear();
    model_.set_bytes({});
    const QString init = join_path(folder_, QStringLiteral("init.ini"));
    // Without an init.ini the default settings count, and with them the default name of the set.
    const Settings settings = QFileInfo(init).isFile() ? read_settings_section(init) : Settings{};
    const QString set = join_path(folder_, settings.sommenbestand);
    // Tested before opening, because open_file() complains about a file it cannot read and a class
    // may simply have no set yet.
    if (!folder_.isEmpty() && QFileInfo(set).isFile())
        open_file(set);
    show_summary();
}

// Without a current cell this is the last row: of 5 rows it gives 4, so a new row lands at the
// end. An empty table gives -1.
int SumsView::current_row() const {
    const QModelIndex i = table_->currentIndex();
    return i.isValid() ? i.row() : model_.rowCount() - 1;
}

void SumsView::show_summary() {
    file_label_->setText(path_.isEmpty() ? QStringLiteral("Nog niet opgeslagen.")
                                         : QDir::toNativeSeparators(path_));
    summary_label_->setText(model_.summary());
}

bool SumsView::open_file(const QString& path) {
    const FileBytes read = read_file_bytes(path, klas::max_check_bytes);
    // A failed reading returns before anything is changed; the set on the screen and its path stay
    // as they were.
    if (read.open != FileOpen::opened) {
        inform(this, QStringLiteral("Het bestand ") + QDir::toNativeSeparators(path) +
                         QStringLiteral(" kan niet gelezen worden."));
        return false;
    }
    // The path goes first, so that a refresh set off by the new rows already shows the right file.
    path_ = path;
    model_.set_bytes(read.bytes);
    show_summary();
    return true;
}

bool SumsView::may_leave() {
    return klas::may_leave(
        workshop_dialogs(), edited(), [this] { return save(); }, [this] { drop_edits(); });
}

void SumsView::drop_edits() {
    // Read again as it was opened: the saved file, never a link planted since.
    const FileBytes read =
        path_.isEmpty() ? FileBytes{} : read_file_bytes(path_, klas::max_check_bytes);
    // A set that has no file yet, or whose file can no longer be read, leaves an empty table.
    model_.set_bytes(read.open == FileOpen::opened ? read.bytes : QByteArray());
    show_summary();
}

void SumsView::choose_file() {
    // Asked before the file dialog, so the edits are already saved or dropped when a file is
    // chosen. Cancelling the file dialog afterwards does not bring dropped edits back.
    if (!may_leave())
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Sommenbestand openen"), source_.folder(),
                                     QStringLiteral("Sommenbestanden (*.hpm);;Alle bestanden (*)"));
    if (!path.isEmpty())
        open_file(path);
}

bool SumsView::save() {
    // Only a set without a file asks for a name; cancelling that dialog ends the save with nothing
    // written.
    if (path_.isEmpty()) {
        path_ = QFileDialog::getSaveFileName(this, QStringLiteral("Sommenbestand opslaan"),
                                             source_.folder(),
                                             QStringLiteral("Sommenbestanden (*.hpm)"));
        if (path_.isEmpty())
            return false;
    }
    // The question depends on how many pupils are working through this file. An empty text means
    // there is nothing to ask; otherwise "Nee" stops here, before the file is touched.
    const QString question = klas::overwrite_question(
        static_cast<int>(klas::pupils_working_through(source_.folder(), path_).size()));
    if (!question.isEmpty() && !ask(this, question))
        return false;
    const QString problem = klas::save_problem_set(path_, model_.lines());
    if (!problem.isEmpty())
        inform(this, problem);
    else
        model_.mark_saved();
    show_summary();
    return problem.isEmpty();
}

void SumsView::make() {
    klas::ProblemSetRequest q;
    // The order matters: a teacher who stays with the edits is not shown the generator's form.
    if (!may_leave() || !ask_request(this, q))
        return;
    const klas::GeneratedSet set = klas::generate_problem_set(q);
    // When the generator cannot meet the request, its message is shown and the set on the screen
    // stays.
    if (!set.problem.isEmpty()) {
        inform(this, set.problem);
        return;
    }
    QStringList lines;
    // The sums become lines and then bytes, so a made set enters the model by the same door as a
    // file that was read.
    for (const klas::Sum& s : set.sums) lines << klas::sum_line(s.dividend, s.divisor);
    model_.set_bytes(klas::problem_set_bytes(lines, klas::ProblemSetForm{}), false);
    // A new set goes into a file of its own unless the teacher chooses to overwrite one.
    path_.clear();
    // The path was cleared after the rows were set, so the file label has to be refreshed once
    // more.
    show_summary();
}

}  // namespace hpm::begeleider
