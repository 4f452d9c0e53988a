// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/report.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "klas/advice_tables.h"
#include "klas/class_mistakes.h"
#include "klas/pupil_tables.h"

namespace hpm::klas {

namespace {

// What a mark means, for the legend; a mark is known by its first words, as some carry a
// number or a file's name.
struct MarkMeaning {
    // Compared with startsWith against the texts of mark_texts, so it must be the exact beginning
    // of the mark. A start that fits no mark gives no error: its line is just left out of the
    // legend.
    QString start;
    QString meaning;
};

// Built once, at the first call, and handed out by reference. The order here is the order of the
// lines in the legend.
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

// Exactly one option has its last flag set: the pupil's own page when a pupil is given, the class
// overview when the key is empty.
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
    // cleanPath takes off a trailing slash, after which fileName would be empty: "/school/groep6/"
    // gives "groep6". A root folder has no name even then, and is shown as its path.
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
    // One flag for each of the twelve columns of the header above, in the same order; a column
    // added or moved there must be added or moved here.
    r.numeric = {false, false, false, true, true, true, true, true, true, true, false, false};
    QStringList marks_seen;
    for (const Pupil& p : model.pupils) {
        const PupilIni& ini = p.record.ini;
        const QStringList marks = mark_texts(p, model.problem_set);
        // Gathers the marks of all pupils, doubles included; the legend below only asks whether a
        // mark occurs at all.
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
    // Going by meaning and not by pupil gives each mark one line at most: "vastgelopen bij som 12"
    // and "vastgelopen bij som 40" share the same start and so the same explanation.
    for (const MarkMeaning& m : mark_meanings()) {
        const bool seen = std::any_of(marks_seen.begin(), marks_seen.end(),
                                      [&](const QString& s) { return s.startsWith(m.start); });
        if (seen)
            r.legend << QStringLiteral("Let op, \"%1\": %2").arg(m.start, m.meaning);
    }
    return r;
}

// The one moment passed in serves both the printed date and the counting in class_mistakes, so the
// two cannot fall on different days.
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

// The index is a place in model.pupils, as printed_pupils gives them, and is not checked here.
PupilReport pupil_report(const ClassModel& model, size_t index) {
    const Pupil& p = model.pupils[index];
    const PupilIni& ini = p.record.ini;
    PupilReport r;
    r.name = shown_name(ini.hele_naam);
    // The four texts go in with a single arg call, which fills all places at once. In a chain of
    // calls, a "%2" inside a pupil's key would be taken for a place to fill.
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
    r.lines << advice_paragraphs(p.summary.advice);
    r.sums = sums_table(p.record);
    // The chart goes by whole sessions; a pupil whose log has none gets a report without it.
    r.chart = !p.record.log.sessions.empty();
    return r;
}

// Gives places in model.pupils, in the class's order. An empty only_key means every pupil; a key
// the class does not have gives an empty list.
std::vector<size_t> printed_pupils(const ClassModel& model, const PrintJob& job) {
    std::vector<size_t> places;
    if (!job.pupils)
        return places;
    for (size_t i = 0; i < model.pupils.size(); ++i)
        if (job.only_key.isEmpty() || model.pupils[i].record.key == job.only_key)
            places.push_back(i);
    return places;
}

// Reads piece bytes at a time and keeps its state between pieces, so a name that is cut by the end
// of a piece is still recognised. Gives no count when the device cannot be read or fails halfway.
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
    // Called once at the end of each name. In "/Type /Page" the end of Type sets after_type and
    // the end of Page counts a page; after_type is then false again, as Page is not Type.
    auto name_ends = [&] {
        if (after_type && name == "Page")
            ++pages;
        after_type = name == "Type";
        in_name = false;
    };
    for (;;) {
        const QByteArray more = pdf.read(piece);
        if (more.isEmpty()) {
            // An empty read means either the end or an error. Only at the end is the count
            // complete.
            if (!pdf.atEnd())
                return std::nullopt;
            // A name that runs up to the last byte has no character after it to end it.
            if (in_name)
                name_ends();
            return pages;
        }
        for (const char c : more) {
            if (in_name) {
                if (!white(c) && !delimiter(c)) {
                    // A long name stops growing at nine characters. What is kept of it can then no
                    // longer equal Page or Type, and memory stays small whatever the bytes hold.
                    if (name.size() <= longest)
                        name += c;
                    continue;
                }
                // The character that ends the name is still looked at below, as it may begin the
                // next one: "/Type/Page" has no space between.
                name_ends();
            }
            if (c == '/') {
                in_name = true;
                name.clear();
            } else if (!white(c)) {
                // Anything but white space between the two names breaks the pair, so "/Type 1
                // /Page" counts nothing.
                after_type = false;
            }
        }
    }
}

namespace {

// What join_pdfs needs of a part: where each object starts (-1: free), the end of the last,
// the catalogue, the document information, the page tree and its pages.
struct PdfPart {
    // By object number; number 0 has its place too, so that the number is the index.
    std::vector<qint64> offsets;
    std::vector<qint64> ends;  // where the next object (or the table) starts
    qint64 xref = 0;
    int root = 0;
    // 0 when the part has no document information; object 0 is never in use, so the number is free
    // for this.
    int info = 0;
    int pages = 0;
    // The object numbers of the pages, in the order they are shown.
    std::vector<int> kids;
};

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The number that follows name (a key such as "/Root") in text, as in "/Root 2 0 R".
std::optional<int> reference_after(QByteArrayView text, QByteArrayView name) {
    const qsizetype at = text.indexOf(name);
    if (at < 0)
        return std::nullopt;
    qsizetype i = at + name.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r')) ++i;
    // Nine digits at most, so the number fits an int.
    qsizetype end = i;
    while (end < text.size() && is_digit(text[end]) && end - i < 9) ++end;
    if (end == i)
        return std::nullopt;
    return QByteArrayView(text.data() + i, end - i).toInt();
}

// Each "N 0 R" of text, with what it is followed by: calls found(N) and copies the rest.
template <typename Map>
QByteArray renumbered(QByteArrayView text, Map map) {
    QByteArray out;
    out.reserve(text.size() + 16);
    qsizetype i = 0;
    while (i < text.size()) {
        // A number is taken from its first digit as a whole. With a map that adds 10, "/Kids [3 0
        // R 14 0 R]" becomes "/Kids [13 0 R 24 0 R]", and 14 is not read as a 4 after a 1.
        if (is_digit(text[i]) && (i == 0 || !is_digit(text[i - 1]))) {
            qsizetype end = i;
            while (end < text.size() && is_digit(text[end])) ++end;
            // Only a number followed by " 0 R" is a reference; the sizes in "[0 0 595 842]" go
            // through unchanged. Ten digits or more may not fit an int and are copied as well.
            if (end - i < 10 && QByteArrayView(text.data() + end, text.size() - end)
                                    .startsWith(QByteArrayView(" 0 R"))) {
                out += QByteArray::number(map(QByteArrayView(text.data() + i, end - i).toInt()));
                i = end;
                continue;
            }
            out += QByteArrayView(text.data() + i, end - i);
            i = end;
            continue;
        }
        out += text[i];
        ++i;
    }
    return out;
}

// The object's text: from its start to the next object's (or the table's) start.
QByteArrayView object_text(const QByteArray& pdf, const PdfPart& part, int number) {
    // The number must be of an object in use: a free one has -1 here. The view points into pdf,
    // which must live as long as the view does.
    const qint64 start = part.offsets[static_cast<size_t>(number)];
    return QByteArrayView(pdf.constData() + start, part.ends[static_cast<size_t>(number)] - start);
}

// Finds the objects by way of the file's own table: from the last "startxref" to the table, from
// the table to the offsets, and from the trailer to the catalogue, the page tree and its pages. It
// accepts one plain table that starts at object 0 and refuses any other form, since join_pdfs uses
// the numbers found here as indexes without checking them again.
std::optional<PdfPart> read_part(const QByteArray& pdf) {
    PdfPart part;
    const qsizetype mark = pdf.lastIndexOf("startxref");
    if (mark < 0)
        return std::nullopt;
    qsizetype i = mark + 9;
    while (i < pdf.size() && !is_digit(pdf[i])) ++i;
    qsizetype end = i;
    while (end < pdf.size() && is_digit(pdf[end])) ++end;
    bool ok = false;
    part.xref = QByteArrayView(pdf.constData() + i, end - i).toLongLong(&ok);
    // The offset must lie inside the file before the text there is looked at, as sliced requires
    // it. A file with a compressed table has no word "xref" at that place and is refused.
    if (!ok || part.xref <= 0 || part.xref >= pdf.size() ||
        !QByteArrayView(pdf).sliced(part.xref).startsWith("xref"))
        return std::nullopt;
    const qsizetype trailer = pdf.indexOf("trailer", part.xref);
    if (trailer < 0)
        return std::nullopt;
    const QList<QByteArray> table = pdf.mid(part.xref, trailer - part.xref).simplified().split(' ');
    // "xref 0 SIZE" and three words an object: offset, generation, n or f.
    if (table.size() < 3 || table[1] != "0")
        return std::nullopt;
    const int size = table[2].toInt(&ok);
    // The number of words must fit exactly: a table of 4 objects has 3 + 12 = 15. A table in
    // several sections has extra words and is refused, so the fixed steps of three below always
    // land on an offset.
    if (!ok || size < 1 || table.size() != 3 + 3 * qsizetype{size})
        return std::nullopt;
    for (int n = 0; n < size; ++n) {
        const qsizetype w = 3 + 3 * qsizetype{n};
        const qint64 offset = table[w].toLongLong(&ok);
        const bool used = table[w + 2] == "n";
        // An object in use must start before the table, because the table's start serves as the
        // end of the last object. The offset of a free entry says nothing about a place and is
        // replaced by -1.
        if (!ok || (used && (offset <= 0 || offset >= part.xref)))
            return std::nullopt;
        part.offsets.push_back(used ? offset : -1);
    }
    // Objects need not stand in the file in the order of their numbers, so their ends follow from
    // the sorted offsets. With object 1 at 15, object 2 at 300, object 3 at 90 and the table at
    // 500, the ends are 90, 500 and 300.
    std::vector<std::pair<qint64, size_t>> order;
    for (size_t n = 0; n < part.offsets.size(); ++n)
        if (part.offsets[n] >= 0)
            order.push_back({part.offsets[n], n});
    std::sort(order.begin(), order.end());
    part.ends.assign(part.offsets.size(), -1);
    for (size_t o = 0; o < order.size(); ++o) {
        // Two objects at one place would make one of them nothing.
        if (o + 1 < order.size() && order[o + 1].first == order[o].first)
            return std::nullopt;
        part.ends[order[o].second] = o + 1 < order.size() ? order[o + 1].first : part.xref;
    }
    const QByteArrayView tail = QByteArrayView(pdf).sliced(trailer);
    const auto root = reference_after(tail, "/Root");
    const auto info = reference_after(tail, "/Info");
    // Checks the range before the number is used as an index. Each number taken from the text
    // passes through here before object_text or join_pdfs uses it.
    auto in_use = [&](std::optional<int> n) {
        return n && *n > 0 && *n < size && part.offsets[static_cast<size_t>(*n)] >= 0;
    };
    if (!in_use(root))
        return std::nullopt;
    part.root = *root;
    // Document information may be missing, unlike the catalogue: the part is still read, with 0
    // for none.
    part.info = in_use(info) ? *info : 0;
    const auto pages = reference_after(object_text(pdf, part, part.root), "/Pages");
    if (!in_use(pages))
        return std::nullopt;
    part.pages = *pages;
    const QByteArrayView tree = object_text(pdf, part, part.pages);
    const qsizetype open = tree.indexOf("/Kids");
    const qsizetype from = open < 0 ? -1 : tree.indexOf('[', open);
    const qsizetype to = from < 0 ? -1 : tree.indexOf(']', from);
    if (to < 0)
        return std::nullopt;
    (void)renumbered(tree.sliced(from, to - from), [&](int n) {
        // renumbered is used here only to find the references between the brackets: each number is
        // noted and given back unchanged, and the text it makes is thrown away.
        part.kids.push_back(n);
        return n;
    });
    for (int kid : part.kids)
        if (!in_use(kid))
            return std::nullopt;
    return part;
}

}  // namespace

namespace {

// The joined file on its way out, in pieces of a megabyte; where it stands so far.
class Sink {
  public:
    explicit Sink(QIODevice& out) : out_(out) {}
    void add(QByteArrayView bytes) {
        buffer_ += bytes;
        if (buffer_.size() >= (qsizetype{1} << 20))
            flush();
    }
    // The place in the joined file where the next byte added will come, whether or not the bytes
    // before it have left the buffer. The offsets for the table are taken from this.
    qint64 size() const { return written_ + buffer_.size(); }
    bool flush() {
        if (!buffer_.isEmpty()) {
            // After one failed write nothing more is written, and ok_ stays false. The count below
            // still goes on, so size() keeps its meaning, and the failure shows in the result of
            // the last flush.
            ok_ = ok_ && out_.write(buffer_) == buffer_.size();
            written_ += buffer_.size();
            buffer_.clear();
        }
        return ok_;
    }

