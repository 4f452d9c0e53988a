// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/replay.h"

#include <utility>

#include "klas/session_log.h"

namespace hpm::klas {

// Plays each completed sum of a pupil's log again and sets the outcome beside what the log says. A
// pupil without a log, or with one that cannot be read, gets a problem text and no sums. Otherwise
// the log's sums are first paired with the trail's headers, then walked block by block; a
// SumReplayer runs each paired sum, and replay_line words its verdict.
PupilReplay replay_pupil(const PupilRecord& pupil) {
    PupilReplay result;
    if (!pupil.has_log) {
        result.problem =
            pupil.ini.is_pupil
                ? QStringLiteral("Leerling %1 heeft nog geen sessielogboek.").arg(pupil.key)
                : QStringLiteral("Er is geen leerling %1 in deze map.").arg(pupil.key);
        return result;
    }
    if (!pupil.log_unreadable.isEmpty()) {
        result.problem = pupil.log_unreadable;
        return result;
    }
    result.headers = pupil.trail.sums;
    const std::vector<TrailSum>& headers = result.headers;
    const std::vector<int> pairs = pair_log_with_trail(pupil.log, headers);
    result.readable = true;
    // Counts the sums across all blocks, since pairs is in log_sums order and does not start again
    // per block. With two sums in block 1 and one in block 2, the third sum has session 2 and
    // log_sum 2.
    size_t i = 0;
    // A block torn by a power cut still holds the sums it completed; the one it was cut in
    // has no "duur som" line and is not among them.
    for (const LogBlock& block : log_blocks(pupil.log)) {
        // A block without completed sums is counted too, so the session numbers stay those of the
        // log's blocks.
        ++result.sessions;
        for (const LogSum& sum : block.session->sums) {
            SumReplay r;
            r.session = result.sessions;
            r.sum_number = sum.sum_number;
            r.log_sum = static_cast<int>(i);
            r.log_line = sum.heading_line;
            r.lines = sum_lines(pupil.log, sum);
            r.header = pairs[i];
            if (r.header < 0) {
                r.verdict = ReplayVerdict::not_replayable;
                r.reason = QStringLiteral("Het spoorbestand heeft geen kopregel voor deze som.");
            } else {
                SumReplayer replayer(r.lines, headers[static_cast<size_t>(r.header)]);
                replayer.run();
                r.verdict = replayer.verdict();
                // The line only has a meaning when the replay differs; for other verdicts it is 0.
                r.line = r.verdict == ReplayVerdict::differs ? replayer.differing_line() : 0;
                r.reason = replayer.reason();
            }
            result.sums.push_back(std::move(r));
            ++i;
        }
    }
    return result;
}

QString replay_line(const SumReplay& sum) {
    const QString head = QStringLiteral("sessie %1 som %2: ").arg(sum.session).arg(sum.sum_number);
    switch (sum.verdict) {
        case ReplayVerdict::equal:
            return head + QStringLiteral("gelijk");
        case ReplayVerdict::differs:
            return head + QStringLiteral("wijkt af bij regel %1").arg(sum.line);
        // Leaves the switch for the return below it, which gives the reason in brackets.
        case ReplayVerdict::not_replayable:
            break;
    }
    return head + QStringLiteral("niet na te spelen (%1)").arg(sum.reason);
}

}  // namespace hpm::klas
