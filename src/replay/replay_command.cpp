// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/replay_command.h"

#include <cstdio>

#include "core/command_line.h"
#include "replay/replay.h"

namespace hpm::klas {

namespace {

// Replays one pupil's log for the command line and turns the outcome into text and an exit status.
// run_replay checks that the pupil is known, has the sums replayed, and writes their lines and the
// count to *out, or the reason it could not to *message. replay_task offers it as an option, and
// gives a folder that cannot be used this same status.
constexpr int exit_unreadable = 2;

}  // namespace

int run_replay(const QString& folder, const QString& key, QString* out, QString* message) {
    *message = unknown_pupil_problem(folder, key);
    // An empty text means the pupil is known.
    if (!message->isEmpty())
        return exit_unreadable;
    const PupilReplay replay = replay_pupil(read_pupil(folder, key, LogText::kept));
    if (!replay.readable) {
        *message = replay.problem;
        return exit_unreadable;
    }
    // Not "0 van de 0 sommen gelijk": a file that holds no session at all (another program's,
    // or bytes that are no text) was not replayed.
    if (replay.sessions == 0) {
        *message =
            QStringLiteral("In het sessielogboek van leerling %1 staat geen sessie.").arg(key);
        return exit_failed;
    }
    int equal = 0;
    for (const SumReplay& sum : replay.sums) {
        *out += replay_line(sum) + QLatin1Char('\n');
        if (sum.verdict == ReplayVerdict::equal)
            ++equal;
    }
    const auto total = static_cast<int>(replay.sums.size());
    *out += QStringLiteral("%1 van de %2 sommen gelijk\n").arg(equal).arg(total);
    // A sum that cannot be replayed counts in the total but not as equal, so it fails the run too.
    // Sessions without any completed sum give 0 of 0, which is exit_ok.
    return equal == total ? exit_ok : exit_failed;
}

Task replay_task() {
    return {
        .option = QStringLiteral("--naspelen"),
        .value_names = {QStringLiteral("SLEUTEL")},
        .help = QStringLiteral("speelt elke gemaakte som van de leerling na en vergelijkt (0: "
                               "alles gelijk, 1: een som wijkt af of er is geen sessie, 2: niet "
                               "te lezen)"),
        .unusable_folder_status = exit_unreadable,
        .run = printing_text([](const Invocation& in, QString* text, QString* message) {
            return run_replay(in.folder, in.values[0], text, message);
        }),
    };
}

}  // namespace hpm::klas
