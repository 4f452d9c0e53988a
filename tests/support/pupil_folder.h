// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A pupil whose files live in `folder`, the program folder: the session's names and the paths of
// the pupil's INI, log and trail, as signing in sets them.

#include <QDir>
#include <QString>

#include "core/session.h"

namespace hpm::testing {

inline void place_pupil(Session& s, const QString& folder, const QString& key,
                        const QString& hele_naam) {
    const QDir dir(folder);
    s.program_folder = folder;
    s.pupil_key = key;
    s.hele_naam = hele_naam;
    s.pupil_ini_path = dir.filePath(key + QStringLiteral(".ini"));
    s.pupil_log_path = dir.filePath(key + QStringLiteral(".log"));
    s.pupil_dat_path = dir.filePath(key + QStringLiteral(".dat"));
}

}  // namespace hpm::testing
