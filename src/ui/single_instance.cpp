// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace hpm {

QString instance_lock_name(const QString& program_folder) {
    QString folder = QDir::cleanPath(QFileInfo(program_folder).absoluteFilePath());
#ifdef Q_OS_WIN
    // Windows spells one folder in any case.
    folder = folder.toLower();
#endif
    // Two desktops of one user (two X displays, two Wayland sessions) each get a copy of their
    // own; on systems without these variables they are simply empty.
    const QString desktop = qEnvironmentVariable("DISPLAY") + QLatin1Char('|') +
                            qEnvironmentVariable("WAYLAND_DISPLAY");
    const QByteArray hash = QCryptographicHash::hash((folder + QLatin1Char('|') + desktop).toUtf8(),
                                                     QCryptographicHash::Sha256);
    return QStringLiteral("hapmolen-") + QString::fromLatin1(hash.toHex().left(16)) +
           QStringLiteral(".lock");
}

SingleInstanceLock::SingleInstanceLock(const QString& program_folder, const QString& lock_folder) {
    QString folder = lock_folder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    path_ = QDir(folder).filePath(instance_lock_name(program_folder));
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::acquire() {
    if (lock_ && lock_->isLocked())
        return true;
    lock_ = std::make_unique<QLockFile>(path_);
    // No age limit: a copy that has run for hours still holds its lock. Only a lock whose
    // process is gone counts as stale, and QLockFile takes that one over by itself.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    if (lock_->error() == QLockFile::LockFailedError)
        return false;
    // The lock folder cannot be written (a locked-down profile): refusing to start would lock
    // every pupil out, so the check is skipped.
    return lock_->error() == QLockFile::PermissionError ||
           lock_->error() == QLockFile::UnknownError;
}

}  // namespace hpm
