// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A bad disk for one test: the nth write (counted over every kind together, from 1) and the
// `times - 1` writes after it go wrong in the given way; every other write goes through.
// Removed again when it goes out of scope. The pauses before a refused replace is tried again
// are not waited meanwhile.
//
// The faults act as a real full disk does: a short write leaves the first half of the bytes
// where the disk would have taken them (in the file itself, for the unbuffered writes of a
// pupil's files), and then the write fails; nothing flushes or tidies up after it, so whatever
// is left in the file is what the code under test left there.

#include "core/share_retry.h"
#include "core/text_file.h"

namespace hpm::testing {

// A rename that keeps being refused: the replace and every one of its retries.
inline constexpr int every_try = 1 + static_cast<int>(share_retry_delays.size());

class WriteFaults {
  public:
    WriteFaults(int nth, WriteFault fault, int times = 1) {
        set_share_retry_sleeper([](std::chrono::milliseconds) {});
        set_write_fault_hook([this, nth, fault, times](WriteKind kind) {
            ++writes;
            if (writes < nth || writes >= nth + times)
                return WriteFault::none;
            // A rename is only part of a replace; another write that should fail it fails whole.
            if (fault == WriteFault::rename_fails && kind != WriteKind::replace)
                return WriteFault::disk_full;
            hit = true;
            return fault;
        });
    }
    ~WriteFaults() {
        set_write_fault_hook({});
        set_share_retry_sleeper({});
    }
    WriteFaults(const WriteFaults&) = delete;
    WriteFaults& operator=(const WriteFaults&) = delete;

    int writes = 0;    // how many writes were asked for so far
    bool hit = false;  // whether the fault was made
};

}  // namespace hpm::testing
