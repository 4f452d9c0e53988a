// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the results window on a session log that has grown over years of sessions: from the
// menu choice to the text in the widget (read, decoded, set into the text box and shown), on
// Qt's offscreen platform. Goals: a 50 MB log in under 200 ms and under 120 MiB peak for the
// whole process (counter peak_MiB, with grown_MiB what the opening added); a 500 MB log, cut by
// the viewer's cap, must open too. The medians are reported.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <map>
#include <memory>

#include "app/program.h"
#include "core/session.h"
#include "qt_benchmark_main.h"
#include "support/quiet_ports.h"
#include "ui/qt_host.h"

namespace {

// One session's block, as the program writes it (CR LF, a worked sum, the scores).
const char session_block[] =
    "nieuwe sessie van: test leerling\r\n"
    "sessie gestart op: 22-12-2026 09:00:00\r\n"
    "constraints (1,2 of 3=aan 0=uit): 0\r\n"
    "aanvang beperkingen na deze som: 9\r\n"
    "quotient weergave (-1=aan 0=uit): -1\r\n"
    "klassiek algoritme (-1=aan 0=uit): -1\r\n"
    "verm.balk   (-1=aan 0=uit): -1\r\n"
    "versch.but. (-1=aan 0=uit): 0\r\n"
    "tot. tijd tot nu: 0    sec.\r\n"
    "Level: 5++\r\n"
    "\r\n"
    "\r\n"
    "      402 :    7 =    57\r\n"
    "\r\n"
    "      35.             5.        0002s 0000s 0000s 0000s 0000s 0000s 0000s 0000s \r\n"
    "   ------- -                       1x    1x    1x    1x    1x    1x    1x    1x \r\n"
    "       52\r\n"
    "                                  0000s 0003s 0003s 0000s 0000s 0000s 0000s 0000s \r\n"
    "                                     1x    kc   10x   10x   10x   10x   10x   10x \r\n"
    "                                  0002s 0002s 0000s 0003s 0000s 0000s 0000s 0000s \r\n"
    "                                    tgr  100x   tgr   10x   10x   10x   10x   10x \r\n"
    "                                  0003s \r\n"
    "                                   eraf \r\n"
    "\r\n"
    "       49              7        0002s 0000s 0000s 0000s 0000s 0000s 0000s 0004s \r\n"
    "   ------- -       ----- +        1x    1x    1x    1x    1x    1x    1x  eraf \r\n"
    "        3             57\r\n"
    "\r\n"
    "                                  0002s \r\n"
    "                                  somaf \r\n"
    "\r\n"
    "duur som 1: 30   sec. \r\n"
    "score som : 2/3=67 %\r\n"
    "\r\n"
    "sessie gestopt op: 22-12-2026 09:00:00\r\n"
    "duur sessie      : 30   sec.\r\n"
    "tot. tijd  : 30   sec.\r\n"
    "accscore : 100 %\r\n"
    "tijdscore :  75 %\r\n"
    "eff1score :  67 %\r\n"
    "eff2score :  50 %\r\n"
    "------------------------------------------------------------------------------\r\n"
    "\r\n";

// The process's resident memory in KiB: now (VmRSS) or its peak (VmHWM). The peak is set back
// to now by reset_peak, so each opening reports its own. 0 where the system does not say.
qint64 resident_kib(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

void reset_peak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A log of `size` bytes made of whole session blocks, written a block at a time.
void write_log(const QString& path, qint64 size) {
    const QByteArray block(session_block);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    for (qint64 written = 0; written < size; written += block.size()) f.write(block);
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A returning pupil signed in on the start window, shown through the real Qt host.
struct World {
    explicit World(const QTemporaryDir& dir) : pacer(clock) {
        // The folder must be set before the launch, as the pupil's files are in it.
        session.program_folder = dir.path();
        program = std::make_unique<hpm::Program>(session, clock, dialogs, pacer, host);
        host.attach(*program);
        program->launch();
        // Signs in as a pupil would: first name, confirm, surname, confirm, then the button for an
        // existing pupil. The names match the hele_naam in the janVri.ini that the benchmark
        // wrote, so the steps and their order must stay in line with that file.
        program->type(QStringLiteral("vnaamtxt"), QStringLiteral("Jan"));
        program->press(QStringLiteral("vnaamklaarbut"));
        program->type(QStringLiteral("anaamtxt"), QStringLiteral("de Vries"));
        program->press(QStringLiteral("anaamklaarbut"));
        program->press(QStringLiteral("bestaandbut"));
        host.refresh();
    }
    hpm::Session session;
    hpm::testing::QuietClock clock;
    hpm::testing::QuietDialogs dialogs;
    // Takes the clock in the constructor's initialiser list, so it must stay declared after it.
    hpm::testing::QuietPacer pacer;
    hpm::QtHost host;
    // Declared last, so it is destroyed first, while the session, ports and host it was built with
    // still exist. It is a pointer because the program is made in the constructor body, after the
    // session has its folder.
    std::unique_ptr<hpm::Program> program;
};

// A program folder with a returning pupil whose log is `mib` MiB, made once for all repetitions.
const QTemporaryDir& folder_with_log(qint64 mib) {
    static std::map<qint64, std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<QTemporaryDir>& dir = folders[mib];
    if (dir)
        return *dir;
    dir = std::make_unique<QTemporaryDir>();
    write_file(dir->filePath(QStringLiteral("init.ini")),
               "[instellingen]\r\nsommenbestand=sommen.hpm\r\ndefaultoverwrite=1\r\n");
    write_file(dir->filePath(QStringLiteral("sommen.hpm")), "1000,7\r\n");
    write_file(dir->filePath(QStringLiteral("janVri.ini")),
               "[instellingen]\r\nhele_naam=jan de vries\r\n[sommen]\r\nvolgende_som=1\r\n");
    write_log(dir->filePath(QStringLiteral("janVri.log")), mib * 1024 * 1024);
    return *dir;
}

void BM_open_results_window(benchmark::State& state) {
    const QTemporaryDir& dir = folder_with_log(state.range(0));
    const qint64 log_size = QFileInfo(dir.filePath(QStringLiteral("janVri.log"))).size();
    double peak_mib = 0;
    double grown_mib = 0;

    for (auto _ : state) {
        // A fresh window each time: a window opened before would already hold the text.
        World world(dir);
        QWidget* start = world.host.window_widget(QStringLiteral("aanmeldfrm"));
        Q_EMIT start->findChild<QMenu*>(QStringLiteral("opties"))->aboutToShow();
        QAction* result = start->findChild<QAction*>(QStringLiteral("result"));
        QApplication::processEvents();

        reset_peak();
        const qint64 before = resident_kib("VmRSS");
        QElapsedTimer timer;
        timer.start();
        result->trigger();
        QApplication::processEvents();
        const qint64 ns = timer.nsecsElapsed();
        state.SetIterationTime(static_cast<double>(ns) / 1e9);
        const qint64 peak = resident_kib("VmHWM");
        peak_mib = static_cast<double>(peak) / 1024;
        grown_mib = static_cast<double>(peak - before) / 1024;

        auto* text =
            world.host.window_widget(QStringLiteral("resfrm"))->findChild<QPlainTextEdit*>();
        if (text == nullptr || text->document()->isEmpty()) {
            state.SkipWithError("the log did not reach the window");
            return;
        }
    }
    state.counters["peak_MiB"] = peak_mib;
    state.counters["grown_MiB"] = grown_mib;
    state.SetBytesProcessed(state.iterations() * qMin(log_size, qint64{64} * 1024 * 1024));
}
BENCHMARK(BM_open_results_window)
    ->Arg(1)
    ->Arg(50)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return hpm::bench::run_benchmarks<QApplication>(argc, argv, true);
}
