// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's events, headless: a press must feel instant on the school's slowest computer,
// so "Hap eraf" with its worksheet lines, step line and trail flush is held under 5 µs.

#include <benchmark/benchmark.h>

#include "core/ports.h"
#include "core/session.h"
#include "machine/dispatcher.h"
#include "machine/machine_window.h"
#include "machine/setup.h"
#include "support/quiet_ports.h"

namespace {

using B = hpm::MachineButton;

// One pupil at the machine with the built-in settings and one sum on the board.
struct Desk {
    Desk(int dividend, int divisor) {
        hpm::SumRecord r;
        r.dividend = dividend;
        r.divisor = divisor;
        s.sum_table = {r};
        s.sum_count = 1;
        hpm::load_machine_window(m);
    }
    void restart() {
        hpm::reset_sum_state(s);
        for (hpm::Control* c : {&w.fac_1, &w.fac_10, &w.fac_100, &w.fac_1000, &w.eraf, &w.somaf,
                                &w.erbij, &w.herstel}) {
            c->enabled = true;
        }
        hpm::start_sum(m);
    }

    hpm::Session s;
    hpm::MachineWindow w;
    hpm::testing::QuietClock clock{0.25};
    hpm::testing::QuietDialogs dialogs;
    hpm::testing::QuietPacer pacer{clock};
    hpm::testing::QuietShell shell;
    hpm::Ports io{clock, dialogs, pacer, shell};
    hpm::Machine m{s, w, io};
};

void BM_factor_press(benchmark::State& state) {
    Desk mm(999999, 7);
    int presses = 0;
    for (auto _ : state) {
        hpm::dispatch_machine_button(mm.m, B::fac_1000);
        if (++presses == 100) {
            state.PauseTiming();
            mm.restart();
            presses = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_factor_press);

// A bite of 1 x 7 is taken off a large rest; a sum is restarted every 15 steps, as long as a
// pupil's sums get.
void BM_hap_eraf(benchmark::State& state) {
    Desk mm(999999, 7);
    hpm::MachineState& st = mm.s.machine;
    int steps = 0;
    for (auto _ : state) {
        st.bite_multiplier = 1;
        st.bite_presses = {1, 0, 0, 0};
        st.last_factor_place = 0;
        hpm::dispatch_machine_button(mm.m, B::eraf);
        if (++steps == 15) {
            state.PauseTiming();
            mm.restart();
            steps = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_hap_eraf);

// 4567 : 3 in twenty actions: four bites, an undone bite, an empty "Hap eraf" and "Som klaar".
void BM_whole_sum_20_actions(benchmark::State& state) {
    Desk mm(4567, 3);
    const B actions[] = {B::fac_1000, B::eraf,    B::fac_100, B::fac_100, B::fac_100,
                         B::fac_100,  B::fac_100, B::eraf,    B::fac_10,  B::fac_10,
                         B::fac_10,   B::herstel, B::fac_10,  B::fac_10,  B::eraf,
                         B::fac_1,    B::fac_1,   B::eraf,    B::eraf,    B::somaf};
    for (auto _ : state) {
        mm.restart();
        for (B b : actions) hpm::dispatch_machine_button(mm.m, b);
        benchmark::DoNotOptimize(mm.s.machine.sum_trail_text.size());
    }
    if (mm.s.machine.quotient_so_far != 1522 || !mm.w.OK.visible)
        state.SkipWithError("the sum did not come out");
}
BENCHMARK(BM_whole_sum_20_actions);

}  // namespace

BENCHMARK_MAIN();
