// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/share_probe.h"

#include <QFile>
#include <QFileInfo>

#include "pupil/pupil_lock.h"

namespace hpm {

bool folder_keeps_a_session(const QString& folder, const QString& pupil_key, DiskSync sync) {
    const QString probe = probe_file_path(folder, pupil_key);
    const QString first = QStringLiteral("hapmolen\r\n");
    const QString added = QStringLiteral("peil\r\n");
    bool kept = replace_text_file(probe, first) && append_text_file(probe, added, sync);
    if (kept) {
        const TextFileRead back = read_text_file(probe, 1024);
        kept = back.ok && back.text() == first + added;
    }
    const QDateTime share_now = QFileInfo(probe).lastModified();
    // A folder that lets files be made but not removed would keep every lock for ever.
    kept = QFile::remove(probe) && kept;
    remove_left_probes(folder, share_now);
    return kept;
}

}  // namespace hpm
