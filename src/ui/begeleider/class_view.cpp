// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace hpm::begeleider {

namespace {

// Draws the progress column as a bar with its text, and a marked cell in a warning colour.
class ClassDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base call comes first because it fills the option from the model's data and would
    // overwrite the colour and font set here. Qt also uses this method when it measures a cell, so
    // the bold text counts in the column width.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(klas::marked_role).toBool()) {
            option->backgroundBrush = QColor(255, 224, 178);
            option->font.setBold(true);
        }
    }

    // Only cells with a progress value are drawn here; the others go back to the base class, which
    // calls initStyleOption and so shows the marking.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QVariant percent = index.data(klas::progress_role);
        if (!percent.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionProgressBar bar;
        bar.rect = option.rect.adjusted(2, 2, -2, -2);
        bar.minimum = 0;
        bar.maximum = 100;
        // The number sets the length of the bar, while its text comes from the display role, so
        // the wording can differ from the bare percentage.
        bar.progress = percent.toInt();
        bar.text = index.data(Qt::DisplayRole).toString();
        bar.textVisible = true;
        // Qt 6 styles read the direction of the bar from this flag; without it they would draw it
        // upright.
        bar.state = option.state | QStyle::State_Horizontal;
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ProgressBar, &bar, painter, widget);
    }
};

}  // namespace

ClassView::ClassView(QWidget* parent) : QWidget(parent) {
    filter_ = new QLineEdit(this);
    filter_->setPlaceholderText(QStringLiteral("Zoek op naam"));
    filter_->setClearButtonEnabled(true);
    auto* label = new QLabel(QStringLiteral("&Naam:"), this);
    label->setBuddy(filter_);

    notice_ = new QLabel(this);
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    notice_->hide();

    proxy_.setSourceModel(&model_);
    table_ = new QTableView(this);
    table_->setModel(&proxy_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(klas::ClassTableModel::name, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setItemDelegate(new ClassDelegate(table_));
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(klas::ClassTableModel::progress, 120);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(filter_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(notice_);
    layout->addWidget(table_, 1);

    connect(filter_, &QLineEdit::textChanged, &proxy_, &klas::ClassFilterModel::set_name_filter);
    // A double-click, or Enter on the chosen row; opening a pupil twice shows the one view.
    const auto choose = [this](const QModelIndex& index) {
        Q_EMIT pupil_chosen(index.data(klas::key_role).toString());
    };
    connect(table_, &QTableView::doubleClicked, this, choose);
    connect(table_, &QTableView::activated, this, choose);
}

void ClassView::set_class(const klas::ClassModel* model) {
    // The pupil chosen stays chosen when the class is read again.
    const QModelIndex current = table_->currentIndex();
    const QString key = current.isValid() ? current.data(klas::key_role).toString() : QString();
    model_.set_class(model);
    for (int r = 0; !key.isEmpty() && r < proxy_.rowCount(); ++r) {
        if (proxy_.index(r, 0).data(klas::key_role).toString() == key) {
            table_->selectRow(r);
            break;
        }
    }
    // Without its problem set the overview cannot count the sums: it says so in plain words.
    const bool missing = model != nullptr && !model->folder.isEmpty() && !model->problem_set.found;
    notice_->setText(missing ? QStringLiteral("Het sommenbestand %1 staat niet in de klasmap.")
                                   .arg(model->problem_set.file_name)
                             : QString());
    notice_->setVisible(missing);
    table_->resizeColumnsToContents();
    table_->setColumnWidth(klas::ClassTableModel::progress,
                           std::max(120, table_->columnWidth(klas::ClassTableModel::progress)));
    // A long name or a long note does not push "Let op" off a small screen; the tooltip and
    // the pupil's view show it whole.
    for (const int c : {klas::ClassTableModel::name, klas::ClassTableModel::next_sum,
                        klas::ClassTableModel::last_session, klas::ClassTableModel::working_now})
        table_->setColumnWidth(c, std::min(table_->columnWidth(c), 190));
}

QString ClassView::notice() const {
    return notice_->text();
}

}  // namespace hpm::begeleider
