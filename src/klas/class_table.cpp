// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/class_table.h"

#include <limits>

#include "klas/advice_tables.h"

namespace hpm::klas {

// Turns a read class into the texts and table cells that the views show. ClassTableModel has a row
// per pupil and works on a ClassModel it does not own; the text functions at the top fill its
// cells and tooltips from the pupil's record and summary. For each cell it gives a display value
// and, under sort_role, a value to order by, which ClassFilterModel compares when it sorts and
// which lets numbers and dates sort by size. ClassFilterModel also searches names and keys in a
// simplified spelling. TextTableModel holds a ready-made table of its own and serves it under the
// same two roles.
QString next_sum_text(const Pupil& p, const ProblemSet&) {
    const PupilSummary& s = p.summary;
    if (s.not_signed_in)
        return {};
    if (s.finished)
        return QStringLiteral("klaar");
    // Without the problem set there is nothing to count to.
    if (!s.problem_set_found)
        return QStringLiteral("som %1").arg(p.record.ini.volgende_som);
    // The total is the number of lines in the problem set, not of its valid sums, because
    // volgende_som is a sum number too. progress_text counts valid sums, so the two totals can
    // differ for one pupil.
    return QStringLiteral("som %1 van %2").arg(p.record.ini.volgende_som).arg(s.sum_count);
}

QString shown_date(const QString& started) {
    const QDateTime at = session_start_time(started);
    // A start text that cannot be read as a time is shown as it stands.
    return at.isValid() ? at.toString(QStringLiteral("d-M-yyyy HH:mm:ss")) : started;
}

QString progress_text(const PupilSummary& s) {
    return QStringLiteral("%1 van %2").arg(s.valid_done).arg(s.valid_total);
}

int progress_percent(const PupilSummary& s) {
    if (s.valid_total <= 0)
        return 0;
    // Widened before the multiplication so that times 100 cannot overflow an int. The division
    // rounds down: 199 of 200 gives 99, and 100 appears only when every valid sum is done.
    return static_cast<int>(static_cast<int64_t>(s.valid_done) * 100 / s.valid_total);
}

QStringList mark_texts(const Pupil& p, const ProblemSet& set) {
    QStringList marks;
    const PupilSummary& s = p.summary;
    // This mark stands alone: the others tell about work and files that such a pupil does not
    // have.
    if (s.not_signed_in)
        return {QStringLiteral("niet aangemeld")};
    if (s.stuck_at)
        marks << QStringLiteral("vastgelopen bij som %1").arg(*s.stuck_at);
    if (s.not_begun)
        marks << QStringLiteral("nog niet begonnen");
    if (s.finished)
        marks << QStringLiteral("klaar met de reeks");
    if (s.scores_falling)
        marks << QStringLiteral("scores gedaald");
    if (s.long_ago)
        marks << QStringLiteral("langer dan twee weken niet gewerkt");
    if (s.not_on_list)
        marks << QStringLiteral("niet op de klaslijst");
    if (s.own_problem_set)
        marks << QStringLiteral("eigen sommenbestand %1 (de klas: %2)")
                     .arg(p.record.ini.sommenbestand, set.file_name);
    if (!p.record.errors.isEmpty())
        marks << QStringLiteral("bestanden deels onleesbaar");
    return marks;
}

// ClassTableModel

ClassTableModel::ClassTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Only the pointer is kept, so the class must outlive its use here, or be replaced by another call
// first. The reset makes the views drop every index into the old rows.
void ClassTableModel::set_class(const ClassModel* model) {
    beginResetModel();
    model_ = model;
    endResetModel();
}

// An invalid index has row -1 and gives null here, which is how data() comes to return nothing for
// it.
const Pupil* ClassTableModel::pupil_at(int row) const {
    if (model_ == nullptr || row < 0 || row >= static_cast<int>(model_->pupils.size()))
        return nullptr;
    return &model_->pupils[static_cast<size_t>(row)];
}

int ClassTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children: the table is flat.
    return parent.isValid() || model_ == nullptr ? 0 : static_cast<int>(model_->pupils.size());
}

int ClassTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : column_count;
}

