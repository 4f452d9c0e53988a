// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a session for a pupil whose log has grown large over the years: appending the
// session must cost the same as for a new pupil, never a read or copy of the old log.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/ports.h"
#include "core/session.h"
#include "pupil/pupil_files.h"
#include "support/pupil_folder.h"
#include "support/quiet_ports.h"
#include "ui/disk_sync.h"

namespace {

void BM_write_pupil_files_large_log(benchmark::State& state) {
    QTemporaryDir dir;
    hpm::Session s;
    hpm::testing::place_pupil(s, dir.path(), QStringLiteral("janVri"),
                              QStringLiteral("jan de vries"));
    // The second argument: 1 syncs the log and trail to the disk, as the program does.
    if (state.range(1) == 1)
        s.sync_to_disk = &hpm::sync_file_to_disk;
    if (!hpm::create_new_pupil_file(s)) {
        state.SkipWithError("could not create the pupil file");
        return;
    }
    {
        QFile log(s.pupil_log_path);
        if (!log.open(QIODevice::WriteOnly)) {
            state.SkipWithError("could not create the log");
            return;
        }
        const QByteArray line(78, '-');
        const QByteArray chunk = QByteArray(line + "\r\n").repeated(1 << 14);
        const qint64 size = state.range(0) * 1024 * 1024;
        while (log.size() < size) log.write(chunk);
    }
    // A session of a few sums: a log text and a trail of ordinary size.
    for (int i = 0; i < 5; ++i) {
        s.log_text += QStringLiteral("\r\n     1000 :    7 =   142\r\n") +
                      QString(400, QLatin1Char('x')) + QStringLiteral("\r\n\r\n");
        s.dat_text += QString(75, QLatin1Char('h')) +
                      QString(QStringLiteral("\r\n") + QString(65, QLatin1Char('0'))).repeated(15);
    }
    s.machine.total_work_time = 1210;
    s.machine.session_duration = 60;

    hpm::testing::QuietClock clock;
    hpm::testing::QuietDialogs dialogs;
    hpm::testing::QuietPacer pacer{clock};
    hpm::testing::QuietShell shell;
    hpm::Ports io{clock, dialogs, pacer, shell};
    for (auto _ : state) {
        hpm::write_pupil_files(s, io);
    }
    if (dialogs.messages > 0)
        state.SkipWithError("a write failed");
}

}  // namespace

// Megabytes of old log, and whether the log and trail are synced to the disk: a new pupil's
// empty log beside the large one shows what the old sessions cost, which should be nothing.
BENCHMARK(BM_write_pupil_files_large_log)
    ->ArgNames({"log_mb", "sync"})
    ->Args({0, 0})
    ->Args({50, 0})
    ->Args({0, 1})
    ->Args({50, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
