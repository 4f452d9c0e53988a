// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/replay.h"

#include <utility>

#include "klas/session_log.h"

namespace hpm::klas {

// Turns a pupil's session log into a list of sums with verdicts, and words those verdicts in
// Dutch. replay_pupil first turns away a record without a usable log, then pairs the completed
// sums with the trail's headers and runs a SumReplayer over each block that has one. It keeps the
// verdict, line and reason but not the replayer itself. A caller that wants to show the difference
// therefore builds another from the stored lines and header, and hands it to verdict_words.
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
    // Copied into the result because r.header is an index into this vector, and has to keep its
    // meaning after the pupil record is gone.
    result.headers = pupil.trail.sums;
    const std::vector<TrailSum>& headers = result.headers;
    const std::vector<int> pairs = pair_log_with_trail(pupil.log, headers);
    result.readable = true;
    size_t i = 0;
    // A block torn by a power cut still holds the sums it completed; the one it was cut in
    // has no "duur som" line and is not among them.
    for (const LogBlock& block : log_blocks(pupil.log)) {
        ++result.sessions;
        for (const LogSum& sum : block.session->sums) {
            SumReplay r;
            r.session = result.sessions;
            r.sum_number = sum.sum_number;
            // i runs on across the sessions: after a first session of three sums, the next
            // session's first sum has log_sum 3 and session 2. It also indexes pairs, so it must
            // go up once for every sum, replayable or not.
            r.log_sum = static_cast<int>(i);
            r.log_line = sum.heading_line;
            r.lines = sum_lines(pupil.log, sum);
            r.header = pairs[i];
            // The sum's numbers and settings come from the header, so without one there is nothing
            // to set the machine up with.
            if (r.header < 0) {
                r.verdict = ReplayVerdict::not_replayable;
                r.reason = QStringLiteral("Het spoorbestand heeft geen kopregel voor deze som.");
            } else {
                SumReplayer replayer(r.lines, headers[static_cast<size_t>(r.header)]);
                replayer.run();
                r.verdict = replayer.verdict();
                // differing_line() gives the block's last line when no difference was met, so it
                // is asked only for a sum that differs.
                r.line = r.verdict == ReplayVerdict::differs ? replayer.differing_line() : 0;
                r.reason = replayer.reason();
            }
            result.sums.push_back(std::move(r));
            ++i;
        }
    }
    return result;
}

QString verdict_words(const SumReplay& sum, VerdictPlace place, const SumReplayer* replayed) {
    const QString head = QStringLiteral("sessie %1 som %2").arg(sum.session).arg(sum.sum_number);
    QString report;
    QString listed;
    QString shown;
    switch (sum.verdict) {
        case ReplayVerdict::equal:
            report = head + QStringLiteral(": gelijk");
            listed = head;
            shown = QStringLiteral("Het naspelen geeft precies wat het logboek zegt.");
            break;
        case ReplayVerdict::differs: {
            report = head + QStringLiteral(": wijkt af bij regel %1").arg(sum.line);
            listed = head + QStringLiteral(" \u2013 Naspelen wijkt af bij regel %1").arg(sum.line);
            // Only a finished replay that itself ended in a difference can speak for it; until
            // then the stored line and reason are worded.
            const bool met = replayed != nullptr && replayed->finished() &&
                             replayed->verdict() == ReplayVerdict::differs;
            const int line = met ? replayed->differing_line() : sum.line;
            shown = QStringLiteral("Naspelen wijkt af bij regel %1 (regel %2 van het logboek): %3")
                        .arg(line)
                        .arg(sum.log_line + line - 1)
                        .arg(met ? replayed->reason() : sum.reason);
            if (met)
                shown += QStringLiteral("\nlogboek:  %1\nnaspelen: %2")
                             .arg(replayed->expected_line(), replayed->replayed_line());
            break;
        }
        case ReplayVerdict::not_replayable:
            report = head + QStringLiteral(": niet na te spelen (%1)").arg(sum.reason);
            listed = head + QStringLiteral(" \u2013 niet na te spelen");
            shown = QStringLiteral("Niet na te spelen: %1").arg(sum.reason);
            break;
    }
    switch (place) {
        case VerdictPlace::report_line:
            return report;
        case VerdictPlace::sum_list:
            return listed;
        case VerdictPlace::sum_shown:
            break;
    }
    return shown;
}

QString replay_line(const SumReplay& sum) {
    return verdict_words(sum, VerdictPlace::report_line);
}

}  // namespace hpm::klas
