// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The supervisor's whole print of a large class: `hapmolen-begeleider --pdf` on 200 pupils whose
// trails are 0.5 MB each (some 1,000 pages), beside `--csv sommen` of the same folder, both as
// processes on a warm cache, start-up included. Counters: "ratio" is pdf / csv (goal: at most 3),
// "pdf_MiB" and "csv_MiB" the peak memory of each run (goal for the print: under 150 MiB),
// measured with GNU time when /usr/bin/time is there. A second benchmark prints 800 such pupils
// whole (some 4,000 pages), once.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "measured_run.h"
#include "qt_benchmark_main.h"
#include "support/generated_class.h"

namespace {

constexpr qint64 trail_bytes = 512 * 1024;

struct Class {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/hapmolen-druk-XXXXXX")};
    bool ok = false;
};

const Class& large_class(int pupils) {
    static std::map<int, std::unique_ptr<Class>> made;
    auto& c = made[pupils];
    if (!c) {
        c = std::make_unique<Class>();
        c->ok = c->dir.isValid() &&
                hpm::testing::write_class(c->dir.path(), {pupils, 0, trail_bytes, {}});
    }
    return *c;
}

using hpm::bench::Run;

// Runs the supervisor's program to its end, under GNU time when it is there.
Run run(const QStringList& arguments, const QString& scratch) {
    return hpm::bench::run_measured(QStringLiteral(HAPMOLEN_BEGELEIDER), arguments,
                                    scratch + QStringLiteral("-tijd.txt"));
}

Run pdf(const Class& c) {
    return run({QStringLiteral("--map"), c.dir.path(), QStringLiteral("--pdf"),
                c.dir.path() + QStringLiteral("-klas.pdf")},
               c.dir.path());
}

Run csv_sommen(const Class& c) {
    return run({QStringLiteral("--map"), c.dir.path(), QStringLiteral("--csv"),
                QStringLiteral("sommen"), c.dir.path() + QStringLiteral("-sommen.csv")},
               c.dir.path());
}

// Both in one run, alternating, so the ratio compares like with like.
void BM_pdf_over_csv_sommen_200_pupils(benchmark::State& state) {
    const Class& c = large_class(200);
    if (!c.ok) {
        state.SkipWithError("could not make the class folder");
        return;
    }
    pdf(c), csv_sommen(c);  // a warm cache
    Run sum_pdf{0, 0};
    Run sum_csv{0, 0};
    for (auto _ : state) {
        const Run a = pdf(c);
        const Run b = csv_sommen(c);
        if (a.seconds < 0 || b.seconds < 0) {
            state.SkipWithError("a program failed");
            return;
        }
        sum_pdf.seconds += a.seconds;
        sum_csv.seconds += b.seconds;
        sum_pdf.peak_mib = std::max(sum_pdf.peak_mib, a.peak_mib);
        sum_csv.peak_mib = std::max(sum_csv.peak_mib, b.peak_mib);
        state.SetIterationTime(a.seconds);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["pdf_s"] = sum_pdf.seconds / n;
    state.counters["csv_s"] = sum_csv.seconds / n;
    state.counters["ratio"] = sum_csv.seconds > 0 ? sum_pdf.seconds / sum_csv.seconds : 0;
    state.counters["pdf_MiB"] = sum_pdf.peak_mib;
    state.counters["csv_MiB"] = sum_csv.peak_mib;
}

// Far past the pages where a print laid out as one document came out blank: the program's own
// page count check passes (exit 0) only when every page is there.
void BM_pdf_800_pupils(benchmark::State& state) {
    const Class& c = large_class(800);
    if (!c.ok) {
        state.SkipWithError("could not make the class folder");
        return;
    }
    for (auto _ : state) {
        const Run r = pdf(c);
        if (r.seconds < 0) {
            state.SkipWithError("the print failed");
            return;
        }
        state.SetIterationTime(r.seconds);
        state.counters["pdf_MiB"] = r.peak_mib;
    }
}

}  // namespace

BENCHMARK(BM_pdf_over_csv_sommen_200_pupils)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_pdf_800_pupils)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return hpm::bench::run_benchmarks<QCoreApplication>(argc, argv, false);
}
