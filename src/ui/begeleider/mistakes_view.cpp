// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mistakes_view.h"

#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "klas/advice_tables.h"
#include "klas/class_mistakes.h"
#include "klas/class_source.h"
#include "read_only_table.h"

namespace hpm::begeleider {

namespace {

// Shows what goes wrong across a class in three sortable tables: refused and awkward moves, the
// worst sums, and the advice for each pupil. Each view sorts through a proxy over a model that the
// widget keeps, comparing the values under sort_role instead of the displayed text. The
// constructor builds the views and fills them once; after that each loaded signal of the source
// refills the models through update, while the views stay in place.
QTableView* make_table(QAbstractItemModel* model, QWidget* parent) {
    auto* proxy = new QSortFilterProxyModel(parent);
    proxy->setSourceModel(model);
    proxy->setSortRole(klas::sort_role);
    return read_only_table(proxy, parent, {.sortable = true, .one_row_at_a_time = false});
}

// The buddy gets the keyboard when the letter after the ampersand in the text is pressed with Alt.
QLabel* heading(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

MistakesView::MistakesView(klas::ClassSource& source, QWidget* parent)
    : QWidget(parent), source_(source) {
    moves_ = make_table(&moves_model_, this);
    sums_ = make_table(&sums_model_, this);
    sums_->sortByColumn(2, Qt::DescendingOrder);  // the worst first
    advice_ = make_table(&advice_model_, this);
    advice_->sortByColumn(0, Qt::AscendingOrder);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(
        QStringLiteral("&Geweigerde en onhandige zetten van de klas (deze week: sinds maandag)"),
        moves_, this));
    layout->addWidget(moves_, 3);
    layout->addWidget(
        heading(QStringLiteral("De &tien sommen die het vaakst fout gingen"), sums_, this));
    layout->addWidget(sums_, 2);
    layout->addWidget(heading(QStringLiteral("&Advies per leerling (de laatste 10 sommen sinds het "
                                             "begin; houd de muis op een code voor de betekenis)"),
                              advice_, this));
    layout->addWidget(advice_, 3);
    connect(&source_, &klas::ClassSource::loaded, this, &MistakesView::update);
    // The source may have loaded before this view was connected, so the first filling does not
    // wait for the signal.
    update();
}

// Hides QWidget::update(): called on a MistakesView, it refills the tables rather than asking for
// a repaint.
void MistakesView::update() {
    const klas::ClassMistakes m = klas::class_mistakes(source_.model(), source_.now());
    moves_model_.set_table(klas::class_moves_table(m));
    sums_model_.set_table(klas::worst_sums_table(m));
    advice_model_.set_table(klas::advice_matrix(source_.model()));
}

}  // namespace hpm::begeleider
