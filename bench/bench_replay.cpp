// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Replaying a pupil with many sums: the class folder the replay tests make with the trainer
// (nine sums of every kind), its log and trail repeated to 50 times over, replayed whole as
// `--naspelen` does. The counter "sums_per_second" should stay above 1000, so that the pupil
// view has its verdicts of a year's work within a second.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "../tests/klas/replay_class.h"
#include "klas/replay.h"

namespace {

constexpr int repeats = 50;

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

void BM_ReplayPupil(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_replay";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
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
        const hpm::klas::PupilReplay r = hpm::klas::replay_pupil(dir.path(), key);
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
BENCHMARK(BM_ReplayPupil)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
