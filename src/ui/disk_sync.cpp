// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "disk_sync.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QFile>

#include "core/session.h"

namespace hpm {

bool sync_file_to_disk(const QString& path) {
#ifdef Q_OS_WIN
    // FlushFileBuffers needs a handle with write access. Sharing reading and writing lets this
    // open succeed beside others that do the same, and OPEN_EXISTING never makes a missing file.
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool synced = FlushFileBuffers(file) != 0;
    CloseHandle(file);
    return synced;
#else
    const QByteArray name = QFile::encodeName(path);
    // Never through a link or into a FIFO that waits for a reader.
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    // fsync works on the file, not on one descriptor, so it also covers what was written through
    // another one. Text still in a program's own buffer is not included.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#endif
}

bool share_new_files_with_group(const QString& class_folder) {
#ifdef Q_OS_WIN
    Q_UNUSED(class_folder);
    return false;
#else
    struct stat folder {};
    if (::stat(QFile::encodeName(class_folder).constData(), &folder) != 0 ||
        !S_ISDIR(folder.st_mode) || (folder.st_mode & S_ISGID) == 0)
        return false;
    // The mask can only be read by replacing it, so it is set to 0 for a moment. An own mask of
    // 0022 then becomes 0007: the group's bits are cleared, the others' all set, and 0666 gives
    // 0660.
    const mode_t own = ::umask(0);
    ::umask((own & ~S_IRWXG) | S_IRWXO);
    return true;
#endif
}

void use_disk_sync(Session& s) {
    s.sync_to_disk = &sync_file_to_disk;
}

}  // namespace hpm
