// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A second process for the pupil lock's tests:
//
//   pupil_lock_holder FOLDER KEY hold   takes the lock, says so, and holds it until killed
//   pupil_lock_holder FOLDER KEY take   takes the lock, says so, and releases it
//
// It prints "taken", "refused HOST" or "failed" on one line.

#include <QCoreApplication>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <thread>

#include "pupil/pupil_lock.h"
#include "ui/process_alive.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4 || (args[3] != u"hold" && args[3] != u"take")) {
        std::fprintf(stderr, "usage: pupil_lock_holder FOLDER KEY hold|take\n");
        return 2;
    }
    hpm::PupilLock lock(args[1], args[2],
                        hpm::LockOwner::this_process(QStringLiteral("pupil_lock_holder")),
                        &hpm::process_is_alive);
    const hpm::LockTake take = lock.take();
    switch (take.outcome) {
        case hpm::LockOutcome::taken:
            std::printf("taken\n");
            break;
        case hpm::LockOutcome::refused:
            std::printf("refused %s\n", take.holder_host.toUtf8().constData());
            break;
        case hpm::LockOutcome::failed:
            std::printf("failed\n");
            break;
    }
    std::fflush(stdout);
    if (take.outcome == hpm::LockOutcome::taken && args[3] == u"hold") {
        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    }
    return 0;
}
