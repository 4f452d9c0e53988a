// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A trainer killed at any moment of a pupil's sign-in, as a computer switched off or a program
// ended by force: the pupil may sign in again on that computer, at once or once what the
// killed one left is as old as nobody takes to write a lock (30 s, made so by turning the
// files' times back, never by waiting), and the probes it left go.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>

#include "pupil/pupil_lock.h"
#include "pupil/share_probe.h"
#include "support/killed_child.h"

namespace hpm {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

void put_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every file the locking left, as if written 31 s ago.
void age_what_was_left(const QString& folder) {
    for (const QFileInfo& f : QDir(folder).entryInfoList({u"janVri.lock*"_s}, QDir::Files)) {
        QFile file(f.filePath());
        if (file.open(QIODevice::ReadWrite))
            (void)file.setFileTime(QDateTime::currentDateTime().addSecs(-31),
                                   QFileDevice::FileModificationTime);
    }
}

TEST(KilledSignIn, ThePupilSignsInAgainOnTheComputerThatCrashed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    put_file(dir.filePath(u"init.ini"_s), "[instellingen]\r\nsommenbestand=sommen.hpm\r\n");
    put_file(dir.filePath(u"sommen.hpm"_s), "100,7\r\n250,5\r\n");
    put_file(dir.filePath(u"janVri.ini"_s),
             "[instellingen]\r\nhele_naam=jan de vries\r\n[sommen]\r\nvolgende_som=1\r\n");
    // This computer as the killed trainers were: one with a unique id, as computers have.
    LockOwner here = LockOwner::this_process(u"killed_sign_in_test"_s);
    if (here.machine_id.isEmpty())
        here.machine_id = "killed-sign-in";
    const auto only_we_live = [](qint64 pid) { return pid == QCoreApplication::applicationPid(); };

    int kills = 0, at_once = 0, after_30_s = 0;
    QElapsedTimer budget;
    budget.start();
    while (kills < 300 && budget.elapsed() < 4000) {
        QProcess trainer;
        testing::kill_at_will(trainer);
        trainer.start(QStringLiteral(HPM_TRAINER_SESSION),
                      {dir.path(), u"Jan"_s, u"de Vries"_s, u"--repeat"_s,
                       QString::fromUtf8(here.machine_id)});
        ASSERT_TRUE(trainer.waitForReadyRead(10000)) << "the trainer never signed in";
        QThread::usleep(QRandomGenerator::global()->bounded(3000));
        trainer.kill();
        ASSERT_TRUE(trainer.waitForFinished(10000));
        ++kills;

        PupilLock again(dir.path(), u"janVri"_s, here, only_we_live, 5min);
        LockTake take = again.take();
        if (take.outcome == LockOutcome::taken) {
            ++at_once;
        } else {
            age_what_was_left(dir.path());
            take = again.take();
            ++after_30_s;
        }
        ASSERT_EQ(take.outcome, LockOutcome::taken)
            << "after kill " << kills << ": "
            << QDir(dir.path()).entryList(QDir::Files).join(u' ').toStdString();
        again.release();
    }
    std::printf("%d kills: signed in again at once %d times, after 30 s %d times\n", kills, at_once,
                after_30_s);
    EXPECT_GE(kills, 10);

    // The next sign-in's probe removes the probes left, once they are old.
    for (const QFileInfo& f : QDir(dir.path()).entryInfoList({u"*.peil*"_s}, QDir::Files)) {
        QFile file(f.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-31),
                                     QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(folder_keeps_a_session(dir.path(), u"janVri"_s, nullptr));
    EXPECT_EQ(QDir(dir.path()).entryList({u"*.peil*"_s, u"*.lock"_s}, QDir::Files), QStringList());
}

}  // namespace
}  // namespace hpm
