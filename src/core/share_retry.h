// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <chrono>
#include <functional>

namespace hpm {

// On a network share a replace can be refused for a moment (a virus scanner or another reader
// holding the file), where a local disk would have taken it. Such a save is worth repeating a
// few times before the pupil is told it failed; a save that failed for any other reason (the
// disk is full, the folder is read-only) fails the same way again and is reported at once.

enum class SaveAttempt {
    saved,
    refused,  // the rename over the old file was refused: worth another try
    failed,   // anything else: not worth another
};

// Pauses between the attempts: four more after the first.
inline constexpr std::array<std::chrono::milliseconds, 4> share_retry_delays = {
    std::chrono::milliseconds(100), std::chrono::milliseconds(200), std::chrono::milliseconds(400),
    std::chrono::milliseconds(800)};

// Runs the whole save, and once more after each pause for as long as it is refused. True when
// an attempt saved.
[[nodiscard]] bool save_with_retries(const std::function<SaveAttempt()>& attempt);

// A test seam: how the pauses are waited. The tests and fuzz targets that refuse a replace on
// purpose record them instead of sleeping; the program never sets one. Empty: the thread
// sleeps.
using Sleeper = std::function<void(std::chrono::milliseconds)>;
void set_share_retry_sleeper(Sleeper sleeper);

}  // namespace hpm
