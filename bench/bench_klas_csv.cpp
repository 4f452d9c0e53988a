// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The supervisor's class table of a large class: `hapmolen-begeleider --csv klas` on 200 pupils
// whose trails are 0.5 MB each, start-up included, beside a plain line count (`wc -l`) of the
// same files. Both run as processes on a warm cache; the counter "ratio" is csv / wc and should
// stay at most 8 on a machine of many cores.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "support/generated_class.h"

namespace {

constexpr int pupils = 200;
constexpr qint64 trail_bytes = 512 * 1024;

struct Class {
    // HAPMOLEN_BENCH_FOLDER=DIR makes the class there and keeps it, to look at or profile.
    QTemporaryDir dir{qEnvironmentVariableIsEmpty("HAPMOLEN_BENCH_FOLDER")
                          ? QDir::tempPath() + QStringLiteral("/hapmolen-klas-XXXXXX")
                          : qEnvironmentVariable("HAPMOLEN_BENCH_FOLDER")};
    Class() { dir.setAutoRemove(qEnvironmentVariableIsEmpty("HAPMOLEN_BENCH_FOLDER")); }
    QStringList files;
    bool ok = false;
};

const Class& large_class() {
    static const std::unique_ptr<Class> made = [] {
        auto c = std::make_unique<Class>();
        c->ok = c->dir.isValid() &&
                hpm::testing::write_class(c->dir.path(), {pupils, 0, trail_bytes, {}}, &c->files);
        return c;
    }();
    return *made;
}

// Runs a program to its end; the wall time in seconds, or a negative value when it failed.
double run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double csv_klas() {
    const Class& c = large_class();
    return run(QStringLiteral(HAPMOLEN_BEGELEIDER),
               {QStringLiteral("--map"), c.dir.path(), QStringLiteral("--csv"),
                QStringLiteral("klas"), c.dir.path() + QStringLiteral("-klas.csv")});
}

double wc_l() {
    return run(QStringLiteral("wc"), QStringList{QStringLiteral("-l")} + large_class().files);
}

void measure(benchmark::State& state, double (*what)()) {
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
        state.SetIterationTime(a);
    }
    state.counters["csv_s"] = csv / static_cast<double>(state.iterations());
    state.counters["wc_s"] = wc / static_cast<double>(state.iterations());
    state.counters["ratio"] = wc > 0 ? csv / wc : 0;
}

}  // namespace

BENCHMARK(BM_csv_klas_200_pupils)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_wc_l_200_pupils)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_csv_klas_over_wc_l)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
