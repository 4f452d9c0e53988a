// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace hpm {

// Whether a process with this id runs on this computer, for judging a pupil lock left behind.
// One that exists but is not ours to inspect counts as running: a lock is never taken from a
// session that may still be alive.
bool process_is_alive(qint64 pid);

}  // namespace hpm
