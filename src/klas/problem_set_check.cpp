// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/problem_set_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>

namespace hpm::klas {

namespace {

// The trainer's message boxes, kept instead of shown.
class NotedDialogs : public Dialogs {
  public:
    void message(Icon, const QString& text) override { notes.push_back(text); }
    bool ask(const QString&) override { return false; }
    std::vector<QString> notes;
};

// What an unreadable line is called when the loader gives no reason of its own.
QString unreadable_reason(const SumRecord&) {
    return QStringLiteral("geen geldige som");
}

ProblemSetCheck check_loaded(Session& s, bool cut_short) {
    ProblemSetCheck check;
    check.cut_short = cut_short;
    check.lines.resize(static_cast<size_t>(s.sum_count));
    for (int n = 1; n <= s.sum_count; ++n) {
        LineCheck& line = check.lines[static_cast<size_t>(n - 1)];
        const SumRecord& r = s.sum_table[static_cast<size_t>(n - 1)];
        line.line = n;
        line.dividend = r.dividend;
        line.divisor = r.divisor;
        // A line the walk never reaches is never skipped; it stays "valid" only when worked.
        line.verdict = LineVerdict::skipped;
    }
    const std::vector<int> worked =
        walk_problem_set(s, [&](int sum_index, const QString& first_line) {
            LineCheck& line = check.lines[static_cast<size_t>(sum_index - 1)];
            const SumRecord& r = s.sum_table[static_cast<size_t>(sum_index - 1)];
            if (r.bad_line) {
                line.verdict = LineVerdict::unreadable;
                line.message = unreadable_reason(r);
            } else {
                line.verdict = LineVerdict::skipped;
                line.message = first_line;
            }
        });
    for (const int n : worked) {
        check.lines[static_cast<size_t>(n - 1)].verdict = LineVerdict::valid;
    }
    return check;
}

ProblemSetCheck check_path(const QString& path) {
    Session s;
    s.problem_set_path = path;
    NotedDialogs noted;
    load_sum_table(s, noted);
    return check_loaded(s, !noted.notes.empty());
}

}  // namespace

int ProblemSetCheck::valid_count() const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const LineCheck& l) {
        return l.verdict == LineVerdict::valid;
    }));
}

bool ProblemSetCheck::clean() const {
    // A set without a sum is no set: the trainer ends at once with "Er zijn geen sommen meer."
    return readable && !cut_short && !lines.empty() &&
           valid_count() == static_cast<int>(lines.size());
}

std::vector<int> walk_problem_set(Session& s, const SkipWatcher& watcher) {
    NotedDialogs quiet;
    std::vector<int> worked;
    s.sum_index = 1;
    for (;;) {
        advance_to_valid_sum(s, quiet, true, watcher);
        if (s.sum_index > s.sum_count)
            break;
        worked.push_back(s.sum_index);
        ++s.sum_index;
    }
    return worked;
}

ProblemSetCheck check_problem_set(const QByteArray& bytes) {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/hapmolen-sommen-XXXXXX.hpm"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        ProblemSetCheck check;
        check.readable = false;
        check.problem = QStringLiteral("De sommen kunnen niet gecontroleerd worden.");
        return check;
    }
    return check_path(file.fileName());
}

ProblemSetCheck check_problem_set_file(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        ProblemSetCheck check;
        check.readable = false;
        check.problem =
            QStringLiteral("Het bestand ") + path + QStringLiteral(" kan niet gelezen worden.");
        return check;
    }
    file.close();
    return check_path(path);
}

QString check_summary(const ProblemSetCheck& check) {
    const int valid = check.valid_count();
    const int count = static_cast<int>(check.lines.size());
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
    if (check.cut_short)
        report += QStringLiteral("regel ") + QString::number(max_sum_lines + 1) +
                  QStringLiteral(": niet gelezen, het bestand heeft meer dan ") +
                  QString::number(max_sum_lines) + QStringLiteral(" regels\n");
    return report + check_summary(check) + QLatin1Char('\n');
}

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
