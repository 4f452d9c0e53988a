// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The operating system's side of core/file_access.h. It is built into the core (see
// src/core/CMakeLists.txt) rather than handed in from main, so that no program, tool or test
// can forget it and open the class folder's files the trusting way.

#include "core/file_access.h"

#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace hpm {

#ifdef Q_OS_WIN

// Windows has no FIFOs in a folder, and Qt gives no open that refuses a link by itself: this
// side keeps to what Qt gives, the checks of QFileInfo just before the open. A link swapped in
// between the two is not caught here; the rename that replaces a file still replaces a link
// itself, never its target.

namespace {

FileOpen judge_name(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() || info.isJunction())
        return FileOpen::not_regular;
    if (!info.exists())
        return FileOpen::missing;
    return info.isFile() ? FileOpen::opened : FileOpen::not_regular;
}

}  // namespace

FileOpen open_for_reading(QFile& file, const QString& path) {
    const FileOpen judged = judge_name(path);
    if (judged != FileOpen::opened)
        return judged;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) ? FileOpen::opened : FileOpen::failed;
}

FileOpen open_for_append(QFile& file, const QString& path, QFileDevice::Permissions rights,
                         bool* created) {
    const FileOpen judged = judge_name(path);
    if (judged == FileOpen::not_regular)
        return judged;
    *created = judged == FileOpen::missing;
    file.setFileName(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, rights)
               ? FileOpen::opened
               : FileOpen::failed;
}

FileOpen open_for_update(QFile& file, const QString& path) {
    const FileOpen judged = judge_name(path);
    if (judged != FileOpen::opened)
        return judged;
    file.setFileName(path);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)
               ? FileOpen::opened
               : FileOpen::failed;
}

FileOpen create_new_file(QFile& file, const QString& path, QFileDevice::Permissions rights) {
    file.setFileName(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, rights))
        return FileOpen::opened;
    return QFileInfo::exists(path) ? FileOpen::not_regular : FileOpen::failed;
}

bool sync_open_file(QFileDevice& file) {
    if (!file.flush())
        return false;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) != 0;
}

bool truncate_open_file(QFileDevice& file, qint64 size) {
    return file.resize(size);
}

bool rename_over(const QString& from, const QString& to) {
    return MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()),
                       reinterpret_cast<const wchar_t*>(to.utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

#else

namespace {

mode_t mode_of(QFileDevice::Permissions p) {
    const auto bits = static_cast<unsigned>(p.toInt());
    return static_cast<mode_t>((((bits >> 12) & 7U) << 6) | (((bits >> 4) & 7U) << 3) |
                               (bits & 7U));
}

int open_name(const QByteArray& name, int flags, mode_t mode) {
    int fd = -1;
    do {
        // O_NOFOLLOW: a link at the name is an error, not a way elsewhere. O_NONBLOCK: a FIFO
        // answers at once instead of waiting for a writer that never comes.
        fd = ::open(name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

FileOpen refusal(int error) {
    switch (error) {
        case ENOENT:
            return FileOpen::missing;
        case ELOOP:    // a link, refused by O_NOFOLLOW
        case EMLINK:   // the same, as some BSDs say it
        case ENXIO:    // a FIFO without a reader, opened to write
        case EISDIR:   // a folder, opened to write
        case EEXIST:   // anything, a dangling link too, where a new file was to be made
        case ENOTDIR:  // a name that goes through something that is not a folder
            return FileOpen::not_regular;
        default:
            return FileOpen::failed;
    }
}

// The checks on the open file itself: what the name led to a moment ago no longer counts.
FileOpen judge_handle(int fd, const QString& path, bool one_name) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return FileOpen::failed;
    if (!S_ISREG(st.st_mode) || (one_name && st.st_nlink != 1))
        return FileOpen::not_regular;
    // On the class folder's own disk: a file elsewhere could only have come by a link.
    struct stat folder {};
    const QByteArray folder_name = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::stat(folder_name.constData(), &folder) != 0 || folder.st_dev != st.st_dev)
        return FileOpen::not_regular;
    // Judged; from here on reads and writes wait as they do on any file.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return FileOpen::failed;
    return FileOpen::opened;
}

FileOpen hand_over(QFile& file, int fd, FileOpen judged, QIODevice::OpenMode mode) {
    if (judged != FileOpen::opened) {
        ::close(fd);
        return judged;
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileOpen::failed;
    }
    return FileOpen::opened;
}

}  // namespace

FileOpen open_for_reading(QFile& file, const QString& path) {
    const int fd = open_name(QFile::encodeName(path), O_RDONLY, 0);
    if (fd < 0)
        return refusal(errno);
    return hand_over(file, fd, judge_handle(fd, path, false), QIODevice::ReadOnly);
}

FileOpen open_for_append(QFile& file, const QString& path, QFileDevice::Permissions rights,
                         bool* created) {
    const QByteArray name = QFile::encodeName(path);
    *created = false;
    int fd = open_name(name, O_WRONLY | O_APPEND, 0);
    if (fd < 0 && errno == ENOENT) {
        fd = open_name(name, O_WRONLY | O_APPEND | O_CREAT | O_EXCL, mode_of(rights));
        *created = fd >= 0;
    }
    if (fd < 0)
        return refusal(errno);
    FileOpen judged = judge_handle(fd, path, true);
    // Made with no more than its rights; now given them whole, past the file-creation mask.
    if (judged == FileOpen::opened && *created && ::fchmod(fd, mode_of(rights)) != 0)
        judged = FileOpen::failed;
    return hand_over(file, fd, judged,
                     QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

FileOpen open_for_update(QFile& file, const QString& path) {
    const int fd = open_name(QFile::encodeName(path), O_RDWR, 0);
    if (fd < 0)
        return refusal(errno);
    return hand_over(file, fd, judge_handle(fd, path, true),
                     QIODevice::ReadWrite | QIODevice::Unbuffered);
}

FileOpen create_new_file(QFile& file, const QString& path, QFileDevice::Permissions rights) {
    const int fd = open_name(QFile::encodeName(path), O_WRONLY | O_CREAT | O_EXCL, mode_of(rights));
    if (fd < 0)
        return refusal(errno);
    FileOpen judged = judge_handle(fd, path, true);
    if (judged == FileOpen::opened && ::fchmod(fd, mode_of(rights)) != 0)
        judged = FileOpen::failed;
    return hand_over(file, fd, judged, QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool sync_open_file(QFileDevice& file) {
    return file.flush() && file.handle() >= 0 && ::fsync(file.handle()) == 0;
}

bool truncate_open_file(QFileDevice& file, qint64 size) {
    // Straight to the handle: QFileDevice::resize would first flush what Qt holds, and on a
    // full disk that flush fails and nothing is cut.
    if (file.handle() < 0 || size < 0)
        return false;
    int done = -1;
    do {
        done = ::ftruncate(file.handle(), static_cast<off_t>(size));
    } while (done != 0 && errno == EINTR);
    return done == 0;
}

bool rename_over(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

#endif

}  // namespace hpm
