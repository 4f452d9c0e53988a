// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// hapmolen-scenario FILE.scn: runs a scenario on the whole program without a screen and
// prints its transcript. Exit status 0 when the scenario ran to its end (or to the program's),
// 2 when the scenario itself is at fault.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "runner.h"
#include "script.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    QString folder;
    if (args.size() == 4 && args[1] == QLatin1String("--folder")) {
        folder = args[2];
        args.remove(1, 2);
    }
    if (args.size() != 2) {
        hpm::scenario::report(QStringLiteral("usage: hapmolen-scenario [--folder DIR] FILE.scn"));
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        hpm::scenario::report(
            QStringLiteral("cannot read %1: %2").arg(args[1], file.errorString()));
        return 2;
    }
    try {
        const auto script = hpm::scenario::parse_script(QString::fromUtf8(file.readAll()));
        hpm::scenario::Runner runner(stdout, folder);
        runner.run(script);
        for (const QString& note : runner.leftovers())
            hpm::scenario::report(QStringLiteral("note: ") + note);
    } catch (const hpm::scenario::ScenarioError& e) {
        std::fflush(stdout);
        hpm::scenario::report(e.line() > 0
                                  ? QStringLiteral("line %1: %2").arg(e.line()).arg(e.message())
                                  : e.message());
        return 2;
    }
    return 0;
}
