// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A program run to its end as a process, its wall time and, under GNU time when
// /usr/bin/time is there, its peak memory: for the benchmarks that compare the supervisor's
// program with a plain tool on the same files.

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace hpm::bench {

struct Run {
    double seconds = -1;  // negative when the program failed
    double peak_mib = 0;  // 0 when not measured
};

// report is a scratch file for GNU time's answer.
inline Run run_measured(const QString& program, const QStringList& arguments, const QString& report,
                        int timeout_ms = 600000) {
    const QString gnu_time = QStringLiteral("/usr/bin/time");
    const bool timed = QFileInfo(gnu_time).isExecutable();
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    if (timed)
        process.start(gnu_time, QStringList{QStringLiteral("-f"), QStringLiteral("%M"),
                                            QStringLiteral("-o"), report, program} +
                                    arguments);
    else
        process.start(program, arguments);
    Run r;
    if (!process.waitForFinished(timeout_ms) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return r;
    r.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    QFile kib(report);
    if (timed && kib.open(QIODevice::ReadOnly))
        r.peak_mib = kib.readAll().trimmed().toDouble() / 1024;
    return r;
}

}  // namespace hpm::bench
