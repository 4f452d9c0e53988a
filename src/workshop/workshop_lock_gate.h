// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <map>
#include <memory>

#include "core/writes_class_folder.h"
#include "pupil/pupil_lock.h"
#include "workshop/settings_apply.h"

namespace hpm::klas {

// The pupils' own locks of the class folder as the gate of the workshop's writes: a pupil who
// works somewhere at this moment holds the lock and is skipped, with the computer named. The
// workshop holds a lock only while it writes one pupil's file, and its locks say so: one left
// behind by a killed program keeps the pupil out for short_lock_age, not for the trainer's
// stale age.
class LockGate : public PupilGate {
  public:
    LockGate(const QString& folder, ProcessAlive alive);
    Entry enter(const QString& pupil_key, QString* why) override;
    void leave(const QString& pupil_key) override;

  private:
    QString folder_;
    ProcessAlive alive_;
    std::map<QString, std::unique_ptr<PupilLock>> held_;
};

}  // namespace hpm::klas
