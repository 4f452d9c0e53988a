// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Random pupils at the real machine, under random settings: whatever they press, every sum
// they complete replays alike from what the machine put into the log and the trail. A failure
// names its seed; set HAPMOLEN_SEED to that number to replay just that pupil.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

#include "core/text_file.h"
#include "klas/session_log.h"
#include "machine/dispatcher.h"
#include "machine/setup.h"
#include "replay/replay.h"
#include "support/fake_ports.h"
#include "support/machine_controls.h"

namespace hpm::klas {
namespace {

using B = MachineButton;

constexpr int pupils = 400;
constexpr int sums_per_pupil = 3;

int between(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

template <typename T>
T pick(std::mt19937& rng, std::initializer_list<T> choices) {
    return *(choices.begin() + between(rng, 0, static_cast<int>(choices.size()) - 1));
}

struct Pupil {
    explicit Pupil(std::mt19937& random) : rng(random) {}
    std::mt19937& rng;
    Session s;
    MachineWindow w;
    hpm::testing::FakeWorld world{s};
    Machine m{s, w, world.io};

    Control& control(B b) { return hpm::testing::machine_control(w, b); }

    // A press as the window lets it through, some seconds after the one before.
    void press(B b) {
        if (b != B::other && (!control(b).enabled || !control(b).visible))
            return;
        world.clock.now += between(rng, 0, 4000) / 1000.0;
        world.dialogs.answers.push_back(rng() % 2 == 0);
        dispatch_machine_button(m, b);
        world.dialogs.answers.clear();
    }
    void type(const QString& text) { w.answer_box.text = text; }

    const SumRecord& sum() const { return current_sum(s); }
    int64_t left() const {
        return sum().divisor == 0
                   ? 0
                   : int64_t{sum().dividend} / sum().divisor - s.machine.quotient_so_far;
    }

    // The pupil gets there in the end: every pending bite dropped, a bite too many put back,
    // then the largest bite of each place taken off, one place a bite.
    void finish_working() {
        for (int guard = 0; guard < 60 && !w.OK.visible; ++guard) {
            if (s.machine.bite_multiplier != 0) {
                press(B::herstel);
                continue;
            }
            const int64_t todo = left();
            if (todo == 0) {
                press(B::somaf);
                continue;
            }
            const int64_t size = todo < 0 ? -todo : todo;
            int place = 3;
            while (place > 0 && size < std::array<int64_t, 4>{1, 10, 100, 1000}[place]) --place;
            const int64_t value = std::array<int64_t, 4>{1, 10, 100, 1000}[place];
            const int64_t count = place == 3 ? size / value : std::min<int64_t>(9, size / value);
            const B factor = std::array<B, 4>{B::fac_1, B::fac_10, B::fac_100, B::fac_1000}[place];
            for (int64_t i = 0; i < count; ++i) press(factor);
            press(todo < 0 ? B::erbij : B::eraf);
        }
    }

    // A few tries at random (empty, wrong, right), then the right answer.
    void answer() {
        for (int tries = 0; tries < 20 && w.OK.visible; ++tries) {
            const int64_t right =
                s.machine.answer_stage == 0 ? s.machine.quotient_so_far : sum().rest;
            const int choice = tries >= 8 ? 2 : between(rng, 0, 4);
            if (choice == 0) {
                type(QString());
            } else if (choice == 1) {
                type(QString::number(right + between(rng, 1, 5)));
            } else {
                type(QString::number(right));
            }
            press(B::OK);
        }
    }
};

// The lines of the sum the machine completed last, as the log reader gives them.
QStringList completed_block(const Session& s, qsizetype log_from) {
    return sum_block_lines(QStringView(s.log_text).sliced(log_from));
}

void run_pupil(uint32_t seed) {
    std::mt19937 rng(seed);
    Pupil p(rng);
    Settings& st = p.s.settings;
    st.klassiek_algoritme = pick<int16_t>(rng, {0, -1});
    st.div_buttons = pick<int16_t>(rng, {0, -1});
    st.constraints = pick<int16_t>(rng, {0, 1, 2, 3});
    st.aanvang_beperkingen = pick<int16_t>(rng, {0, 1, 9});
    st.vermenigvuldigbalk = pick<int16_t>(rng, {0, -1});
    st.somweergave = pick<int16_t>(rng, {0, -1});
    st.quotient_weergave = pick<int16_t>(rng, {0, -1});
    st.defaultoverwrite = pick<int16_t>(rng, {0, 1});
    st.tijdslimiet = 0;
    for (int i = 0; i < 6; ++i) {
        SumRecord r;
        r.divisor = between(rng, 1, pick(rng, {9, 99, 999}));
        r.dividend = between(rng, 0, pick(rng, {99, 9999, 99999}));
        p.s.sum_table.push_back(r);
    }
    p.s.sum_count = 6;
    p.s.pupil_key = QStringLiteral("rndLee");
    load_machine_window(p.m);

    const std::array<B, 9> buttons{B::fac_1, B::fac_10,  B::fac_100, B::fac_1000, B::eraf,
                                   B::erbij, B::herstel, B::somaf,   B::other};
    for (int done = 0; done < sums_per_pupil && !p.s.program_ended; ++done) {
        const int wander = between(rng, 0, 40);
        for (int i = 0; i < wander && !p.w.OK.visible; ++i) {
            p.press(buttons[static_cast<size_t>(between(rng, 0, 8))]);
        }
        p.finish_working();
        const qsizetype log_from = p.s.log_text.size();
        p.answer();
        ASSERT_GT(p.s.log_text.size(), log_from) << "the sum was never completed";

        const QStringList lines = completed_block(p.s, log_from);
        const std::vector<TrailSum> headers = parse_trail(p.s.dat_text.toUtf8()).sums;
        ASSERT_FALSE(headers.empty());

        SumReplayer r(lines, headers.back());
        r.run();
        ASSERT_EQ(r.verdict(), ReplayVerdict::equal)
            << "sum " << done << ", regel " << r.differing_line() << ": "
            << r.reason().toStdString() << "\nlog:      " << r.expected_line().toStdString()
            << "\nreplayed: " << r.replayed_line().toStdString() << "\n"
            << lines.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(ReplayProperties, EverySumARandomPupilCompletesReplaysAlike) {
    const bool replaying = qEnvironmentVariableIsSet("HAPMOLEN_SEED");
    for (int i = 0; i < pupils; ++i) {
        const auto seed = static_cast<uint32_t>(
            replaying ? qEnvironmentVariableIntValue("HAPMOLEN_SEED") : 20261222 + i);
        run_pupil(seed);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "replay with HAPMOLEN_SEED=" << seed;
            return;
        }
        if (replaying)
            return;
    }
}

// Nine presses of "1 x", nine of "10 x", then "1 x" again: the tenth press names no button,
// and the one pressed last is not the one. The bite that follows shows which it was.
TEST(ReplayProperties, TheBiteAfterATenthPressTellsItsButton) {
    std::mt19937 rng(1);
    Pupil p(rng);
    p.s.settings.div_buttons = -1;
    p.s.settings.tijdslimiet = 0;
    p.s.settings.defaultoverwrite = 0;
    SumRecord sum;
    sum.dividend = 999;
    sum.divisor = 1;
    p.s.sum_table = {sum, sum};
    p.s.sum_count = 2;
    p.s.pupil_key = QStringLiteral("rndLee");
    load_machine_window(p.m);
    for (int i = 0; i < 9; ++i) p.press(B::fac_1);
    for (int i = 0; i < 9; ++i) p.press(B::fac_10);
    p.press(B::fac_1);
    ASSERT_EQ(p.s.machine.bite_multiplier, 90);
    p.press(B::eraf);
    p.finish_working();
    const qsizetype log_from = p.s.log_text.size();
    p.answer();
    const QStringList lines = completed_block(p.s, log_from);
    const std::vector<TrailSum> headers = parse_trail(p.s.dat_text.toUtf8()).sums;
    ASSERT_FALSE(lines.isEmpty());
    ASSERT_EQ(headers.size(), 1u);
    SumReplayer r(lines, headers.back());
    r.run();
    EXPECT_EQ(r.verdict(), ReplayVerdict::equal) << r.reason().toStdString();
}

// A long sum is compared bite by bite to its end: a change late in its worksheet or its codes
// is found at the bite that holds it.
TEST(ReplayProperties, ALongSumDiffersAtTheLateBiteItWasChangedIn) {
    std::mt19937 rng(2);
    Pupil p(rng);
    p.s.settings.constraints = 0;
    p.s.settings.tijdslimiet = 0;
    p.s.settings.defaultoverwrite = 0;
    constexpr int bites = 60;
    SumRecord sum;
    sum.dividend = 7 * bites + 3;
    sum.divisor = 7;
    p.s.sum_table = {sum, sum};
    p.s.sum_count = 2;
    p.s.pupil_key = QStringLiteral("rndLee");
    load_machine_window(p.m);
    for (int i = 0; i < bites; ++i) {
        p.press(B::fac_1);
        p.press(B::eraf);
    }
    p.finish_working();
    const qsizetype log_from = p.s.log_text.size();
    p.answer();
    const QStringList lines = completed_block(p.s, log_from);
    const std::vector<TrailSum> headers = parse_trail(p.s.dat_text.toUtf8()).sums;
    ASSERT_EQ(headers.size(), 1u);
    const LoggedSum trail = read_logged_sum(lines);
    ASSERT_EQ(trail.bites.size(), size_t{bites});
    {
        SumReplayer r(lines, headers.back());
        r.run();
        ASSERT_EQ(r.verdict(), ReplayVerdict::equal) << r.reason().toStdString();
    }

    const LoggedSum::Lines worksheet_bite = trail.bites[50];
    const LoggedSum::Lines code_bite = trail.bites[57];
    const struct {
        int line;  // 0-based in the block
        QString from;
        QString to;
        int differs_at;  // 1-based
        const char* reason;
        const char* replayed;  // part of the line the replay made there
    } cases[] = {
        // Its worksheet line holds the rest, 66, and the quotient so far, 51.
        {worksheet_bite.first + 2, QStringLiteral("51"), QStringLiteral("52"),
         worksheet_bite.first + 3, "Het werkblad of de codes wijken af.", "66             51"},
        // Ten times the divisor is more than the rest of 24: the replay's bite is refused.
        {code_bite.first + 1, QStringLiteral("   1x "), QStringLiteral("  10x "),
         code_bite.first + 2, "Het naspelen geeft niet \" eraf \" (hap eraf).", "  10x tgrnh "},
    };
    for (const auto& c : cases) {
        QStringList changed = lines;
        ASSERT_TRUE(changed[c.line].contains(c.from)) << changed[c.line].toStdString();
        changed[c.line].replace(changed[c.line].lastIndexOf(c.from), c.from.size(), c.to);
        SumReplayer r(changed, headers.back());
        r.run();
        EXPECT_EQ(r.verdict(), ReplayVerdict::differs) << c.line;
        EXPECT_EQ(r.differing_line(), c.differs_at) << c.line;
        EXPECT_EQ(r.reason(), QLatin1String(c.reason)) << c.line;
        EXPECT_EQ(r.expected_line(), changed.value(c.differs_at - 1)) << c.line;
        EXPECT_TRUE(r.replayed_line().contains(QLatin1String(c.replayed)))
            << r.replayed_line().toStdString();
    }
}

}  // namespace
}  // namespace hpm::klas
