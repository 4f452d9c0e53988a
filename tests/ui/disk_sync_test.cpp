// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/disk_sync.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/session.h"

namespace hpm {
namespace {

TEST(DiskSync, SyncsAFileThatExistsAndRefusesOneThatDoesNot) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("janVri.log"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("sessie\r\n");
    f.close();
    EXPECT_TRUE(sync_file_to_disk(path));
    EXPECT_FALSE(sync_file_to_disk(dir.filePath(QStringLiteral("geen.log"))));
}

// What main hands the session is this sync, so the log and the trail reach the disk.
TEST(DiskSync, TheProgramsSessionSyncsWithIt) {
    Session s;
    ASSERT_EQ(s.sync_to_disk, nullptr);
    use_disk_sync(s);
    EXPECT_EQ(s.sync_to_disk, &sync_file_to_disk);
}

}  // namespace
}  // namespace hpm