QVariant ClassTableModel::data(const QModelIndex& index, int role) const {
    const Pupil* p = pupil_at(index.row());
    if (p == nullptr)
        return {};
    const PupilIni& ini = p->record.ini;
    const PupilSummary& s = p->summary;
    if (role == key_role)
        return p->record.key;
    // Only the progress column answers this role; the others give an empty value, which differs
    // from 0 percent.
    if (role == progress_role)
        return index.column() == progress ? QVariant(progress_percent(s)) : QVariant();
    if (role == marked_role) {
        switch (index.column()) {
            case next_sum:
                return s.own_problem_set;
            case last_session:
                return s.long_ago;
            case name:
                return s.not_signed_in || s.not_on_list;
            case acc_score:
            case eff1_score:
                return s.scores_falling;
            case marks:
                // Uses the same list as the cell's text, so a cell is marked exactly when it has
                // something to say.
                return !mark_texts(*p, model_->problem_set).isEmpty();
            default:
                return false;
        }
    }
    if (role == Qt::ToolTipRole) {
        if (index.column() == advice && !s.not_signed_in)
            return advice_sentence(s.advice);
        // The name's tooltip repeats the marks and adds the reading errors in full, where the
        // marks only say that files are partly unreadable.
        if (index.column() == marks || index.column() == name) {
            QStringList tip = mark_texts(*p, model_->problem_set);
            tip << p->record.errors;
            return tip.join(QLatin1Char('\n'));
        }
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        if (c == name || c == last_session || c == working_now || c == marks || c == next_sum ||
            c == advice)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    const bool display = role == Qt::DisplayRole;
    if (!display && role != sort_role)
        return {};
    switch (index.column()) {
        case name:
            // The row number serves as the sort value because load_class has already put the
            // pupils in Dutch name order, with keys to settle equal names.
            return display ? QVariant(shown_name(ini.hele_naam)) : QVariant(index.row());
        case next_sum:
            if (display)
                return next_sum_text(*p, model_->problem_set);
            // Finished pupils sort after everybody who still has a sum to do, whatever number
            // their INI holds.
            return s.finished ? std::numeric_limits<int>::max() : ini.volgende_som;
        case progress:
            return display ? QVariant(progress_text(s)) : QVariant(progress_percent(s));
        case completed:
            return s.completed;
        case working_time:
            // The cell stays blank instead of showing "0 u 00 min", which would look like a pupil
            // who signed in and did nothing.
            if (s.not_signed_in && display)
                return QString();
            return display ? QVariant(hours_minutes(ini.tot_tijd)) : QVariant(ini.tot_tijd);
        case time_score:
            return ini.tijdscore;
        case acc_score:
            return ini.accscore;
        case eff1_score:
            return ini.eff1score;
        case eff2_score:
            return ini.eff2score;
        case sessions:
            return s.sessions;
        case last_session:
            if (display)
                return shown_date(s.last_session);
            // Sorts by the moment itself, since "10-1-2026" would come before "9-1-2026" as text.
            // A pupil without a known time gets 0 and so comes before all sessions after 1970.
            return s.last_session_time.isValid() ? s.last_session_time.toMSecsSinceEpoch()
                                                 : qint64{0};
        case working_now:
            return s.working_now;
        case marks: {
            const QStringList m = mark_texts(*p, model_->problem_set);
            // Sorts by how many marks a pupil has, not by their wording.
            return display ? QVariant(m.join(QStringLiteral("; "))) : QVariant(m.size());
        }
        case advice:
            if (s.not_signed_in)
                return QString();
            return display ? QVariant(advice_names(s.advice)) : QVariant(s.advice.codes_text());
        default:
            return {};
    }
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // Titles are looked up by column number, so their order must follow the column numbers used in
    // data(); a new column needs its title at the same place.
    static const QStringList titles = {
        QStringLiteral("Naam"),    QStringLiteral("Volgende som"),   QStringLiteral("Voortgang"),
        QStringLiteral("Gemaakt"), QStringLiteral("Werktijd"),       QStringLiteral("Tijd"),
        QStringLiteral("Acc"),     QStringLiteral("Eff1"),           QStringLiteral("Eff2"),
        QStringLiteral("Sessies"), QStringLiteral("Laatste sessie"), QStringLiteral("Nu bezig"),
        QStringLiteral("Let op"),  QStringLiteral("Advies"),
    };
    if (section < 0 || section >= titles.size())
        return {};
    if (role == Qt::ToolTipRole) {
        // The explanation is found by the title's text. A score title changed in the list above
        // must change in score_explanation too, or its tooltip disappears.
        const QString tip = score_explanation(titles[section]);
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    return titles[section];
}

// ClassFilterModel

ClassFilterModel::ClassFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(sort_role);
}

QString score_explanation(const QString& title) {
    static const QString every_sum = QStringLiteral(
        "\nDe score telt over de hele reeks: een som die nog niet gemaakt is, telt als 0.");
    if (title == QLatin1String("Tijd"))
        return QStringLiteral(
                   "Tijdscore: de werktijd vergeleken met de normtijd van de gemaakte sommen "
                   "(20 seconden per moeilijkheidspunt); precies de normtijd geeft 50.") +
               every_sum;
    if (title == QLatin1String("Acc"))
        return QStringLiteral(
                   "Nauwkeurigheid: hoeveel quotiënten en resten goed werden ingevuld.") +
               every_sum;
    if (title == QLatin1String("Eff1"))
        return QStringLiteral(
                   "Efficiëntie per som: hoe dicht het aantal stappen bij het kleinste aantal "
                   "happen lag.") +
               every_sum;
    if (title == QLatin1String("Eff2"))
        return QStringLiteral(
                   "Efficiëntie over alle sommen: hoe weinig geweigerde of onhandige zetten, "
                   "gemeten naar de moeilijkheid van de sommen.") +
               every_sum;
    return {};
}

// Text and search term both pass through this, so they match whatever accents or capitals they
// were typed with. "Zoë" is split into "Zoe" and a loose diaeresis, the diaeresis is dropped as a
// non-spacing mark, and case folding leaves "zoe". The compatibility form also splits the single
// character "ĳ" into "ij".
QString search_form(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    return folded.toCaseFolded();
}

void ClassFilterModel::set_name_filter(const QString& text) {
    // Trimming first means that a search of spaces alone becomes empty and lets every row through.
    filter_ = search_form(text.trimmed());
    invalidateFilter();
}

bool ClassFilterModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const {
    if (filter_.isEmpty())
        return true;
    const QModelIndex i = sourceModel()->index(source_row, ClassTableModel::name, source_parent);
    // A row stays when the term occurs anywhere in the shown name or in the key.
    return search_form(i.data(Qt::DisplayRole).toString()).contains(filter_) ||
           search_form(i.data(key_role).toString()).contains(filter_);
}

bool ClassFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(sort_role);
    const QVariant b = right.data(sort_role);
    // Text is compared by the rules of the user's language. Everything else goes to the comparison
    // below as numbers, where 9 comes before 10; values that cannot be compared there are not less
    // either way.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

// TextTableModel

TextTableModel::TextTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TextTableModel::set_table(TextTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.header.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
    const auto r = static_cast<size_t>(index.row());
    // A row may have fewer cells than the header has columns; the cells it lacks are empty.
    if (!index.isValid() || r >= table_.rows.size() || index.column() >= table_.rows[r].size())
        return {};
    if (role == Qt::DisplayRole)
        return table_.rows[r][index.column()];
    if (role == sort_role) {
        // Sort keys are optional per table, per row and per cell. Where one is missing the shown
        // text is the sort value.
        if (r < table_.sort_keys.size() &&
            static_cast<size_t>(index.column()) < table_.sort_keys[r].size())
            return table_.sort_keys[r][static_cast<size_t>(index.column())];
        return table_.rows[r][index.column()];
    }
    return {};
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= table_.header.size())
        return {};
    // The list of tips may be shorter than the header or hold empty texts; such a column falls
    // through to the last line and has no tooltip.
    if (role == Qt::ToolTipRole && section < table_.header_tips.size() &&
        !table_.header_tips[section].isEmpty())
        return table_.header_tips[section];
    return role == Qt::DisplayRole ? QVariant(table_.header[section]) : QVariant();
}

}  // namespace hpm::klas
