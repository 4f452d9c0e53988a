// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/share_retry.h"

#include <gtest/gtest.h>

#include <vector>

namespace hpm {
namespace {

using std::chrono::milliseconds;
using enum SaveAttempt;

// Plays scripted save results to save_with_retries and records the pauses it asks for instead of
// waiting. A refusal leads to another try after 100, 200, 400 and 800 ms, so five attempts at
// most; success or another failure ends it at once.
TEST(ShareRetry, OnlyARefusedReplaceIsTriedAgainAfterEachPause) {
    const struct {
        const char* what;
        std::vector<SaveAttempt> answers;  // what each attempt gives, in turn
        bool saved;
        std::vector<milliseconds> pauses;
    } cases[] = {
        {"saved at once", {saved}, true, {}},
        {"refused twice, then saved",
         {refused, refused, saved},
         true,
         {milliseconds(100), milliseconds(200)}},
        {"refused every time",
         {refused, refused, refused, refused, refused},
         false,
         {milliseconds(100), milliseconds(200), milliseconds(400), milliseconds(800)}},
        {"refused four times, saved at the last",
         {refused, refused, refused, refused, saved},
         true,
         {milliseconds(100), milliseconds(200), milliseconds(400), milliseconds(800)}},
        {"failed otherwise: not worth another try", {failed}, false, {}},
        {"refused, then failed otherwise", {refused, failed}, false, {milliseconds(100)}},
    };
    for (const auto& c : cases) {
        size_t attempts = 0;
        std::vector<milliseconds> slept;
        // Holds a reference to slept, which is why the sleeper is taken out again before this
        // round of the loop ends.
        set_share_retry_sleeper([&](milliseconds pause) { slept.push_back(pause); });
        const bool ok = save_with_retries([&] {
            // A call beyond the script answers saved, so a loop that tries too often still ends,
            // and the count then exceeds the script and fails.
            return attempts < c.answers.size() ? c.answers[attempts++] : (++attempts, saved);
        });
        set_share_retry_sleeper({});
        EXPECT_EQ(ok, c.saved) << c.what;
        EXPECT_EQ(attempts, c.answers.size()) << c.what;
        EXPECT_EQ(slept, c.pauses) << c.what;
    }
}

}  // namespace
}  // namespace hpm
