// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/report.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "klas/class_mistakes.h"
#include "klas/pupil_tables.h"

namespace hpm::klas {

namespace {

// What a mark means, for the legend; a mark is known by its first words, as some carry a
// number or a file's name.
struct MarkMeaning {
    QString start;
    QString meaning;
};

const std::vector<MarkMeaning>& mark_meanings() {
    static const std::vector<MarkMeaning> meanings = {
        {QStringLiteral("vastgelopen bij som"),
         QStringLiteral("de laatste drie sommen in het spoor hebben hetzelfde nummer.")},
        {QStringLiteral("nog niet begonnen"),
         QStringLiteral("nog geen som gemaakt sinds het begin (of sinds opnieuw beginnen).")},
        {QStringLiteral("klaar met de reeks"),
         QStringLiteral("elke geldige som van het sommenbestand is gemaakt.")},
        {QStringLiteral("langer dan twee weken niet gewerkt"),
         QStringLiteral("de laatste sessie begon meer dan 14 dagen geleden.")},
        {QStringLiteral("scores gedaald"),
         QStringLiteral("Acc of Eff1 is in de laatste sessie lager dan in elk van de twee "
                        "sessies ervoor.")},
        {QStringLiteral("eigen sommenbestand"),
         QStringLiteral("de leerling werkt met een ander sommenbestand dan de klas.")},
        {QStringLiteral("bestanden deels onleesbaar"),
         QStringLiteral("het verslag of het spoor houdt halverwege op of is deels onleesbaar; "
                        "het overzicht telt tot het laatste hele stuk.")},
        {QStringLiteral("niet aangemeld"),
         QStringLiteral("staat op de klaslijst, maar heeft nog nooit met de Hapmolen gewerkt.")},
        {QStringLiteral("niet op de klaslijst"),
         QStringLiteral("werkt met de Hapmolen, maar staat niet op de klaslijst.")},
    };
    return meanings;
}

}  // namespace

std::vector<PrintOption> print_options(const QString& pupil_key, const QString& pupil_name) {
    std::vector<PrintOption> options = {
        {QStringLiteral("Het klasoverzicht"), {true, false, {}}, pupil_key.isEmpty()},
        {QStringLiteral("Het klasoverzicht en een pagina per leerling"), {true, true, {}}},
    };
    if (!pupil_key.isEmpty())
        options.push_back(
            {QStringLiteral("Alleen %1").arg(pupil_name), {false, true, pupil_key}, true});
    return options;
}

QString print_question() {
    return QStringLiteral("Wat wilt u afdrukken?");
}

QString class_name(const QString& folder) {
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(folder) : name;
}

OverviewReport overview_report(const ClassModel& model, const QDate& today) {
    OverviewReport r;
    r.title = QStringLiteral("Klasoverzicht ") + class_name(model.folder);
    r.date = today.toString(QStringLiteral("d-M-yyyy"));
    r.summary =
        (model.pupils.size() == 1 ? QStringLiteral("1 leerling")
                                  : QStringLiteral("%1 leerlingen").arg(model.pupils.size())) +
        QStringLiteral(", sommenbestand ") + model.problem_set.file_name;
    r.table.header = {
        QStringLiteral("Naam"),    QStringLiteral("Volgende som"),   QStringLiteral("Voortgang"),
        QStringLiteral("Gemaakt"), QStringLiteral("Werktijd"),       QStringLiteral("Acc"),
        QStringLiteral("Tijd"),    QStringLiteral("Eff1"),           QStringLiteral("Eff2"),
        QStringLiteral("Sessies"), QStringLiteral("Laatste sessie"), QStringLiteral("Let op"),
    };
    r.numeric = {false, false, false, true, true, true, true, true, true, true, false, false};
    QStringList marks_seen;
    for (const Pupil& p : model.pupils) {
        const PupilIni& ini = p.record.ini;
        const QStringList marks = mark_texts(p, model.problem_set);
        marks_seen += marks;
        r.table.rows.push_back({shown_name(ini.hele_naam), next_sum_text(p, model.problem_set),
                                progress_text(p.summary), QString::number(p.summary.completed),
                                hours_minutes(ini.tot_tijd), QString::number(ini.accscore),
                                QString::number(ini.tijdscore), QString::number(ini.eff1score),
                                QString::number(ini.eff2score), QString::number(p.summary.sessions),
                                shown_date(p.summary.last_session),
                                marks.join(QStringLiteral("; "))});
    }
    r.legend = {
        QStringLiteral("Volgende som: de som waarmee de leerling de volgende keer begint, van "
                       "het aantal sommen in het sommenbestand."),
        QStringLiteral("Voortgang: de geldige sommen vóór de volgende som, van alle geldige "
                       "sommen. Gemaakt: het aantal gemaakte sommen. Werktijd: alle sessies "
                       "samen."),
        QStringLiteral("Acc (nauwkeurigheid), Tijd, Eff1 en Eff2 (doelmatigheid): de vier scores "
                       "van de Hapmolen in procenten, over alle sessies samen."),
        QStringLiteral("Sessies: het aantal hele sessies. Laatste sessie: het begin van de "
                       "laatste hele sessie."),
    };
    for (const MarkMeaning& m : mark_meanings()) {
        const bool seen = std::any_of(marks_seen.begin(), marks_seen.end(),
                                      [&](const QString& s) { return s.startsWith(m.start); });
        if (seen)
            r.legend << QStringLiteral("Let op, \"%1\": %2").arg(m.start, m.meaning);
    }
    return r;
}

MistakesReport mistakes_report(const ClassModel& model, const QDateTime& now) {
    const ClassMistakes mistakes = class_mistakes(model, now);
    MistakesReport r;
    r.title = QStringLiteral("Fouten ") + class_name(model.folder);
    r.date = now.date().toString(QStringLiteral("d-M-yyyy"));
    r.moves_heading =
        QStringLiteral("Geweigerde en onhandige zetten van de klas (deze week: sinds maandag)");
    r.moves = class_moves_table(mistakes);
    r.moves_numeric = {false, true, true, true, true};
    r.moves_empty = QStringLiteral("Geen geweigerde of onhandige zetten.");
    r.sums_heading = QStringLiteral("De tien sommen die het vaakst fout gingen");
    r.sums = worst_sums_table(mistakes);
    r.sums_numeric = {true, false, true};
    r.sums_empty = QStringLiteral("Geen som ging fout.");
    return r;
}

PupilReport pupil_report(const ClassModel& model, size_t index) {
    const Pupil& p = model.pupils[index];
    const PupilIni& ini = p.record.ini;
    PupilReport r;
    r.name = shown_name(ini.hele_naam);
    r.lines << QStringLiteral("Sleutel %1 – %2 – voortgang %3 – werktijd %4")
                   .arg(p.record.key, next_sum_text(p, model.problem_set), progress_text(p.summary),
                        hours_minutes(ini.tot_tijd));
    r.lines << QStringLiteral("Scores: Acc %1, Tijd %2, Eff1 %3, Eff2 %4 – %5")
                   .arg(ini.accscore)
                   .arg(ini.tijdscore)
                   .arg(ini.eff1score)
                   .arg(ini.eff2score)
                   .arg(p.summary.sessions == 1
                            ? QStringLiteral("1 sessie")
                            : QStringLiteral("%1 sessies").arg(p.summary.sessions));
    const QStringList marks = mark_texts(p, model.problem_set);
    if (!marks.isEmpty())
        r.lines << QStringLiteral("Let op: ") + marks.join(QStringLiteral("; "));
    r.sums = sums_table(p.record);
    r.chart = !p.record.log.sessions.empty();
    return r;
}

std::vector<size_t> printed_pupils(const ClassModel& model, const PrintJob& job) {
    std::vector<size_t> places;
    if (!job.pupils)
        return places;
    for (size_t i = 0; i < model.pupils.size(); ++i)
        if (job.only_key.isEmpty() || model.pupils[i].record.key == job.only_key)
            places.push_back(i);
    return places;
}

std::optional<int> pdf_page_count(QIODevice& pdf, qint64 piece) {
    if (!pdf.isReadable() || piece < 1)
        return std::nullopt;
    // The names of the file, read as a stream: a page is the name /Page right after the name
    // /Type, with nothing but white space between ("/Pages" is the tree above the pages).
    auto white = [](char c) { return QByteArrayView(" \t\r\n\f\v", 6).contains(c) || c == '\0'; };
    auto delimiter = [](char c) { return QByteArrayView("/<>[](){}%").contains(c); };
    constexpr qsizetype longest = 8;  // longer names are none of ours
    QByteArray name;
    bool in_name = false;
    bool after_type = false;
    int pages = 0;
    auto name_ends = [&] {
        if (after_type && name == "Page")
            ++pages;
        after_type = name == "Type";
        in_name = false;
    };
    for (;;) {
        const QByteArray more = pdf.read(piece);
        if (more.isEmpty()) {
            if (!pdf.atEnd())
                return std::nullopt;
            if (in_name)
                name_ends();
            return pages;
        }
        for (const char c : more) {
            if (in_name) {
                if (!white(c) && !delimiter(c)) {
                    if (name.size() <= longest)
                        name += c;
                    continue;
                }
                name_ends();
            }
            if (c == '/') {
                in_name = true;
                name.clear();
            } else if (!white(c)) {
                after_type = false;
            }
        }
    }
}

QString page_count_problem(const QString& path, std::optional<int> written, int meant) {
    const QString file = QDir::toNativeSeparators(path);
    if (!written)
        return QStringLiteral("Het bestand %1 kan niet teruggelezen worden.").arg(file);
    if (*written == meant)
        return {};
    return QStringLiteral("Het bestand %1 is niet goed geschreven: het heeft %2 in plaats van %3.")
        .arg(file,
             *written == 1 ? QStringLiteral("1 blad") : QStringLiteral("%1 bladen").arg(*written),
             meant == 1 ? QStringLiteral("1 blad") : QStringLiteral("%1 bladen").arg(meant));
}

}  // namespace hpm::klas
