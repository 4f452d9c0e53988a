// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "klas/pupil_record.h"
#include "klas/trail.h"
#include "replay/logged_sum.h"
#include "replay/sum_replayer.h"

namespace hpm::klas {

// One sum of a pupil's log, replayed.
struct SumReplay {
    int session = 0;     // 1-based among the log's blocks, a torn one included
    int sum_number = 0;  // as "duur som" names it
    int log_sum = 0;     // 0-based among the log's completed sums
    int log_line = 0;    // the line of the log file that holds the sum's heading, its regel 1
    ReplayVerdict verdict = ReplayVerdict::not_replayable;
    int line = 0;
    QString reason;
    QStringList lines;  // the sum's block, for replaying it again
    int header = -1;    // in PupilReplay::headers; -1 when the trail has none for it
};

struct PupilReplay {
    bool readable = false;  // false: no log, or nothing in it can be read
    QString problem;        // in Dutch, when it is not
    int sessions = 0;       // the log's session blocks, torn ones too
    std::vector<SumReplay> sums;
    std::vector<TrailSum> headers;
};

// Replays every completed sum of the pupil, read with its log's text (LogText::kept), each with
// the trail header pair_log_with_trail gives it.
PupilReplay replay_pupil(const PupilRecord& pupil);

// Where a sum's verdict is worded: the command line's report ("sessie S som N: gelijk"), the
// list of sums ("sessie S som N", marked when it is not equal) and the sum shown, in a sentence.
enum class VerdictPlace { report_line, sum_list, sum_shown };

// A sum's verdict in the words of the place. For the sum shown, a replay that has met the
// difference adds what the log holds there and what it made instead.
QString verdict_words(const SumReplay& sum, VerdictPlace place,
                      const SumReplayer* replayed = nullptr);

// The one line a replayed sum prints: "sessie S som N: gelijk" or "... wijkt af bij regel R".
QString replay_line(const SumReplay& sum);

}  // namespace hpm::klas
