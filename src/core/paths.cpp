// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths.h"

#include <QDir>

namespace hpm {

QString join_path(const QString& folder, const QString& file_name) {
    const QString trimmed = folder.trimmed();
    // No folder at all means the current one, not the root of the disk.
    if (trimmed.isEmpty()) {
        return file_name;
    }
    if (trimmed.endsWith(QLatin1Char('/')) || trimmed.endsWith(QDir::separator())) {
        // Blanks behind a closing separator cannot belong to the folder's name; keeping them
        // would glue them to the front of the file name.
        QString base = folder;
        while (!base.isEmpty() && base.back().isSpace()) {
            base.chop(1);
        }
        return base + file_name;
    }
    return folder + QDir::separator() + file_name;
}

#define HPM_STRINGIFY_VALUE(x) #x
#define HPM_STRINGIFY(x) HPM_STRINGIFY_VALUE(x)

QString program_version() {
    return QStringLiteral(
        HPM_STRINGIFY(HAPMOLEN_VERSION_MAJOR) "." HPM_STRINGIFY(HAPMOLEN_VERSION_MINOR));
}

#undef HPM_STRINGIFY
#undef HPM_STRINGIFY_VALUE

}  // namespace hpm
