// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil_view.h"

#include <QChart>
#include <QChartView>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "klas/pupil_tables.h"
#include "read_only_table.h"
#include "score_chart.h"
#include "view_table.h"

namespace hpm::begeleider {

namespace {}  // namespace

// Builds the fixed tabs once and ties each table to a model member, so that set_pupil only has to
// refill the models. A new current row in the sums table leads to show_sum, which fills the moves
// and the worksheet of that sum.
PupilView::PupilView(QWidget* parent) : QWidget(parent) {
    heading_ = new QLabel(this);
    // The heading holds names and reading errors from the pupil's record; as plain text, a name
    // such as <b> shows as it was written.
    heading_->setTextFormat(Qt::PlainText);
    heading_->setWordWrap(true);
    tabs_ = new QTabWidget(this);

    // Sessions: the chart above the table.
    chart_ = new QChartView(this);
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumHeight(220);
    auto* sessions = new QSplitter(Qt::Vertical, this);
    sessions->addWidget(chart_);
    sessions->addWidget(read_only_table(&sessions_model_, sessions, {.fit_rows = true}));
    tabs_->addTab(sessions, QStringLiteral("Sessies"));

    // Sums: the table, and for the chosen sum its worksheet and its moves.
    sums_proxy_.setSourceModel(&sums_model_);
    // Sorting compares what the model gives under sort_role instead of the shown text, in which
    // "10" would come before "9".
    sums_proxy_.setSortRole(klas::sort_role);
    sums_ = read_only_table(&sums_proxy_, this, {.sortable = true, .fit_rows = true});
    sums_->sortByColumn(0, Qt::AscendingOrder);
    worksheet_ = new QPlainTextEdit(this);
    worksheet_->setReadOnly(true);
    worksheet_->setLineWrapMode(QPlainTextEdit::NoWrap);
    worksheet_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    worksheet_->setPlaceholderText(QStringLiteral("Kies een som."));
    auto* detail = new QSplitter(Qt::Horizontal, this);
    detail->addWidget(worksheet_);
    detail->addWidget(read_only_table(&moves_model_, detail, {.fit_rows = true}));
    detail->setStretchFactor(0, 3);
    detail->setStretchFactor(1, 2);
    auto* sums = new QSplitter(Qt::Vertical, this);
    sums->addWidget(sums_);
    sums->addWidget(detail);
    tabs_->addTab(sums, QStringLiteral("Sommen"));

    tabs_->addTab(read_only_table(&settings_model_, this, {.fit_rows = true}),
                  QStringLiteral("Instellingen"));
    // The number of fixed tabs is also the index of the first further panel, here 3; set_pupil
    // removes and rebuilds everything from there on.
    fixed_tabs_ = tabs_->count();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(tabs_, 1);

    // The table needs its model before this line, for setModel gives a view a new selection model
    // and this connection would stay with the old one. A row on the screen depends on the sorting,
    // so it is mapped back to the row of sums_model_, which is the trail index; -1 means no sum.
    connect(sums_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                show_sum(current.isValid() ? sums_proxy_.mapToSource(current).row() : -1);
            });
}

void PupilView::set_pupil(const klas::Pupil& pupil, const klas::ClassModel& model) {
    pupil_ = pupil;
    folder_ = model.folder;
    // This copy belongs to the earlier reading; dropping it makes show_sum read the log again,
    // also when the same pupil comes back with more sums.
    with_text_.reset();
    const klas::PupilRecord& r = pupil_.record;
    QStringList heading = {
        klas::shown_name(r.ini.hele_naam) + QStringLiteral(" (") + r.key + QLatin1Char(')'),
        klas::next_sum_text(pupil_, model.problem_set) + QStringLiteral(", voortgang ") +
            klas::progress_text(pupil_.summary) + QStringLiteral(", werktijd ") +
            klas::hours_minutes(r.ini.tot_tijd),
    };
    const QStringList marks = klas::mark_texts(pupil_, model.problem_set);
    if (!marks.isEmpty())
        heading << QStringLiteral("Let op: ") + marks.join(QStringLiteral("; "));
    heading << r.errors;
    heading_->setText(heading.join(QLatin1Char('\n')));

    settings_model_.set_table(klas::settings_table(r));
    sessions_model_.set_table(klas::sessions_table(r));
    // The sum chosen stays chosen when the pupil is read again (the trail only grows).
    const QModelIndex chosen = sums_->currentIndex();
    // Noted before set_table replaces the rows, and as a source row: with five sums in descending
    // order, source row 4 stands at row 0 of the view.
    const int chosen_sum = chosen.isValid() ? sums_proxy_.mapToSource(chosen).row() : -1;
    sums_model_.set_table(klas::sums_table(r));
    QChart* old = chart_->chart();
    chart_->setChart(make_score_chart(r));
    // setChart hands the previous chart back to the caller, so it has to be deleted here, after
    // the view has let go of it.
    delete old;
    show_sum(-1);
    if (chosen_sum >= 0 && chosen_sum < sums_model_.rowCount())
        sums_->selectRow(sums_proxy_.mapFromSource(sums_model_.index(chosen_sum, 0)).row());

    // The panels of further views, made anew for the pupil as now read; the tab the teacher
    // looks at stays in front.
    const QString current_tab = tabs_->tabText(tabs_->currentIndex());
    // Each removal moves the next panel to the same index, so the index stays put. removeTab
    // leaves the page alive, hence the delete.
    while (tabs_->count() > fixed_tabs_) {
        QWidget* w = tabs_->widget(fixed_tabs_);
        tabs_->removeTab(fixed_tabs_);
        delete w;
    }
    for (const PupilPanelEntry& panel : pupil_panels())
        tabs_->addTab(panel.make(pupil_, model, tabs_), panel.title);
    for (int i = 0; i < tabs_->count(); ++i) {
        if (tabs_->tabText(i) == current_tab) {
            tabs_->setCurrentIndex(i);
            break;
        }
    }
}

void PupilView::show_sum(int trail_index) {
    moves_model_.set_table(klas::moves_table(pupil_.record, trail_index));
    if (trail_index < 0) {
        worksheet_->setPlainText(QString());
        return;
    }
    // The log's text is read only when a first sum is chosen, then kept for the next ones. An
    // index from the earlier reading still fits, as the trail only grows.
    if (!with_text_)
        with_text_ = klas::read_pupil(folder_, key(), klas::LogText::kept);
    worksheet_->setPlainText(klas::worksheet_text(*with_text_, trail_index));
}

}  // namespace hpm::begeleider
