// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QFileDevice>
#include <QString>

namespace hpm {

// Opening the files of the class folder. Every pupil of the class may write in that folder, so
// whatever has a pupil's file name may have been planted there: a link to a file elsewhere
// (moved onto the name between a check and an open), a FIFO that never answers, a folder, a
// device. These functions never follow a link at the name, never wait on a special file, and
// judge the file on the open handle rather than on its name a moment earlier.
//
// They are the operating system's own calls and live in one platform file,
// src/ui/file_access.cpp; the core links it, so both programs, the scenario runner, the tests
// and the fuzz targets open files in the one careful way.

enum class FileOpen {
    opened,
    missing,      // nothing has that name
    not_regular,  // a link, a folder, a FIFO, a device, or a file with more than one name
    failed,       // a regular file that the system would not open (rights, a share's error)
};

// Opens a regular file for reading. On success the file is open (without blocking on a file
// that turns out not to be regular: it is refused before anything is read).
FileOpen open_for_reading(QFile& file, const QString& path);

// Opens a regular file for appending, unbuffered, so that each write reaches the system at
// once and is checked; creates it with the rights given when nothing has the name, and says so
// in created. A file with more than one name is refused: a hard link would carry the append
// to a file outside the class folder. Only a file the system lets us write is opened.
FileOpen open_for_append(QFile& file, const QString& path, QFileDevice::Permissions rights,
                         bool* created);

// Opens a regular file that is there for reading and writing in place, unbuffered; a file with
// more than one name is refused, as for an append.
FileOpen open_for_update(QFile& file, const QString& path);

// Creates a new file, exclusively and unbuffered: fails when anything has the name, a link or
// a dangling link too, so the file written is always one made here.
FileOpen create_new_file(QFile& file, const QString& path, QFileDevice::Permissions rights);

// Waits until what was written through the open file is on the disk.
[[nodiscard]] bool sync_open_file(QFileDevice& file);

// Cuts the open file back to size through its handle, whatever Qt still holds for it.
[[nodiscard]] bool truncate_open_file(QFileDevice& file, qint64 size);

// Renames from onto to, in one step, replacing whatever has the name to: a link there is
// replaced itself, never the file it points at.
[[nodiscard]] bool rename_over(const QString& from, const QString& to);

}  // namespace hpm
