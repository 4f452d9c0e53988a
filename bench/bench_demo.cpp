// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The demo at its fastest speed over a large demo set, headless: what the demo itself costs
// beyond its pauses.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "app/program.h"
#include "support/quiet_ports.h"

namespace {

// Times complete demo runs through Program, start-up included. The program folder is filled once,
// before the loop, with settings at demo speed 0, a problem set of one sum and a demo set of 1000.
// Each iteration then builds its own Session, quiet ports and Program, launches it and presses the
// demo button before the start button, so no state carries over from one run to the next.
void write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    f.write(bytes);
}

void BM_DemoOfThousandSumsAtSpeedZero(benchmark::State& state) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    write_file(folder.filePath(QStringLiteral("init.ini")),
               "[instellingen]\r\nquotient_weergave=-1\r\nsomweergave=-1\r\n"
               "vermenigvuldigbalk=-1\r\ndemo_snelheid=0\r\nsommenbestand=sommen.hpm\r\n");
    write_file(folder.filePath(QStringLiteral("sommen.hpm")), "10,2\r\n");
    // A fixed seed gives the same sums on every run, so times can be compared.
    std::mt19937 random(7);
    QByteArray demo;
    for (int i = 0; i < 1000; ++i) {
        const int divisor = std::uniform_int_distribution<int>(1, 999)(random);
        // The bound keeps the quotient at 99999 or less: divisor 3 allows dividends up to 299997,
        // while from 11 on the limit of 999999 applies. The largest product, 999 * 99999, fits an
        // int.
        const int dividend =
            std::uniform_int_distribution<int>(0, std::min(999999, divisor * 99999))(random);
        demo += QByteArray::number(dividend) + ',' + QByteArray::number(divisor) + "\r\n";
    }
    write_file(folder.filePath(QStringLiteral("demosom.hpm")), demo);

    for (auto _ : state) {
        hpm::Session s;
        s.program_folder = dir.path();
        hpm::testing::QuietClock clock;
        hpm::testing::QuietDialogs dialogs(true);
        hpm::testing::QuietPacer pacer(clock);
        hpm::testing::QuietHost host;
        hpm::Program program(s, clock, dialogs, pacer, host);
        program.launch();
        program.press(QStringLiteral("demobut"));
        program.press(QStringLiteral("startbut"));
        benchmark::DoNotOptimize(s.sum_index);
    }
}
BENCHMARK(BM_DemoOfThousandSumsAtSpeedZero)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
