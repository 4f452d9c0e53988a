// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/paths.h"

#include <gtest/gtest.h>
#include <QDir>

namespace hpm {
namespace {

TEST(JoinPath, OneSeparatorBetweenFolderAndFile) {
    const QString sep = QDir::separator();
    EXPECT_EQ(join_path(QStringLiteral("/school/hpm"), QStringLiteral("init.ini")),
              QStringLiteral("/school/hpm") + sep + QStringLiteral("init.ini"));
    // A folder at the root of a drive already ends in the separator.
    EXPECT_EQ(join_path(QStringLiteral("C:") + sep, QStringLiteral("init.ini")),
              QStringLiteral("C:") + sep + QStringLiteral("init.ini"));
    EXPECT_EQ(join_path(QStringLiteral("/"), QStringLiteral("init.ini")),
              QStringLiteral("/init.ini"));
    EXPECT_EQ(join_path(QStringLiteral("/school/"), QStringLiteral("a.ini")),
              QStringLiteral("/school/a.ini"));
    // Blanks around the folder do not hide its closing separator.
    EXPECT_EQ(join_path(QStringLiteral("/school/  "), QStringLiteral("a.ini")),
              QStringLiteral("/school/a.ini"));
    EXPECT_EQ(join_path(QString(), QStringLiteral("a.ini")), QStringLiteral("a.ini"));
}

TEST(ProgramVersion, MajorDotMinor) {
    EXPECT_EQ(program_version(), QStringLiteral("8.0"));
}

}  // namespace
}  // namespace hpm
