// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/text_file.h"

namespace hpm {

// Whether the class folder can keep a session of pupil_key, asked at sign-in, not when a
// whole lesson's work is to be saved: a probe beside the pupil's lock does what the end of a
// session does, with the same functions. It is made by a rename (as the INI file is
// replaced), appended to and made durable with sync (as the log and the trail), read back,
// and removed again (as the lock is). A share that makes files but cannot append to them
// fails here. Nothing of the probe is left, and probes that killed programs left are removed.
[[nodiscard]] bool folder_keeps_a_session(const QString& folder, const QString& pupil_key,
                                          DiskSync sync);

}  // namespace hpm
