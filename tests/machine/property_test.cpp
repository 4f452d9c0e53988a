// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Random pupils at the machine: seeded button sequences through the one dispatcher, with the
// machine's invariants checked after every event. A failure names its seed; set
// HAPMOLEN_SEED to that number to replay just that sequence.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <array>
#include <cstdint>
#include <random>

#include "machine/checks.h"
#include "machine/dispatcher.h"
#include "machine/setup.h"
#include "support/fake_ports.h"
#include "support/machine_controls.h"

namespace hpm {
namespace {

using B = MachineButton;

constexpr int sequences = 3000;
constexpr int events_per_sequence = 80;

template <typename T>
T pick(std::mt19937& rng, std::initializer_list<T> choices) {
    std::uniform_int_distribution<size_t> d(0, choices.size() - 1);
    return *(choices.begin() + d(rng));
}

int between(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

// A valid sum of the problem set: dividend below a million, divisor below 10000, quotient below
// 100000. Small divisors come often, so that long quotients and many bites are common.
SumRecord random_sum(std::mt19937& rng) {
    SumRecord r;
    const int top = pick(rng, {9, 99, 999, 9999});
    r.divisor = between(rng, 1, top);
    do {
        r.dividend = between(rng, 0, pick(rng, {99, 9999, 999999}));
    } while (r.dividend / r.divisor >= 100000);
    return r;
}

Settings random_settings(std::mt19937& rng) {
    Settings st;
    st.klassiek_algoritme = pick<int16_t>(rng, {0, -1});
    st.div_buttons = pick<int16_t>(rng, {0, -1, 1});
    st.constraints = pick<int16_t>(rng, {0, 1, 2, 3});
    st.aanvang_beperkingen = pick<int16_t>(rng, {0, 1, 3, 9});
    st.vermenigvuldigbalk = pick<int16_t>(rng, {0, -1});
    st.somweergave = pick<int16_t>(rng, {0, -1});
    st.quotient_weergave = pick<int16_t>(rng, {0, -1});
    return st;
}

struct Pupil {
    Session s;
    MachineWindow w;
    testing::FakeWorld world{s};
    Machine m{s, w, world.io};
    // Hundreds of presses in one step widen its counter beyond the two places of a step line.
    bool burst = false;

    Control& control(B b) { return testing::machine_control(w, b); }
};

void check_invariants(Pupil& p, B pressed) {
    const Session& s = p.s;
    const MachineState& st = s.machine;
    const SumRecord& sum = current_sum(s);

    EXPECT_EQ(int64_t{sum.rest}, int64_t{sum.dividend} - int64_t{sum.divisor} * st.quotient_so_far);
    EXPECT_EQ(st.time_trail.size(), st.code_trail.size());
    EXPECT_EQ(st.time_trail.size() % 6, 0);
    EXPECT_EQ(st.code_trail.size() % 6, 0);
    ASSERT_EQ(st.step_lines.size(), st.step_count);
    for (const QString& line : st.step_lines) {
        if (p.burst) {
            EXPECT_GE(line.size(), 65);
        } else {
            EXPECT_EQ(line.size(), 65);
        }
    }

    int64_t built = 0;
    for (size_t place = 0; place < 4; ++place) {
        EXPECT_GE(st.bite_presses[place], 0);
        built += st.bite_presses[place] * std::array<int64_t, 4>{1, 10, 100, 1000}[place];
    }
    EXPECT_EQ(built, st.bite_multiplier);
    EXPECT_TRUE(bite_in_range(s, st.bite_multiplier));
    const StepCounts& c = st.step_counts;
    EXPECT_TRUE(c.presses_1 >= 0 && c.presses_10 >= 0 && c.presses_100 >= 0 && c.presses_1000 >= 0);

    // "Hap eraf", "Hap erbij" and "Herstel" always end the bite, whatever the checks said.
    if (pressed == B::eraf || pressed == B::erbij || pressed == B::herstel) {
        EXPECT_EQ(st.bite_multiplier, 0);
    }
    const bool answering = p.w.OK.visible;
    if (!answering && st.bite_multiplier == 0 && !div_buttons_on(s.settings)) {
        EXPECT_TRUE(p.w.fac_1.enabled && p.w.fac_10.enabled && p.w.fac_100.enabled &&
                    p.w.fac_1000.enabled);
    }
    // A negative rest must leave a way back.
    if (!answering && sum.rest < 0) {
        EXPECT_TRUE(p.w.erbij.enabled);
    }
}

void run_sequence(uint32_t seed) {
    std::mt19937 rng(seed);
    Pupil p;
    p.s.decimal_separator = pick(rng, {QLatin1Char(','), QLatin1Char('.')});
    p.s.settings = random_settings(rng);
    for (int i = 0; i < 5; ++i) p.s.sum_table.push_back(random_sum(rng));
    p.s.sum_count = 5;
    p.s.sum_index = between(rng, 1, 5);
    for (int i = 0; i < 60; ++i) p.world.dialogs.answers.push_back(rng() % 2 == 0);
    load_machine_window(p.m);
    check_invariants(p, B::other);

    const std::array<B, 9> buttons{B::fac_1, B::fac_10,  B::fac_100, B::fac_1000, B::eraf,
                                   B::erbij, B::herstel, B::somaf,   B::other};
    for (int event = 0; event < events_per_sequence && !::testing::Test::HasFailure(); ++event) {
        B b = buttons[static_cast<size_t>(between(rng, 0, 8))];
        int presses = 1;
        if (b == B::fac_1000 && rng() % 40 == 0) {
            presses = between(rng, 200, 400);  // beyond 32 bits for the largest divisors
            p.burst = true;
        }
        // The window only lets enabled buttons through; now and then a test or the demo
        // presses one anyway, and the machine must hold up then too.
        const bool rogue = rng() % 30 == 0;
        if (b != B::other && !rogue && !p.control(b).enabled)
            continue;
        for (int i = 0; i < presses; ++i) {
            p.world.clock.now += between(rng, 0, 3000) / 1000.0;
            dispatch_machine_button(p.m, b);
        }
        check_invariants(p, b);
        if (p.w.OK.visible)
            break;  // the answer phase is another story
    }
}

TEST(MachineProperties, RandomButtonSequencesKeepTheInvariants) {
    const int replay = qEnvironmentVariableIntValue("HAPMOLEN_SEED");
    const bool replaying = qEnvironmentVariableIsSet("HAPMOLEN_SEED");
    for (int i = 0; i < sequences; ++i) {
        const auto seed = static_cast<uint32_t>(replaying ? replay : 20261222 + i);
        run_sequence(seed);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "replay with HAPMOLEN_SEED=" << seed;
            return;
        }
        if (replaying)
            return;
    }
}

}  // namespace
}  // namespace hpm
