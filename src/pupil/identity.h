// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session.h"

namespace hpm {

// The pupil key from the two names as typed: the first five characters of the first name in
// lower case, then the first three of the surname's last word as typed. Counted in characters
// (Unicode code points), not bytes.
QString derive_pupil_key(const QString& first_name, const QString& surname);
// First name and surname, trimmed, joined by one blank, in lower case.
QString derive_hele_naam(const QString& first_name, const QString& surname);
// Sets pupil_key, hele_naam, the three pupil paths and, again, the help paths.
void set_pupil_paths(Session& s, const QString& first_name, const QString& surname);
// Sets pupil_key, the three pupil paths and the help paths for a key found in the class folder.
void set_pupil_key(Session& s, const QString& key);
// Whether a name could put a pupil file outside the program folder or fail to create it:
// path separators, "..", control characters or : * ? " < > |.
bool name_is_unsafe_for_files(const QString& name);

}  // namespace hpm
