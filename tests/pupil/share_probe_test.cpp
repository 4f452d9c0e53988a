// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/share_probe.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/write_faults.h"

namespace hpm {
namespace {

using namespace Qt::StringLiterals;

QStringList files_in(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void put_file(const QString& path, int age_seconds) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.write("x") == 1 && f.flush());
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-age_seconds),
                              QFileDevice::FileModificationTime));
}

// Each step of a session's end, failing in turn, fails the probe; none leaves a file behind.
TEST(ShareProbe, EveryStepOfASessionEndIsTriedAndNothingIsLeft) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int steps = 0;
    {
        testing::WriteFaults counting(0, WriteFault::none);
        EXPECT_TRUE(folder_keeps_a_session(dir.path(), u"janVri"_s, nullptr));
        steps = counting.writes;
    }
    EXPECT_EQ(steps, 2);  // the rename and the append
    EXPECT_TRUE(files_in(dir).isEmpty()) << files_in(dir).join(u' ').toStdString();
    for (int nth = 1; nth <= steps; ++nth) {
        for (const WriteFault fault : {WriteFault::disk_full, WriteFault::short_write}) {
            testing::WriteFaults faults(nth, fault, testing::every_try);
            EXPECT_FALSE(folder_keeps_a_session(dir.path(), u"janVri"_s, nullptr)) << nth;
            EXPECT_TRUE(files_in(dir).isEmpty()) << files_in(dir).join(u' ').toStdString();
        }
    }
    // A sync that fails is a share that cannot keep a session either.
    EXPECT_FALSE(
        folder_keeps_a_session(dir.path(), u"janVri"_s, [](const QString&) { return false; }));
    EXPECT_TRUE(files_in(dir).isEmpty());
    EXPECT_FALSE(folder_keeps_a_session(dir.filePath(u"weg"_s), u"janVri"_s, nullptr));
}

// Probes of programs killed halfway are removed once they are older than any probe lives;
// a young one may be another computer's, at work right now.
TEST(ShareProbe, ProbesThatKilledProgramsLeftAreRemoved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        int age_seconds;
        bool removed;
    } files[] = {
        {"janVri.lock.0123456789abcdef.peil", 40, true},
        {"pietJan.lock.0123456789abcdef.peil", 40, true},
        {"janVri.lock.0123456789abcdef.peil.aB3xYz", 40, true},  // a save of one
        {"janVri.lock.fedcba9876543210.peil", 5, false},
        {"janVri.lock.neem", 40, false},
        {"janVri.peil", 40, false},
        {"janVri.ini", 40, false},
        {"janVri.lock.0123456789abcdef.peil.ini", 40, false},  // ends as a pupil's file does
    };
    for (const auto& f : files) put_file(dir.filePath(QString::fromLatin1(f.name)), f.age_seconds);
    ASSERT_TRUE(folder_keeps_a_session(dir.path(), u"janVri"_s, nullptr));
    for (const auto& f : files)
        EXPECT_EQ(QFile::exists(dir.filePath(QString::fromLatin1(f.name))), !f.removed) << f.name;
}

}  // namespace
}  // namespace hpm
