// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "klas/command_line.h"

namespace hpm::klas {

// Replays every completed sum in a pupil's log: one line a sum in *out, then the count. Exit
// status 0 when every sum replays alike, 1 when one differs or the log holds no session (then
// the reason in *message), 2 when the pupil or the log cannot be read (the reason in *message).
int run_replay(const QString& folder, const QString& key, QString* out, QString* message);

// --naspelen SLEUTEL
Task replay_task();

}  // namespace hpm::klas
