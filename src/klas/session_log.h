// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace hpm::klas {

// What a sum's heading, the first line of its block, names: "  4235 : 7 = " or, written the
// other way round, "  7/ 4235\".
struct SumHeading {
    bool read = false;  // false: the line is no heading
    bool colon_style = true;
    int dividend = 0;
    int divisor = 0;
};
SumHeading read_sum_heading(QStringView line);

// One completed sum as the session log holds it: the "duur som" line and the worksheet and
// action-code lines above it.
struct LogSum {
    int sum_number = 0;
    int seconds = 0;
    // Where the sum's lines (heading, worksheet lines, time trail, code trail) stand in the
    // log's text, up to its "duur som" line: a large class's logs are read without a string
    // for every line.
    struct TextSpan {
        qsizetype from = 0;
        qsizetype to = 0;
        bool operator==(const TextSpan&) const = default;
    } text;
    // The line of the log file (from 1) that holds the sum's heading, the first of its lines
    // that is not blank; 0 when it has none. Known without the log's text.
    int heading_line = 0;
    SumHeading heading;
};

// What the log reader found wrong, with the line it found it at (from 1; 0 for the end).
enum class LogFaultKind {
    unclosed_session,       // a session block that a next session's start cut short
    unclosed_last_session,  // the log ends in a session block
};
struct LogFault {
    LogFaultKind kind = LogFaultKind::unclosed_session;
    int line = 0;
    bool operator==(const LogFault&) const = default;
};
// In Dutch, as the supervisor reads it beside the pupil's name.
QString log_fault_text(const LogFault& fault);

// One whole session block: it counts only once its closing line of 78 minus signs is there.
struct LogSession {
    QString started;  // the text after "sessie gestart op: ", as written
    std::optional<int> duration;
    std::optional<int> accscore;
    std::optional<int> tijdscore;
    std::optional<int> eff1score;
    std::optional<int> eff2score;
    std::vector<LogSum> sums;
};

// A session block that never got its closing line: a power cut while the trainer appended it.
// It is no session (nothing counts its scores), but the sums it completed before the cut are
// whole, each up to its "duur som" line; the sum that was cut off has none and is not there.
struct TornSession {
    size_t whole_before = 0;  // the whole sessions before it in the log
    LogSession block;
};

struct SessionLog {
    // The whole log, decoded; empty when read without it (LogText::left_out): a class's
    // tables need only the counts, and a pupil's sum lines are read with that pupil alone.
    QString text;
    std::vector<LogSession> sessions;
    // Text after the last whole block (a session cut off by a power failure); never guessed at.
    bool torn_tail = false;
    // The torn blocks, in the log's order: the last one when torn_tail, and any a next session
    // was appended after.
    std::vector<TornSession> torn_sessions;
    std::vector<LogFault> faults;
};

// Every block of a log in the log's order, whole or torn: what reads the completed sums (the
// replay, the pairing with the trail) takes them from the torn blocks too.
struct LogBlock {
    const LogSession* session = nullptr;
    bool whole = true;
};
std::vector<LogBlock> log_blocks(const SessionLog& log);

// Whether a reading keeps the log's text (for the lines of its sums) or only what it counts.
enum class LogText { kept, left_out };

// The session log from the bytes of a pupil's .log file. Sessions, sums and their places in
// the text are the same either way.
SessionLog parse_session_log(QByteArrayView bytes, LogText text = LogText::kept);

// The lines of a sum of this log, without the empty lines around them; none when the log was
// read without its text.
QStringList sum_lines(const SessionLog& log, const LogSum& sum);
// The same lines from the text of one sum's block, as the trainer appends it to the log: up to
// its "duur som" line.
QStringList sum_block_lines(QStringView block);

// When a session started, from the text after "sessie gestart op: ". The trainer writes the
// computer's short date and long time, so the text depends on the computer's language: read
// are the Dutch form (31-12-2026 14:30:52, leading zeros or none), the C locale's
// (31 Dec 2026 14:30:52) and the English ones (12/31/26 2:30:52 PM, 31/12/2026 14:30:52).
// Invalid for any other text.
QDateTime session_start_time(const QString& started);
// The same start as the clock on the wall read it, in UTC with no time zone applied: the same
// calendar day and hour, without asking the system for the local offset of each (which costs a
// file's status per call); for a chart of many sessions.
QDateTime session_start_wall_clock(const QString& started);

// The line that closes every session block.
QString session_block_end();

}  // namespace hpm::klas
