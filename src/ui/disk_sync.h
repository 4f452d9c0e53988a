// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace hpm {

// Waits until what was written to the file at path is on the disk itself, not only in the
// system's cache. The one place where the program calls the operating system directly.
bool sync_file_to_disk(const QString& path);

// Where the class folder is shared by a group (its setgid bit is set, as the Debian package
// sets up /var/lib/hapmolen), the files and folders the program makes are the group's to read
// and write and nobody else's (0660 and 0770), whatever the account's own umask: a pupil's
// files are then open to the class's other accounts and to the supervisor, and closed to the
// rest. Elsewhere, and on Windows, nothing changes. True when it applied.
bool share_new_files_with_group(const QString& class_folder);

struct Session;
// Gives the program's session this sync, for the log and the trail it appends (main does it).
void use_disk_sync(Session& s);

}  // namespace hpm
