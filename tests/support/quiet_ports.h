// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The quiet ports of the core, and a host that shows nothing, for the benchmarks and for tests
// that only need the ports to be there.

#include "app/program.h"
#include "core/quiet_ports.h"

namespace hpm::testing {

using hpm::QuietClock;
using hpm::QuietDialogs;
using hpm::QuietPacer;
using hpm::QuietShell;

class QuietHost : public Host {
  public:
    void window_opened(WindowModel&) override {}
    void window_closed(WindowModel&) override {}
    void program_ended() override {}
    void not_pressed(const Control&, bool) override {}
    void set_busy(bool) override {}
    void refresh() override {}
};

}  // namespace hpm::testing
