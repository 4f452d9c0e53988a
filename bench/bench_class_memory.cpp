// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The supervisor's memory across a class whose pupils' files are huge: 30 pupils whose .log
// and .dat are 1 GB each (whole sessions and sums at the start, then a sparse hole), read by
// `hapmolen-begeleider --csv klas` (the class as the overview reads it) and `--csv zetten` as
// processes. Each file is read to the 64 MB cap and named in the pupil's errors; the counter
// "peak_MiB" is the process's peak under GNU time (goal: under 256 MiB; 0 without
// /usr/bin/time), "cut" the rows marked "bestanden deels onleesbaar" (all 30).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "measured_run.h"
#include "qt_benchmark_main.h"
#include "support/generated_class.h"

namespace {

constexpr int pupils = 30;
constexpr qint64 huge_bytes = qint64{1024} * 1024 * 1024;

struct Class {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/hapmolen-groot-XXXXXX")};
    bool ok = false;
};

// The files are made whole by the generated class, then stretched with a hole: ext4 and tmpfs
// keep the hole unwritten, so the class takes some megabytes of disk.
const Class& huge_class() {
    static const std::unique_ptr<Class> made = [] {
        auto c = std::make_unique<Class>();
        QStringList files;
        c->ok = c->dir.isValid() &&
                hpm::testing::write_class(c->dir.path(), {pupils, 0, 256 * 1024, {}}, &files);
        for (const QString& f : std::as_const(files)) {
            if (!f.endsWith(QLatin1StringView(".ini")))
                c->ok = c->ok && QFile::resize(f, huge_bytes);
        }
        return c;
    }();
    return *made;
}

void BM_huge_files_30_pupils(benchmark::State& state) {
    const Class& c = huge_class();
    if (!c.ok) {
        state.SkipWithError("could not make the class folder");
        return;
    }
    const QString table = state.range(0) == 0 ? QStringLiteral("klas") : QStringLiteral("zetten");
    state.SetLabel(table.toStdString());
    const QString scratch = c.dir.path() + QStringLiteral("-") + table;
    const QString csv_file = scratch + QStringLiteral(".csv");
    auto run = [&] {
        return hpm::bench::run_measured(
            QStringLiteral(HAPMOLEN_BEGELEIDER),
            {QStringLiteral("--map"), c.dir.path(), QStringLiteral("--csv"), table, csv_file},
            scratch + QStringLiteral("-tijd.txt"));
    };
    run();  // a warm cache
    double seconds = 0, peak = 0;
    for (auto _ : state) {
        const hpm::bench::Run r = run();
        if (r.seconds < 0) {
            state.SkipWithError("the program failed");
            return;
        }
        seconds += r.seconds;
        peak = std::max(peak, r.peak_mib);
        state.SetIterationTime(r.seconds);
    }
    state.counters["s"] = seconds / static_cast<double>(state.iterations());
    state.counters["peak_MiB"] = peak;
    if (table == QLatin1StringView("klas")) {
        QFile f(csv_file);
        state.counters["cut"] =
            f.open(QIODevice::ReadOnly)
                ? static_cast<double>(f.readAll().count("bestanden deels onleesbaar"))
                : -1;
    }
    for (const char* made : {".csv", "-tijd.txt"}) QFile::remove(scratch + QLatin1StringView(made));
}

}  // namespace

BENCHMARK(BM_huge_files_30_pupils)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    return hpm::bench::run_benchmarks<QCoreApplication>(argc, argv, false);
}
