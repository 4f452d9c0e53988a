// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include "core/text_file.h"
#include "ui/disk_sync.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace hpm {
namespace {

#ifndef Q_OS_WIN

mode_t mode_of(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// In a folder with the setgid bit, the files the program writes (a pupil's settings replaced
// whole, a log appended to) and the folders it makes are the group's, even under the usual
// umask 022; a folder without the bit leaves the umask alone.
TEST(ShareNewFilesWithGroup, OnlyInAGroupsFolder) {
    const mode_t saved = ::umask(022);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    EXPECT_FALSE(share_new_files_with_group(dir.path()));
    EXPECT_FALSE(share_new_files_with_group(dir.filePath(QStringLiteral("geen map"))));
    EXPECT_EQ(::umask(022), 022);

    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 02770), 0);
    EXPECT_TRUE(share_new_files_with_group(dir.path()));
    const QString settings = dir.filePath(QStringLiteral("janVri.ini"));
    const QString log = dir.filePath(QStringLiteral("janVri.log"));
    ASSERT_TRUE(replace_text_file(settings, QStringLiteral("[instellingen]\r\n")));
    ASSERT_TRUE(append_text_file(log, QStringLiteral("sessie\r\n")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("oud")));
    EXPECT_EQ(mode_of(settings), 0660u);
    EXPECT_EQ(mode_of(log), 0660u);
    EXPECT_EQ(mode_of(dir.filePath(QStringLiteral("oud"))) & 0777, 0770u);
    ::umask(saved);
}

#endif

}  // namespace
}  // namespace hpm
