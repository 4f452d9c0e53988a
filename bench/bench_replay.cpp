// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Replaying a pupil with many sums: the class folder the replay tests make with the trainer
// (nine sums of every kind), its log and trail repeated over to 450 and to 2007 sums, replayed
// whole as `--naspelen` does. The 2007 sums should take under 0.3 s, so that the pupil view has
// its verdicts of years of work at once.
//
// Replaying one long sum: a bite of "1 x" taken off again and again, 100 to 1600 times. The time
// should grow with the bites, not with their square: 400 bites under 20 ms.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "../tests/klas/replay_class.h"
#include "../tests/support/fake_ports.h"
#include "core/text_file.h"
#include "machine/dispatcher.h"
#include "machine/setup.h"
#include "replay/replay.h"

namespace {

QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write_all(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

void make_application() {
    static int argc = 1;
    static char name[] = "bench_replay";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

void BM_ReplayPupil(benchmark::State& state) {
    make_application();
    const auto repeats = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString problem = hpm::testing::make_replay_class(dir.path());
    if (!problem.isEmpty()) {
        state.SkipWithError(qPrintable(problem));
        return;
    }
    const QString key = hpm::testing::replay_pupil_key;
    const QString log = QDir(dir.path()).filePath(key + QStringLiteral(".log"));
    const QString dat = QDir(dir.path()).filePath(key + QStringLiteral(".dat"));
    write_all(log, read_all(log).repeated(repeats));
    write_all(dat, QByteArray(read_all(dat) + "\r\n").repeated(repeats));

    size_t sums = 0;
    for (auto _ : state) {
        const hpm::klas::PupilReplay r = hpm::klas::replay_pupil(
            hpm::klas::read_pupil(dir.path(), key, hpm::klas::LogText::kept));
        for (const hpm::klas::SumReplay& s : r.sums) {
            if (s.verdict != hpm::klas::ReplayVerdict::equal) {
                state.SkipWithError("a repeated sum does not replay equal");
                return;
            }
        }
        sums += r.sums.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["sums_per_second"] =
        benchmark::Counter(static_cast<double>(sums), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayPupil)->Arg(50)->Arg(223)->Unit(benchmark::kMillisecond);

// One sum of `bites` bites, made on the trainer's machine: its block as the log reader gives it
// and its trail header.
struct LongSum {
    QStringList lines;
    hpm::klas::TrailSum header;
};

LongSum make_long_sum(int bites) {
    using hpm::MachineButton;
    hpm::Session s;
    hpm::MachineWindow w;
    hpm::testing::FakeWorld world{s};
    hpm::Machine m{s, w, world.io};
    s.settings.constraints = 0;
    s.settings.tijdslimiet = 0;
    s.settings.defaultoverwrite = 0;
    hpm::SumRecord sum;
    sum.divisor = 7;
    sum.dividend = 7 * bites + 3;
    s.sum_table = {sum, sum};
    s.sum_count = 2;
    s.pupil_key = QStringLiteral("benLee");
    hpm::load_machine_window(m);
    const auto press = [&](MachineButton b) {
        world.clock.now += 1;
        hpm::dispatch_machine_button(m, b);
    };
    for (int i = 0; i < bites; ++i) {
        press(MachineButton::fac_1);
        press(MachineButton::eraf);
    }
    press(MachineButton::somaf);
    w.answer_box.text = QString::number(bites);
    press(MachineButton::OK);
    w.answer_box.text = QStringLiteral("3");
    press(MachineButton::OK);

    LongSum made;
    // The session's text holds the one sum, as the trainer appends it to the log.
    made.lines = hpm::klas::sum_block_lines(s.log_text);
    const std::vector<hpm::klas::TrailSum> headers =
        hpm::klas::parse_trail(s.dat_text.toUtf8()).sums;
    if (!headers.empty())
        made.header = headers.front();
    return made;
}

void BM_ReplayLongSum(benchmark::State& state) {
    make_application();
    const LongSum sum = make_long_sum(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        hpm::klas::SumReplayer r(sum.lines, sum.header);
        r.run();
        if (r.verdict() != hpm::klas::ReplayVerdict::equal) {
            state.SkipWithError(
                qPrintable(QStringLiteral("the long sum does not replay equal: ") + r.reason()));
            return;
        }
    }
    state.counters["bites"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReplayLongSum)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
