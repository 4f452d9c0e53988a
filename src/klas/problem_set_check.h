// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/session.h"
#include "core/sum_table.h"

namespace hpm::klas {

// A problem set as the trainer sees it: each line's verdict when a pupil works through the
// set from sum 1. The trainer's own loader and skip passes decide; nothing here restates them.

enum class LineVerdict { valid, skipped, unreadable };

struct LineCheck {
    int line = 0;  // from 1, counted as the trainer counts its sums
    LineVerdict verdict = LineVerdict::valid;
    int32_t dividend = 0;  // as read; 0 on an unreadable line
    int32_t divisor = 0;
    QString message;  // empty for a valid sum: else the trainer's skip message or the reason
};

struct ProblemSetCheck {
    bool readable = true;
    QString problem;  // in Dutch, when the file could not be read
    std::vector<LineCheck> lines;
    // The file goes on past the last line the trainer reads.
    bool cut_short = false;
    // More than half of the first lines are no sum, or it holds binary data: the trainer
    // refuses the whole file and works none of it.
    bool not_a_problem_set = false;

    int valid_count() const;
    // True when the trainer works every line without a skip or a message (and there is one).
    bool clean() const;
};

// The sums the trainer works, in order, walking the loaded set in s from sum 1; every skip is
// told to the watcher. The supervisor's program walks a set through this one function.
std::vector<int> walk_problem_set(Session& s, const SkipWatcher& watcher = {});

// A problem set is a few hundred kilobytes at most; the trainer stops at its last line anyway,
// and the workshop reads no more of one than this.
inline constexpr qint64 max_check_bytes = qint64{64} * 1024 * 1024;

ProblemSetCheck check_problem_set(const QByteArray& bytes);
// The file as check_problem_set sees it, up to max_check_bytes; a link or a special file is not
// read and is reported as unreadable.
ProblemSetCheck check_problem_set_file(const QString& path);

// "58 van de 60 regels zijn geldige sommen".
QString check_summary(const ProblemSetCheck& check);

// What --controleer prints: "regel N: MESSAGE" for each line that is not a valid sum, then the
// summary, each line ended by a line feed.
QString check_report(const ProblemSetCheck& check);

// --controleer FILE: 0 when the set is clean, 1 when not, 2 when it cannot be read (the reason
// in *error). The report goes to *out.
int run_check(const QString& path, QString* out, QString* error);

}  // namespace hpm::klas
