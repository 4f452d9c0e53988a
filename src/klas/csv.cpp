// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/csv.h"

#include "klas/class_table.h"

#include <QCollator>
#include <QLocale>
#include <QThreadPool>
#include <algorithm>
#include <future>

namespace hpm::klas {

namespace {

// Keeps the bytes, for a table that is wanted whole (a test, the window's export).
class BytesSink final : public ByteSink {
  public:
    void write(QByteArrayView bytes) override { this->bytes.append(bytes); }
    [[nodiscard]] bool failed() const override { return false; }
    QByteArray bytes;
};

QString n(int64_t value) {
    return QString::number(value);
}

// The pupils of the sums' table in key order: Dutch order, then the keys' code points where
// that sees no difference (keys that differ in case only).
class KeyOrder {
  public:
    bool operator()(const QString& a, const QString& b) const {
        const int c = collator_.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    }

  private:
    QCollator collator_{QLocale(QLocale::Dutch, QLocale::Netherlands)};
};

}  // namespace

CsvWriter::CsvWriter(ByteSink& sink) : sink_(sink) {}

CsvWriter::CsvWriter(ByteSink& sink, const QStringList& header) : sink_(sink) {
    sink_.write("\xEF\xBB\xBF");
    row(header);
}

void CsvWriter::row(const QStringList& fields) {
    line_.resize(0);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line_ += QLatin1Char(';');
        line_ += csv_field(fields[i]);
    }
    line_ += QLatin1StringView("\r\n");
    sink_.write(line_.toUtf8());
}

QString csv_field(const QString& text) {
    // A control character has no place in a cell: a spreadsheet shows it as a box, or takes a
    // line break inside a field for the end of the row.
    QString clean = text;
    for (QChar& c : clean)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    if (!clean.contains(QLatin1Char(';')) && !clean.contains(QLatin1Char('"')))
        return clean;
    clean.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + clean + QLatin1Char('"');
}

QString spreadsheet_text(const QString& text) {
    static const QString formula_starts = QStringLiteral("=+-@\t\r");
    // A spreadsheet looks past the blanks in front, and csv_field makes a control one.
    for (const QChar c : text) {
        if (formula_starts.contains(c))
            return QLatin1Char('\'') + text;
        if (c != QLatin1Char(' ') && c.category() != QChar::Other_Control)
            break;
    }
    return text;
}

void write_class_csv(const ClassModel& model, ByteSink& sink) {
    const QStringList header = {
        QStringLiteral("Naam"),
        QStringLiteral("Sleutel"),
        QStringLiteral("Volgende som"),
        QStringLiteral("Gemaakt"),
        QStringLiteral("Werktijd (s)"),
        QStringLiteral("Tijd"),
        QStringLiteral("Acc"),
        QStringLiteral("Eff1"),
        QStringLiteral("Eff2"),
        QStringLiteral("Sessies"),
        QStringLiteral("Laatste sessie"),
        QStringLiteral("Foute antwoorden"),
        QStringLiteral("Stappen"),
        QStringLiteral("Minimale happen"),
        QStringLiteral("Gem. duur som (s)"),
        QStringLiteral("Let op"),
        QStringLiteral("Advies"),
    };
    CsvWriter csv(sink, header);
    for (const Pupil& p : model.pupils) {
        const PupilIni& ini = p.record.ini;
        const PupilSummary& s = p.summary;
        csv.row({
            spreadsheet_text(ini.hele_naam),
            spreadsheet_text(p.record.key),
            n(ini.volgende_som),
            n(s.completed),
            n(ini.tot_tijd),
            n(ini.tijdscore),
            n(ini.accscore),
            n(ini.eff1score),
            n(ini.eff2score),
            n(s.sessions),
            spreadsheet_text(s.last_session),
            n(s.wrong_answers),
            n(s.steps),
            n(s.min_bites),
            s.mean_seconds_tenths ? tenths_text(*s.mean_seconds_tenths) : QString(),
            mark_texts(p, model.problem_set).join(QStringLiteral("; ")),
            s.not_signed_in ? QString() : s.advice.codes_text(),
        });
    }
}

