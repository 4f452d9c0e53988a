// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

namespace hpm {
namespace {

const QString folder = QStringLiteral("/school/share/hapmolen");

TEST(SingleInstanceLock, ASecondCopyOfTheSameFolderIsRefusedWhileTheFirstRuns) {
    QTemporaryDir locks;
    SingleInstanceLock first(folder, locks.path());
    ASSERT_TRUE(first.acquire());
    SingleInstanceLock second(folder, locks.path());
    EXPECT_FALSE(second.acquire());
    // Another program folder is another program.
    SingleInstanceLock elsewhere(QStringLiteral("/school/share/andere"), locks.path());
    EXPECT_TRUE(elsewhere.acquire());
}

TEST(SingleInstanceLock, TheLockIsFreeAgainOnceTheFirstCopyEnds) {
    QTemporaryDir locks;
    {
        SingleInstanceLock first(folder, locks.path());
        ASSERT_TRUE(first.acquire());
    }
    SingleInstanceLock next(folder, locks.path());
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstanceLock, ALockLeftByACrashedCopyIsTakenOver) {
    QTemporaryDir locks;
    SingleInstanceLock probe(folder, locks.path());
    // What a copy that died leaves behind: its process number, which no process has now
    // (above any the system hands out), on this computer.
    QFile left(probe.lock_path());
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("2147483646\nhapmolen\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    left.close();

    SingleInstanceLock next(folder, locks.path());
    EXPECT_TRUE(next.acquire());
    SingleInstanceLock another(folder, locks.path());
    EXPECT_FALSE(another.acquire());
}

TEST(SingleInstanceLock, TheLockIsNotInTheProgramFolder) {
    SingleInstanceLock lock(folder);
    EXPECT_FALSE(lock.lock_path().startsWith(folder));
    EXPECT_EQ(instance_lock_name(folder), instance_lock_name(folder + QStringLiteral("/")));
    EXPECT_NE(instance_lock_name(folder), instance_lock_name(QStringLiteral("/elders")));
}

}  // namespace
}  // namespace hpm
