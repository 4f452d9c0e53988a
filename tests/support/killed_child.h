// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A child process that a test kills at a random moment.

#include <QProcess>
#include <QProcessEnvironment>

namespace hpm::testing {

// Makes process run without a leak check at its end. Under the sanitizers a kill that lands
// while that check stops the child's threads leaves a note that the threads could not be read:
// no finding, but the sanitizer run counts every note. A killed child's memory says nothing
// anyway; the same code's leaks are checked where it ends as it should.
inline void kill_at_will(QProcess& process) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               options + (options.isEmpty() ? QString() : QStringLiteral(":")) +
                   QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(env);
}

}  // namespace hpm::testing
