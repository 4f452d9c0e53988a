// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/problem_set_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/quiet_ports.h"
#include "core/text_file.h"

namespace hpm::klas {

namespace {

// Judges a problem set line by line by letting the trainer's own reader and skip passes work it,
// then words the verdicts as a report and an exit code. A set the reader accepts is walked in a
// Session, where the watcher notes each skip and the walk returns the sums worked. A set refused
// whole takes another path, on which its lines are read one by one and none becomes valid. Sum and
// line numbers count from 1 and the vectors from 0, hence the n - 1 on the way in.
ProblemSetCheck check_set(SumSet set) {
    ProblemSetCheck check;
    check.cut_short = set.too_many_lines;
    Session s;
    s.sum_table = std::move(set.records);
    s.sum_count = static_cast<int>(s.sum_table.size());
    check.lines.resize(s.sum_table.size());
    for (size_t i = 0; i < s.sum_table.size(); ++i) {
        LineCheck& line = check.lines[i];
        const SumRecord& r = s.sum_table[i];
        line.line = static_cast<int>(i + 1);
        line.dividend = r.dividend;
        line.divisor = r.divisor;
        // Every line is skipped until the walk works it.
        line.verdict = LineVerdict::skipped;
    }
    // The watcher writes into check.lines while the walk runs, so the lines must have their full
    // size before this call.
    const std::vector<int> worked =
        walk_problem_set(s, [&](int sum_index, const QString& first_line) {
            LineCheck& line = check.lines[static_cast<size_t>(sum_index - 1)];
            const SumRecord& r = s.sum_table[static_cast<size_t>(sum_index - 1)];
            if (r.bad_line()) {
                line.verdict = LineVerdict::unreadable;
                line.message = line_fault_text(r.line_fault);
            } else {
                line.verdict = LineVerdict::skipped;
                line.message = first_line;
            }
        });
    // Comes after the walk, so a worked sum ends as valid whatever was noted before.
    for (const int n : worked) check.lines[static_cast<size_t>(n - 1)].verdict = LineVerdict::valid;
    return check;
}

// A file the trainer refuses whole still gets a verdict per line, so the supervisor sees what
// to mend: each line is read by the trainer's reader between good lines, where it cannot sway
// the judgement of the file.
ProblemSetCheck check_refused_set(const QByteArray& bytes) {
    ProblemSetCheck check;
    check.not_a_problem_set = true;
    // Works from the raw bytes again, because the verdicts must follow the lines of the file
    // itself. Blank lines at the end are dropped first, so they neither get a verdict nor count
    // towards max_sum_lines.
    QStringList lines = split_lines(decode_text(bytes));
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    if (lines.size() > max_sum_lines) {
        lines.resize(max_sum_lines);
        check.cut_short = true;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        LineCheck line;
        line.line = static_cast<int>(i + 1);
        // Three good lines surround the one under test, so at most one in four is bad. Two stand
        // in front, which puts the tested line at index 2.
        const QByteArray between = QByteArray("1,1\n1,1\n") + lines[i].toUtf8() + "\n1,1\n";
        const SumSet alone = read_sum_set(between);
        // Any count but 4 means the line did not come through as one record, so index 2 cannot be
        // trusted to be it.
        if (alone.records.size() != 4) {
            line.verdict = LineVerdict::unreadable;
            line.message = QStringLiteral("geen tekst");
        } else if (alone.records[2].bad_line()) {
            line.verdict = LineVerdict::unreadable;
            line.message = line_fault_text(alone.records[2].line_fault);
        } else {
            // Even a good sum is only skipped here, since the trainer works nothing from a refused
            // file; its numbers are still shown.
            line.verdict = LineVerdict::skipped;
            line.dividend = alone.records[2].dividend;
            line.divisor = alone.records[2].divisor;
            line.message = QStringLiteral("niet gemaakt: het bestand is geen sommenbestand");
        }
        check.lines.push_back(line);
    }
    return check;
}

}  // namespace

int ProblemSetCheck::valid_count() const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const LineCheck& l) {
        return l.verdict == LineVerdict::valid;
    }));
}

