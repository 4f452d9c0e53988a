// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace hpm {

// Refuses a second running copy started from the same program folder on the same desktop.
// The lock lives in the user's own runtime (or temporary) folder, never in the program
// folder, which may be a read-only share of the class. A lock left by a copy that crashed
// belongs to a process that no longer runs and is taken over.
class SingleInstanceLock {
  public:
    // lock_folder empty: the user's runtime folder, or the temporary folder without one.
    explicit SingleInstanceLock(const QString& program_folder, const QString& lock_folder = {});
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this copy is the only one; it then holds the lock until destroyed.
    bool acquire();
    QString lock_path() const { return path_; }

  private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

// The lock file's name for a program folder: the same folder (as the system spells it, on
// the same display) always gives the same name.
QString instance_lock_name(const QString& program_folder);

}  // namespace hpm
