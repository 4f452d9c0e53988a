// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/workshop_lock_gate.h"

#include <utility>

namespace hpm::klas {

LockGate::LockGate(const QString& folder, ProcessAlive alive) : folder_(folder), alive_(alive) {}

PupilGate::Entry LockGate::enter(const QString& pupil_key, QString* why) {
    LockOwner owner = LockOwner::this_process(QStringLiteral("hapmolen-begeleider"));
    owner.stale_seconds = static_cast<int>(short_lock_age.count());
    auto lock = std::make_unique<PupilLock>(folder_, pupil_key, std::move(owner), alive_);
    const LockTake take = lock->take();
    switch (take.outcome) {
        case LockOutcome::taken:
            held_[pupil_key] = std::move(lock);
            return Entry::open;
        case LockOutcome::refused:
            *why = take.holder_host.isEmpty() ? QStringLiteral("onbekend") : take.holder_host;
            return Entry::busy;
        case LockOutcome::failed:
            break;
    }
    // Not even the small lock file could be made: a full disk, or a folder that takes no file.
    *why = unwritable_reason(folder_);
    return Entry::failed;
}

void LockGate::leave(const QString& pupil_key) {
    const auto it = held_.find(pupil_key);
    if (it == held_.end())
        return;
    it->second->release();
    held_.erase(it);
}

}  // namespace hpm::klas
