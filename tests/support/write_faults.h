// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A bad disk for one test: the nth write (counted over every kind together, from 1)
// goes wrong in the given way; every other write goes through. Removed again when it goes out
// of scope.

#include "core/text_file.h"

namespace hpm::testing {

class WriteFaults {
  public:
    WriteFaults(int nth, WriteFault fault) {
        set_write_fault_hook([this, nth, fault](WriteKind kind) {
            ++writes;
            if (writes != nth)
                return WriteFault::none;
            // A rename is only part of a replace; another write that should fail it fails whole.
            if (fault == WriteFault::rename_fails && kind != WriteKind::replace)
                return WriteFault::disk_full;
            hit = true;
            return fault;
        });
    }
    ~WriteFaults() { set_write_fault_hook({}); }
    WriteFaults(const WriteFaults&) = delete;
    WriteFaults& operator=(const WriteFaults&) = delete;

    int writes = 0;    // how many writes were asked for so far
    bool hit = false;  // whether the fault was made
};

}  // namespace hpm::testing
