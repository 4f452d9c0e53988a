// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The core's file work at the sizes it meets: the largest problem set it takes, and a pupil
// file of three sections read and written key by key as sign-in and the end of a session do.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/ini_file.h"
#include "core/quiet_ports.h"
#include "core/sum_table.h"

namespace {

// Aborts the whole run when the open fails or fewer bytes than given are written, so no benchmark
// measures a missing or cut-off input.
void write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::abort();
    }
}

// The file is written once, before the timed loop; each pass then loads it again into the same
// session.
void BM_load_sum_table_32767(benchmark::State& state) {
    QTemporaryDir dir;
    hpm::Session s;
    s.problem_set_path = dir.filePath(QStringLiteral("sommen.hpm"));
    QByteArray text;
    for (int i = 1; i <= hpm::max_sum_lines; ++i) {
        // Gives varied sums without a random source, so every run loads the same file: i = 1 gives
        // "7919,2" and i = 127 gives 1005713 % 999999, so "5714,128". The + 1 keeps the divisor in
        // 1 to 9999, never zero.
        text += QByteArray::number((i * 7919) % 999999) + ',' + QByteArray::number(i % 9999 + 1) +
                "\r\n";
    }
    write_file(s.problem_set_path, text);
    hpm::QuietDialogs dialogs;
    for (auto _ : state) {
        // Put back before every load, so that each pass starts from the same value whatever the
        // last one left there.
        s.maxsomeff = 0;
        hpm::load_sum_table(s, dialogs);
        benchmark::DoNotOptimize(s.sum_count);
    }
    // Checked after the loop, outside the timing: a load that stopped early would otherwise pass
    // for a fast one.
    if (s.sum_count != hpm::max_sum_lines) {
        state.SkipWithError("not every sum was loaded");
    }
}
BENCHMARK(BM_load_sum_table_32767)->Unit(benchmark::kMillisecond);

// Ten megabytes of something else saved as the problem set: the first lines decide, so this
// costs no more than a small file.
void BM_load_sum_table_10MB_other_text(benchmark::State& state) {
    QTemporaryDir dir;
    hpm::Session s;
    s.problem_set_path = dir.filePath(QStringLiteral("sommen.hpm"));
    // One repeat is 44 bytes, so 240000 of them make 10,560,000 bytes.
    write_file(s.problem_set_path,
               QByteArray("Beste ouders,\r\nDe schoolreis is op 5 juni.\r\n").repeated(240000));
    hpm::QuietDialogs dialogs;
    // Starts at the outcome that fails the check below, so only a real load can make the benchmark
    // pass.
    hpm::SumSetLoad loaded = hpm::SumSetLoad::loaded;
    for (auto _ : state) {
        loaded = hpm::load_sum_table(s, dialogs);
        benchmark::DoNotOptimize(loaded);
    }
    if (loaded != hpm::SumSetLoad::not_a_problem_set) {
        state.SkipWithError("read as a problem set");
    }
}
BENCHMARK(BM_load_sum_table_10MB_other_text)->Unit(benchmark::kMillisecond);

const QByteArray pupil_file =
    "[leerling]\r\nhele_naam=Jan de Vries\r\nvolgende_som=17\r\nmaxsomeff=40\r\n"
    "somcnteff=12\r\nlaatste_sessie=22-12-2026 09:00:00\r\naantal_sessies=6\r\n\r\n"
    "[instellingen]\r\nconstraints=0\r\nquotient_weergave=-1\r\nsomweergave=-1\r\n"
    "klassiek_algoritme=0\r\ntijdslimiet=1200\r\naanvang_beperkingen=9\r\nlijst_links=-1\r\n"
    "div_buttons=0\r\nvermenigvuldigbalk=-1\r\ndemo_snelheid=1\r\nsommenbestand=sommen.hpm\r\n"
    "defaultoverwrite=1\r\n\r\n"
    "[scores]\r\ntot.tijd=3605\r\ntijdscore=71.5\r\naccscore=88.25\r\neff1score=64\r\n"
    "eff2score=59.75\r\n";

// A fresh pupil file for each benchmark call, removed with its folder at the end. The order of the
// members matters: path is built from dir, so dir must be declared first.
struct PupilFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("janVri.ini"));
    PupilFile() { write_file(path, pupil_file); }
};

// The key asked for is on the file's last line, behind all other sections and keys.
void BM_read_ini_int(benchmark::State& state) {
    PupilFile f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            hpm::read_ini_int(QStringLiteral("scores"), QStringLiteral("eff2score"), f.path));
    }
}
BENCHMARK(BM_read_ini_int)->Unit(benchmark::kMicrosecond);

void BM_read_ini_string(benchmark::State& state) {
    PupilFile f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hpm::read_ini_string(QStringLiteral("instellingen"),
                                                      QStringLiteral("sommenbestand"), f.path));
    }
}
BENCHMARK(BM_read_ini_string)->Unit(benchmark::kMicrosecond);

void BM_write_ini_string(benchmark::State& state) {
    PupilFile f;
    int n = 0;
    for (auto _ : state) {
        // The value changes on every pass, so no write repeats the one before: 1, 2, up to 39,
        // then 0 on the 40th. At one or two digits it keeps the file's size nearly constant.
        const bool ok =
            hpm::write_ini_string(QStringLiteral("leerling"), QStringLiteral("volgende_som"),
                                  QString::number(++n % 40), f.path);
        if (!ok) {
            state.SkipWithError("write failed");
            // SkipWithError does not leave the loop by itself, so the break is needed.
            break;
        }
    }
}
BENCHMARK(BM_write_ini_string)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
