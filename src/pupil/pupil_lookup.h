// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace hpm {

// What the class folder holds for a pupil key and a full name.
struct PupilFileMatch {
    enum class Kind {
        none,       // no pupil file with this key, in any case
        found,      // the pupil's own file: `key` is its base name
        misspelt,   // a file with this key (`key`), but another full name in it
        ambiguous,  // several files with this key in other cases carry this full name
    };
    Kind kind = Kind::none;
    QString key;
};

// Finds the pupil file `key`.ini in `folder` as a file system that ignores case would, so that
// a pupil who types a capital differently keeps one file on every system. A file named exactly
// `key`.ini wins; otherwise the one file whose name matches in another case and whose
// hele_naam is `hele_naam` (compared as the INI store keeps it). Files that only differ in case
// from the key but carry another name, or are links, make the key misspelt (one of them is
// named in `key`); the caller refuses a link before it reads one.
PupilFileMatch find_pupil_file(const QString& folder, const QString& key, const QString& hele_naam);

}  // namespace hpm