  private:
    QIODevice& out_;
    QByteArray buffer_;
    qint64 written_ = 0;
    bool ok_ = true;
};

}  // namespace

// The same join, gathered in memory; a join that fails halfway gives nothing, not the part already
// made.
std::optional<QByteArray> join_pdfs(const std::vector<QByteArray>& parts) {
    QByteArray joined;
    QBuffer buffer(&joined);
    buffer.open(QIODevice::WriteOnly);
    if (!join_pdfs(parts, buffer))
        return std::nullopt;
    return joined;
}

// Writes the objects of all parts one after another under new numbers, then one page tree, one
// table and one trailer. All parts are read before the first byte goes out, so an unreadable part
// leaves the device untouched. A refusal later on may come after pieces have been written: on
// false, what the device holds is not a whole file.
bool join_pdfs(const std::vector<QByteArray>& parts, QIODevice& device) {
    if (parts.empty())
        return false;
    std::vector<PdfPart> read;
    for (const QByteArray& pdf : parts) {
        std::optional<PdfPart> part = read_part(pdf);
        if (!part)
            return false;
        read.push_back(std::move(*part));
    }
    Sink out(device);
    // A single part is copied byte for byte, but only after read_part has accepted it.
    if (parts.size() == 1) {
        out.add(parts.front());
        return out.flush();
    }
    // The new page tree takes the number of the first part's tree, so the first part's catalogue
    // points to it without a change.
    const int tree = read.front().pages;
    std::vector<qint64> offsets;  // of the joined file, by number
    std::vector<int> kids;
    int first = 0;  // the first part's numbers stay; each later part's come after
    for (size_t k = 0; k < parts.size(); ++k) {
        const PdfPart& part = read[k];
        const QByteArray& pdf = parts[k];
        // Moves a number past those of the earlier parts, except that each later part's page tree
        // becomes the joined one, so its pages name the right parent. With 10 numbers in the first
        // part and its tree at 2, object 4 of the second part becomes 14, and that part's tree,
        // say 3, becomes 2.
        auto map = [&](int n) { return k > 0 && n == part.pages ? tree : n + first; };
        std::vector<std::pair<qint64, int>> order;
        for (size_t n = 0; n < part.offsets.size(); ++n)
            if (part.offsets[n] >= 0)
                order.push_back({part.offsets[n], static_cast<int>(n)});
        std::sort(order.begin(), order.end());
        if (k == 0)
            out.add(QByteArrayView(pdf).first(order.front().first));  // the header
        // Makes room for all the part's numbers, free ones too. What is left out or free keeps -1
        // and comes into the table as a free entry.
        offsets.resize(static_cast<size_t>(first) + part.offsets.size(), -1);
        for (const auto& [start, n] : order) {
            // The page tree is written anew at the end; the later parts' own catalogue and
            // document information are left out.
            if (n == part.pages || (k > 0 && (n == part.root || n == part.info)))
                continue;
            // The table must point at the object's own "N 0 obj": nothing before it, or what
            // stands there (say the catalogue, behind a damaged header) would be lost.
            const QByteArrayView text = object_text(pdf, part, n);
            const QByteArray number = QByteArray::number(n);
            if (!text.startsWith(QByteArray(number + " 0 obj")))
                return false;
            // The old number is cut off here and the new one written in its place; the text goes
            // on with " 0 obj".
            const qsizetype head = number.size();
            // Taken before the object is added, as the table must hold where it starts.
            offsets[static_cast<size_t>(map(n))] = out.size();
            out.add(QByteArray::number(map(n)));
            // Only the dictionary is renumbered; a stream's bytes are copied as they are.
            const qsizetype stream = text.indexOf("stream");
            // An object without a stream is renumbered to its end.
            const qsizetype split = stream < 0 ? text.size() : stream;
            out.add(renumbered(text.sliced(head, split - head), map));
            out.add(text.sliced(split));
        }
        // The pages are added part by part, which makes the order of the parts the order of the
        // printed pages.
        for (int kid : part.kids) kids.push_back(map(kid));
        // Moves on by the size of the whole table and not by the objects written, so that no
        // number of the next part can fall on one already given.
        first += static_cast<int>(part.offsets.size());
    }
    // A page that names what a later part leaves out (its catalogue, its information) or the
    // page tree itself would point at nothing in the joined file: no file of ours does that.
    for (int kid : kids)
        if (kid == tree || offsets[static_cast<size_t>(kid)] < 0)
            return false;
    // The tree's place was left empty in the loop above; it is the first thing in the text that
    // follows, so the present size is where it starts.
    offsets[static_cast<size_t>(tree)] = out.size();
    QByteArray end;
    end += QByteArray::number(tree) + " 0 obj\n<<\n/Type /Pages\n/Kids \n[\n";
    for (int kid : kids) end += QByteArray::number(kid) + " 0 R\n";
    end += "]\n/Count " + QByteArray::number(kids.size()) +
           "\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>\nendobj\n";
    // The table comes after the page tree, which is still in end and not yet in out, so both sizes
    // count.
    const qint64 xref = out.size() + end.size();
    end += "xref\n0 " + QByteArray::number(offsets.size()) + "\n";
    // Each entry must be exactly 20 bytes, the space before the line end included, as a reader
    // finds entry n by counting. An offset of 1234 is written as "0000001234 00000 n ".
    for (size_t n = 0; n < offsets.size(); ++n)
        end += offsets[n] < 0
                   ? QByteArray("0000000000 65535 f \n")
                   : QByteArray::number(offsets[n]).rightJustified(10, '0') + " 00000 n \n";
    end += "trailer\n<<\n/Size " + QByteArray::number(offsets.size()) + "\n";
    // The numbers of the first part did not change, so its information and catalogue can be named
    // as they were read.
    if (read.front().info > 0)
        end += "/Info " + QByteArray::number(read.front().info) + " 0 R\n";
    end += "/Root " + QByteArray::number(read.front().root) + " 0 R\n>>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    out.add(end);
    // The only place where a failed write of an earlier piece comes to light.
    return out.flush();
}

// An empty text means the file has the pages meant. A file that could not be counted gets its own
// message, apart from a wrong count.
QString page_count_problem(const QString& path, std::optional<int> written, int meant) {
    const QString file = QDir::toNativeSeparators(path);
    if (!written)
        return QStringLiteral("Het bestand %1 kan niet teruggelezen worden.").arg(file);
    if (*written == meant)
        return {};
    // All three texts go in at once, so a percent sign with a digit in the file's path is not
    // taken for a place to fill.
    return QStringLiteral("Het bestand %1 is niet goed geschreven: het heeft %2 in plaats van %3.")
        .arg(file,
             *written == 1 ? QStringLiteral("1 blad") : QStringLiteral("%1 bladen").arg(*written),
             meant == 1 ? QStringLiteral("1 blad") : QStringLiteral("%1 bladen").arg(meant));
}

}  // namespace hpm::klas
