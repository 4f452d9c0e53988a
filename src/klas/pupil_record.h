// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "klas/session_log.h"
#include "klas/trail.h"

namespace hpm::klas {

// What a pupil's INI file holds, as the trainer reads it.
struct PupilIni {
    bool is_pupil = false;  // section "instellingen" has hele_naam
    QString hele_naam;
    int volgende_som = 0;
    int maxsomeff = 0;
    int somcnteff = 0;
    int32_t tot_tijd = 0;
    int tijdscore = 0;
    int accscore = 0;
    int eff1score = 0;
    int eff2score = 0;
    QString sommenbestand;
    // Every key of pupil_file_keys() in its order, as text ("Unknown" when missing).
    QStringList values;
};

// Reads a pupil's INI file with the trainer's own INI reader.
PupilIni read_pupil_ini(const QString& path);

// A pupil's three files, read.
struct PupilRecord {
    QString key;  // the file name without ".ini"
    PupilIni ini;
    bool has_log = false;
    QDateTime log_time;  // the log file's time of last change; invalid without a log
    SessionLog log;
    // Why a log that is there could not be read at all (a folder, no rights); empty otherwise.
    QString log_unreadable;
    bool has_trail = false;
    Trail trail;
    QStringList errors;  // in Dutch, naming the file
};

// The largest .log or .dat read; beyond it the rest of the file is left out, with an error.
inline constexpr qint64 max_pupil_file_bytes = qint64{64} * 1024 * 1024;

// Reads KEY.ini, KEY.log and KEY.dat from the folder. Missing, empty or damaged files give
// what can be read and an error, never a failure. The log's text (the lines of its sums) is
// kept only when asked for: a class's tables hold every pupil at once, and a pupil's sums are
// shown for that one pupil, read again with its text.
PupilRecord read_pupil(const QString& folder, const QString& key,
                       LogText log_text = LogText::left_out);

// The name as the overview shows it: every word with a capital, except the Dutch name
// particles ("van", "de", "ter" ...) after the first word.
QString shown_name(const QString& hele_naam);

// The log's completed sums over all its blocks (a block torn by a power cut included: the
// trail has its sums too), in order.
std::vector<const LogSum*> log_sums(const SessionLog& log);
std::vector<const LogSum*> log_sums(const PupilRecord& pupil);

// The one rule that pairs the log's completed sums (log_sums order) with the trail's headers,
// for the tables, the overview and the replay alike: a sum takes the first header after the one
// the sum before it took that has its number, dividend and divisor. -1 for a sum whose heading
// cannot be read or whose header is not there. A log and a trail whose counts differ (a file
// cut short, a block lost) still pair where they agree; nothing is paired on its place alone.
std::vector<int> pair_log_with_trail(const SessionLog& log, const std::vector<TrailSum>& headers);

// For each header of the trail, the log's sum (log_sums order) it pairs with; -1 for none.
std::vector<int> trail_log_sums(const PupilRecord& pupil);

// The session a sum of the trail was completed in: the log's block (1-based among the whole
// and torn blocks, as the replay counts them) and its start as written. Block 0 when the sum
// pairs with none of the log's.
struct SumSession {
    int block = 0;
    QString started;
};
std::vector<SumSession> trail_sum_sessions(const PupilRecord& pupil);

}  // namespace hpm::klas
