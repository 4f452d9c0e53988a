// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

namespace hpm::klas {

// The teacher's list of the class: klaslijst.txt in the class folder, one pupil's full name a
// line, in UTF-8 or any encoding the trainer reads. Blanks around a name and empty lines do not
// count.
QString class_list_file_name();

// A name as the trainer stores it in hele_naam: lower case, cut as the INI store cuts a value.
// Sign-in makes hele_naam from the first name and the surname; the list's line is split at its
// first blank and joined the same way.
QString comparable_name(const QString& full_name);

struct ClassList {
    QStringList names;  // comparable_name of each listed pupil, once each, in the list's order
};

// The list from the bytes of the file.
ClassList parse_class_list(QByteArrayView bytes);

// The folder's list; nothing when there is none. A link, a folder or a special file under the
// list's name is no list (never followed, never waited on); a huge file is read up to its
// first megabyte.
std::optional<ClassList> read_class_list(const QString& folder);

}  // namespace hpm::klas
