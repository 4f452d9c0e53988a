// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main of a benchmark program that needs a Qt application object of the given kind
// (QCoreApplication for the files and processes; QApplication, on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise, for windows).

#include <benchmark/benchmark.h>

#include <QtGlobal>

namespace hpm::bench {

template <typename Application>
int run_benchmarks(int argc, char** argv, bool windows) {
    if (windows && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    if constexpr (requires { Application::setQuitOnLastWindowClosed(false); })
        Application::setQuitOnLastWindowClosed(false);  // windows come and go between runs
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace hpm::bench
