#pragma once

#include <QString>

namespace hpm {

// Waits until what was written to the file at path is on the disk itself, not only in the
// system's cache. The one place where the program calls the operating system directly.
bool sync_file_to_disk(const QString& path);

struct Session;
// Gives the program's session this sync, for the log and the trail it appends (main does it).
void use_disk_sync(Session& s);

}  // namespace hpm
