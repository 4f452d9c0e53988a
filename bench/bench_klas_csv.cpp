// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The supervisor's tables of a large class, as processes on a warm cache, start-up included,
// beside a plain line count (`wc -l`) of the same files:
// - `hapmolen-begeleider --csv klas` on 200 pupils whose trails are 0.5 MB each; the counter
//   "ratio" is csv / wc and should stay at most 8 on a machine of many cores;
// - `--csv klas` and `--csv sommen` on 800 such pupils, each with "ratio" (goal: at most 4)
//   and "csv_MiB", its peak memory under GNU time (goal: under 64 MiB; 0 without
//   /usr/bin/time).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "measured_run.h"
#include "qt_benchmark_main.h"
#include "support/generated_class.h"

namespace {

constexpr int pupils = 200;
constexpr int many_pupils = 800;
// A lower bound: sums are added until the trail reaches it. A generated sum takes 1083 bytes (a
// header of 78 and 15 rows of 67), so a trail ends at 485 sums.
constexpr qint64 trail_bytes = 512 * 1024;

struct Class {
    // HAPMOLEN_BENCH_FOLDER=DIR makes the 200 pupils' class there and keeps it, to look at or
    // profile.
    explicit Class(bool keep)
        : dir(keep ? qEnvironmentVariable("HAPMOLEN_BENCH_FOLDER")
                   : QDir::tempPath() + QStringLiteral("/hapmolen-klas-XXXXXX")) {
        dir.setAutoRemove(!keep);
    }
    QTemporaryDir dir;
    QStringList files;
    bool ok = false;
};

std::unique_ptr<Class> make_class(int size, bool keep = false) {
    auto c = std::make_unique<Class>(keep);
    c->ok = c->dir.isValid() &&
            hpm::testing::write_class(c->dir.path(), {size, 0, trail_bytes, {}}, &c->files);
    return c;
}

const Class& large_class() {
    static const std::unique_ptr<Class> made =
        make_class(pupils, !qEnvironmentVariableIsEmpty("HAPMOLEN_BENCH_FOLDER"));
    return *made;
}

// Some 0.6 GB, made only when a benchmark asks for it.
const Class& very_large_class() {
    static const std::unique_ptr<Class> made = make_class(many_pupils);
    return *made;
}

// Runs a program to its end; the wall time in seconds, or a negative value when it failed.
double run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    // Started before the process, so the cost of launching it counts.
    timer.start();
    process.start(program, arguments);
    // False when the program could not start or runs longer than two minutes. A crash and a
    // non-zero exit code count as failures too, since the time of an unfinished job would look
    // like a good one.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double csv_klas() {
    const Class& c = large_class();
    // The table is written beside the class folder, not in it, so the input stays the same for
    // every run.
    return run(QStringLiteral(HAPMOLEN_BEGELEIDER),
               {QStringLiteral("--map"), c.dir.path(), QStringLiteral("--csv"),
                QStringLiteral("klas"), c.dir.path() + QStringLiteral("-klas.csv")});
}

double wc_l() {
    return run(QStringLiteral("wc"), QStringList{QStringLiteral("-l")} + large_class().files);
}

void measure(benchmark::State& state, double (*what)()) {
    // The first call makes the class here, before any timing.
    if (!large_class().ok) {
        state.SkipWithError("could not make the class folder");
        return;
    }
    what();  // a warm cache
    for (auto _ : state) {
        const double seconds = what();
        if (seconds < 0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_csv_klas_200_pupils(benchmark::State& state) {
    measure(state, &csv_klas);
}
void BM_wc_l_200_pupils(benchmark::State& state) {
    measure(state, &wc_l);
}

// Both in one run, alternating, so the ratio compares like with like.
void BM_csv_klas_over_wc_l(benchmark::State& state) {
    if (!large_class().ok) {
        state.SkipWithError("could not make the class folder");
        return;
    }
    // One untimed run of each, so that neither program pays for reading the files from disk.
    csv_klas(), wc_l();
    double csv = 0, wc = 0;
    for (auto _ : state) {
        const double a = csv_klas();
        const double b = wc_l();
        if (a < 0 || b < 0) {
            state.SkipWithError("a program failed");
            return;
        }
        csv += a;
        wc += b;
        // Only the export's time is the benchmark's own; the line count shows up in the counters.
        state.SetIterationTime(a);
    }
    state.counters["csv_s"] = csv / static_cast<double>(state.iterations());
    state.counters["wc_s"] = wc / static_cast<double>(state.iterations());
    // A ratio of totals, not a mean of ratios, so one odd short run weighs little: 4 s against 1 s
    // gives 4. The test avoids dividing by zero when no time was summed.
    state.counters["ratio"] = wc > 0 ? csv / wc : 0;
}

// The table of 800 pupils (range 0: klas, 1: sommen) beside wc -l, alternating, with the
// table's peak memory.
void BM_csv_over_wc_l_800_pupils(benchmark::State& state) {
    const Class& c = very_large_class();
    if (!c.ok) {
        state.SkipWithError("could not make the class folder");
        return;
    }
    const QString table = state.range(0) == 0 ? QStringLiteral("klas") : QStringLiteral("sommen");
    state.SetLabel(table.toStdString());
    const QString scratch = c.dir.path() + QStringLiteral("-") + table;
    auto csv = [&] {
        return hpm::bench::run_measured(
            QStringLiteral(HAPMOLEN_BEGELEIDER),
            {QStringLiteral("--map"), c.dir.path(), QStringLiteral("--csv"), table,
             scratch + QStringLiteral(".csv")},
            scratch + QStringLiteral("-tijd.txt"));
    };
    auto wc = [&] {
        return hpm::bench::run_measured(QStringLiteral("wc"),
                                        QStringList{QStringLiteral("-l")} + c.files,
                                        scratch + QStringLiteral("-wc-tijd.txt"));
    };
    csv(), wc();  // a warm cache
    double csv_s = 0, wc_s = 0, peak = 0;
    for (auto _ : state) {
        const hpm::bench::Run a = csv();
        const hpm::bench::Run b = wc();
        if (a.seconds < 0 || b.seconds < 0) {
            state.SkipWithError("a program failed");
            return;
        }
        csv_s += a.seconds;
        wc_s += b.seconds;
        peak = std::max(peak, a.peak_mib);
        state.SetIterationTime(a.seconds);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["csv_s"] = csv_s / n;
    state.counters["wc_s"] = wc_s / n;
    state.counters["ratio"] = wc_s > 0 ? csv_s / wc_s : 0;
    state.counters["csv_MiB"] = peak;
    for (const char* made : {".csv", "-tijd.txt", "-wc-tijd.txt"})
        QFile::remove(scratch + QLatin1StringView(made));
}

}  // namespace

BENCHMARK(BM_csv_over_wc_l_800_pupils)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_csv_klas_200_pupils)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_wc_l_200_pupils)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_csv_klas_over_wc_l)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    return hpm::bench::run_benchmarks<QCoreApplication>(argc, argv, false);
}
