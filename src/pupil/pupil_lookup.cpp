// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/pupil_lookup.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "core/ini_file.h"
#include "core/paths.h"

namespace hpm {

namespace {

const QString ini_suffix = QStringLiteral(".ini");

// The names compare as the INI store gives them back, so that a name too long for the store
// is still found after its first time.
bool holds_name(const QString& path, const QString& hele_naam) {
    return read_ini_string(QStringLiteral("instellingen"), QStringLiteral("hele_naam"), path) ==
           ini_value_cut(hele_naam);
}

}  // namespace

PupilFileMatch find_pupil_file(const QString& folder, const QString& key,
                               const QString& hele_naam) {
    using Kind = PupilFileMatch::Kind;
    const QString exact = join_path(folder, key + ini_suffix);
    if (QFileInfo(exact).isFile())
        return {holds_name(exact, hele_naam) ? Kind::found : Kind::misspelt, key};

    const QString wanted = key + ini_suffix;
    QStringList same_key;
    QStringList same_pupil;
    // Listed in name order, so that the file named for a misspelt key is always the same one.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const QString base = name.left(name.size() - ini_suffix.size());
        same_key << base;
        // A link is never read: it counts as a file of this key, whose name is unknown.
        const QString path = join_path(folder, name);
        if (!QFileInfo(path).isSymLink() && holds_name(path, hele_naam))
            same_pupil << base;
    }
    if (same_pupil.size() == 1)
        return {Kind::found, same_pupil.front()};
    if (same_pupil.size() > 1)
        return {Kind::ambiguous, {}};
    if (!same_key.isEmpty())
        return {Kind::misspelt, same_key.front()};
    return {};
}

}  // namespace hpm