QByteArray class_csv(const ClassModel& model) {
    BytesSink sink;
    write_class_csv(model, sink);
    return sink.bytes;
}

namespace {

const QStringList& sums_header() {
    static const QStringList header = {
        QStringLiteral("Sleutel"),
        QStringLiteral("Som"),
        QStringLiteral("Deeltal"),
        QStringLiteral("Deler"),
        QStringLiteral("Minimale happen"),
        QStringLiteral("Stappen"),
        QStringLiteral("Foute quotiënten"),
        QStringLiteral("Foute resten"),
        QStringLiteral("Duur (s)"),
        QStringLiteral("Sessie"),
        QStringLiteral("Datum"),
    };
    return header;
}

void write_pupil_sums(CsvWriter& csv, const PupilRecord& p) {
    const std::vector<SumSession> sessions = trail_sum_sessions(p);
    for (size_t i = 0; i < p.trail.sums.size(); ++i) {
        const TrailSum& t = p.trail.sums[i];
        const SumSession& in = sessions[i];
        csv.row({spreadsheet_text(p.key), n(t.sum_number), n(t.dividend), n(t.divisor),
                 n(t.min_bites), n(t.steps), n(t.wrong_quotients), n(t.wrong_rests), n(t.seconds),
                 in.block > 0 ? n(in.block) : QString(),
                 in.block > 0 ? spreadsheet_text(in.started) : QString()});
    }
}

}  // namespace

void write_sums_csv(const ClassModel& model, ByteSink& sink) {
    std::vector<const Pupil*> by_key;
    for (const Pupil& p : model.pupils) by_key.push_back(&p);
    const KeyOrder order;
    std::stable_sort(by_key.begin(), by_key.end(), [&](const Pupil* a, const Pupil* b) {
        return order(a->record.key, b->record.key);
    });
    CsvWriter csv(sink, sums_header());
    for (const Pupil* p : by_key) write_pupil_sums(csv, p->record);
}

QByteArray sums_csv(const ClassModel& model) {
    BytesSink sink;
    write_sums_csv(model, sink);
    return sink.bytes;
}

void write_folder_sums_csv(const QString& folder, ByteSink& sink) {
    QStringList keys = candidate_keys(folder);
    std::stable_sort(keys.begin(), keys.end(), KeyOrder());
    CsvWriter csv(sink, sums_header());
    // Each pupil is read and made into its rows on a thread of its own, a few threads' worth
    // ahead of the one written, so the class is never held whole: only the pupils under way
    // and the rows of those done but not yet written.
    const auto count = static_cast<size_t>(keys.size());
    std::vector<std::promise<QByteArray>> rows(count);
    std::vector<std::future<QByteArray>> ready;
    ready.reserve(count);
    for (std::promise<QByteArray>& r : rows) ready.push_back(r.get_future());
    QThreadPool pool;  // last, so that it has waited for its work before the rest goes
    const size_t ahead = size_t{2} * static_cast<size_t>(std::max(1, pool.maxThreadCount()));
    size_t started = 0;
    for (size_t i = 0; i < count && !sink.failed(); ++i) {
        for (; started < count && started < i + ahead; ++started)
            pool.start([&, started] {
                const PupilRecord pupil = read_pupil(folder, keys[static_cast<qsizetype>(started)]);
                BytesSink bytes;
                // load_class leaves out the same files: an INI that is no pupil's.
                if (pupil.ini.is_pupil) {
                    CsvWriter more(bytes);
                    write_pupil_sums(more, pupil);
                }
                rows[started].set_value(std::move(bytes.bytes));
            });
        sink.write(ready[i].get());
    }
}

QByteArray csv_table(const QStringList& header, const std::vector<QStringList>& rows) {
    BytesSink sink;
    CsvWriter csv(sink, header);
    for (const QStringList& r : rows) csv.row(r);
    return sink.bytes;
}

}  // namespace hpm::klas