bool ProblemSetCheck::clean() const {
    // A set without a sum is no set: the trainer ends at once with "Er zijn geen sommen meer."
    return readable && !cut_short && !not_a_problem_set && !lines.empty() &&
           valid_count() == static_cast<int>(lines.size());
}

// Changes s: sum_index starts at 1 whatever it was, and ends past sum_count. An empty set gives an
// empty list.
std::vector<int> walk_problem_set(Session& s, const SkipWatcher& watcher) {
    QuietDialogs quiet;
    std::vector<int> worked;
    s.sum_index = 1;
    for (;;) {
        advance_to_valid_sum(s, quiet, true, watcher);
        if (s.sum_index > s.sum_count)
            break;
        worked.push_back(s.sum_index);
        // Steps off the sum just worked; otherwise the next advance would stop at the same one
        // forever.
        ++s.sum_index;
    }
    return worked;
}

ProblemSetCheck check_problem_set(const QByteArray& bytes) {
    SumSet set = read_sum_set(bytes);
    // The refused path takes the bytes, not the set, so the set can be moved into the other.
    return set.not_a_problem_set ? check_refused_set(bytes) : check_set(std::move(set));
}

ProblemSetCheck check_problem_set_file(const QString& path) {
    const FileBytes read = read_file_bytes(path, max_check_bytes);
    if (read.open != FileOpen::opened) {
        ProblemSetCheck check;
        check.readable = false;
        check.problem = QStringLiteral("Het bestand ") + QDir::toNativeSeparators(path) +
                        QStringLiteral(" kan niet gelezen worden.");
        return check;
    }
    ProblemSetCheck check = check_problem_set(read.bytes);
    // A file cut off at max_check_bytes counts as cut short even when the lines that were read fit
    // the limit, so it cannot pass as clean.
    check.cut_short = check.cut_short || read.truncated;
    return check;
}

QString check_summary(const ProblemSetCheck& check) {
    const int valid = check.valid_count();
    const int count = static_cast<int>(check.lines.size());
    // Noun and verb each follow their own number: 1 valid line of 60 gives "1 van de 60 regels is
    // een geldige som", while 0 takes the plural.
    return QString::number(valid) + QStringLiteral(" van de ") + QString::number(count) +
           (count == 1 ? QStringLiteral(" regel ") : QStringLiteral(" regels ")) +
           (valid == 1 ? QStringLiteral("is een geldige som")
                       : QStringLiteral("zijn geldige sommen"));
}

QString check_report(const ProblemSetCheck& check) {
    QString report;
    for (const LineCheck& line : check.lines) {
        if (line.verdict != LineVerdict::valid)
            report += QStringLiteral("regel ") + QString::number(line.line) + QStringLiteral(": ") +
                      line.message + QLatin1Char('\n');
    }
    if (check.not_a_problem_set)
        report += QStringLiteral(
            "Dit is geen sommenbestand: de Hapmolen maakt er geen enkele som "
            "uit en stopt meteen.\n");
    if (check.cut_short)
        report += QStringLiteral("regel ") + QString::number(max_sum_lines + 1) +
                  QStringLiteral(": niet gelezen, het bestand heeft meer dan ") +
                  QString::number(max_sum_lines) + QStringLiteral(" regels\n");
    return report + check_summary(check) + QLatin1Char('\n');
}

// Fills just one of the two texts: *error when the file cannot be read, *out otherwise. A report
// with faults is still a report, so it goes to *out with result 1.
int run_check(const QString& path, QString* out, QString* error) {
    const ProblemSetCheck check = check_problem_set_file(path);
    if (!check.readable) {
        *error = check.problem;
        return 2;
    }
    *out = check_report(check);
    return check.clean() ? 0 : 1;
}

}  // namespace hpm::klas
