// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/workshop_lock_gate.h"

namespace hpm::klas {

LockGate::LockGate(const QString& folder, ProcessAlive alive) : folder_(folder), alive_(alive) {}

bool LockGate::enter(const QString& pupil_key, QString* holder) {
    auto lock = std::make_unique<PupilLock>(
        folder_, pupil_key, LockOwner::this_process(QStringLiteral("hapmolen-begeleider")), alive_);
    const LockTake take = lock->take();
    if (take.outcome == LockOutcome::taken) {
        held_[pupil_key] = std::move(lock);
        return true;
    }
    // Refused: someone works; failed: the lock cannot be made, so nobody can be sure.
    *holder = take.outcome == LockOutcome::refused && !take.holder_host.isEmpty()
                  ? take.holder_host
                  : QStringLiteral("onbekend");
    return false;
}

void LockGate::leave(const QString& pupil_key) {
    const auto it = held_.find(pupil_key);
    if (it == held_.end())
        return;
    it->second->release();
    held_.erase(it);
}

}  // namespace hpm::klas
