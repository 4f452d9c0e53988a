// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/share_retry.h"

#include <thread>

namespace hpm {

void sleep_this_thread(std::chrono::milliseconds pause) {
    std::this_thread::sleep_for(pause);
}

bool save_with_retries(const std::function<SaveAttempt()>& attempt, const Sleeper& sleep,
                       std::span<const std::chrono::milliseconds> pauses) {
    SaveAttempt result = attempt();
    for (const auto pause : pauses) {
        if (result != SaveAttempt::refused)
            break;
        sleep(pause);
        result = attempt();
    }
    return result == SaveAttempt::saved;
}

}  // namespace hpm
