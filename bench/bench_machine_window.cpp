// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A click on the machine window's real buttons, on Qt's offscreen platform: from the click
// through the dispatcher and the copy of the screen model into the widgets to the repainted
// window. A pupil must see every press within one frame (16 ms).

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/program.h"
#include "core/startup.h"
#include "qt_benchmark_main.h"
#include "support/quiet_ports.h"
#include "ui/qt_host.h"

namespace {

void write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void BM_click_to_repainted_machine_window(benchmark::State& state) {
    QTemporaryDir dir;
    write_file(QDir(dir.path()).filePath(QStringLiteral("sommen.hpm")), "98765,7\r\n");
    hpm::Session s;
    s.program_folder = dir.path();
    hpm::set_problem_set_path(s);
    s.hele_naam = QStringLiteral("jan de vries");
    hpm::testing::QuietClock clock(0.25);
    hpm::testing::QuietDialogs dialogs;
    hpm::testing::QuietPacer pacer(clock);
    hpm::QtHost host;
    hpm::Program program(s, clock, dialogs, pacer, host);
    host.attach(program);
    program.start_machine_directly();
    QApplication::processEvents();

    QWidget* window = host.window_widget(QStringLiteral("hpm1"));
    auto* factor =
        window == nullptr ? nullptr : window->findChild<QAbstractButton*>(QStringLiteral("fac_1"));
    auto* herstel = window == nullptr
                        ? nullptr
                        : window->findChild<QAbstractButton*>(QStringLiteral("herstel"));
    if (factor == nullptr || herstel == nullptr) {
        state.SkipWithError("the machine window did not open");
        return;
    }
    // A press of "1 x" and one of "Herstel" in turn, so the board stays the same size however
    // many clicks are measured.
    bool build = true;
    for (auto _ : state) {
        (build ? factor : herstel)->click();
        QApplication::processEvents();
        window->repaint();
        build = !build;
    }
}
BENCHMARK(BM_click_to_repainted_machine_window)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return hpm::bench::run_benchmarks<QApplication>(argc, argv, true);
}
