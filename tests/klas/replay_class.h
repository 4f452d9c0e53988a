// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The class folder for replaying, made by the real trainer: the scenarios of replay/ run one
// after the other in one folder through the scenario runner, which is built beside the tests.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace hpm::testing {

// The pupil the scenarios work as.
inline const QString replay_pupil_key = QStringLiteral("testLee");

// Runs the scenarios of tests/klas/SCENARIOS one after the other in the folder, with the runner
// given or the one beside the tests. Empty when the folder was made; otherwise what went wrong.
inline QString make_class_folder(const QString& folder, const QString& scenario_folder,
                                 QString runner = {}) {
    if (runner.isEmpty())
        runner = QStandardPaths::findExecutable(QStringLiteral("hapmolen-scenario"),
                                                {QCoreApplication::applicationDirPath()});
    if (runner.isEmpty())
        return QStringLiteral("no hapmolen-scenario beside the tests");
    QDir scenarios = QFileInfo(QString::fromUtf8(__FILE__)).dir();
    if (!scenarios.cd(scenario_folder))
        return QStringLiteral("no scenarios");
    const QStringList files =
        scenarios.entryList({QStringLiteral("*.scn")}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        QProcess p;
        p.start(runner, {QStringLiteral("--folder"), folder, scenarios.filePath(f)});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            return f + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError());
    }
    return files.isEmpty() ? QStringLiteral("no scenarios") : QString();
}

inline QString make_replay_class(const QString& folder) {
    return make_class_folder(folder, QStringLiteral("replay"));
}

}  // namespace hpm::testing
