// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/share_retry.h"

#include <thread>
#include <utility>

namespace hpm {

namespace {

// Starts empty and is built on first use, whatever the order of static initialisation.
Sleeper& sleeper() {
    static Sleeper seam;
    return seam;
}

void pause_for(std::chrono::milliseconds pause) {
    if (const Sleeper& seam = sleeper())
        seam(pause);
    else
        std::this_thread::sleep_for(pause);
}

}  // namespace

void set_share_retry_sleeper(Sleeper seam) {
    sleeper() = std::move(seam);
}

// When every attempt is refused, the pauses add up to 100 + 200 + 400 + 800 = 1500 ms before the
// fifth refusal gives false.
bool save_with_retries(const std::function<SaveAttempt()>& attempt) {
    SaveAttempt result = attempt();
    for (const auto pause : share_retry_delays) {
        // Tested before the pause, so a saved or failed attempt returns without waiting.
        if (result != SaveAttempt::refused)
            break;
        pause_for(pause);
        result = attempt();
    }
    return result == SaveAttempt::saved;
}

}  // namespace hpm
