// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_window.h"
#include "app/help_window.h"
#include "app/results_window.h"
#include "app/settings_window.h"
#include "app/viewer_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace hpm {
namespace {

// The viewers' reader: every line followed by CR LF, whatever line ends the file had, and a
// file from an older computer (not UTF-8) read as Windows-1252.
TEST(ReadViewerText, EveryLineEndsInCrLfAndOldFilesAreWindows1252) {
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"", QString()},
        {"a", QStringLiteral("a\r\n")},
        {"a\r\nb\r\n", QStringLiteral("a\r\nb\r\n")},
        {"a\nb", QStringLiteral("a\r\nb\r\n")},
        {"a\rb\r\n\r\n", QStringLiteral("a\r\nb\r\n\r\n")},
        {"\r\n", QStringLiteral("\r\n")},
        {"d\xc3\xa1\xc3\xa1rna\r\n", QString::fromUtf8("d\xc3\xa1\xc3\xa1rna\r\n")},
        {"\x93\xe9\xe9n\x94 \x80\r\n",
         QString::fromUtf8("\xe2\x80\x9c\xc3\xa9\xc3\xa9n\xe2\x80\x9d "
                           "\xe2\x82\xac\r\n")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("help1.hpm"));
    for (const auto& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        const ViewerText read = read_viewer_text(path);
        EXPECT_TRUE(read.ok) << c.bytes.toStdString();
        EXPECT_EQ(read.text, c.text) << c.bytes.toStdString();
    }
    EXPECT_FALSE(read_viewer_text(dir.filePath(QStringLiteral("help2.hpm"))).ok);
}

}  // namespace
}  // namespace hpm
