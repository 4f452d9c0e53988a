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

#include "support/fake_ports.h"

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
        // A byte-order mark decides, and is not shown; in UTF-16 the line breaks are two bytes.
        {"\xef\xbb\xbf\xc3\xa9\r\n", QString::fromUtf8("\xc3\xa9\r\n")},
        {QByteArray("\xff\xfe\xe9\x00\r\x00\n\x00\x0a\x01\r\x00", 12),
         QString::fromUtf8("\xc3\xa9\r\n\xc4\x8a\r\n")},
        {QByteArray("\xfe\xff\x00"
                    "a\x00\n\x00"
                    "b",
                    8),
         QStringLiteral("a\r\nb\r\n")},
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

// A log past the viewer's cap shows its whole lines up to the cap and no part of the line the cap
// cuts through; the window opens without a message, as with any other log.
TEST(ResultsWindow, ALogPastTheCapShowsItsWholeLinesUpToTheCap) {
    QTemporaryDir dir;
    Session s;
    s.hele_naam = QStringLiteral("jan de vries");
    s.pupil_log_path = dir.filePath(QStringLiteral("janVri.log"));
    // Lines of 1000 bytes with their CR LF; the cap falls in the middle of one.
    const qint64 cap = qint64{64} * 1024 * 1024;
    const qint64 whole_lines = cap / 1000;
    ASSERT_NE(cap % 1000, 0);
    {
        QFile f(s.pupil_log_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray line = QByteArray(998, 'x') + "\r\n";
        const QByteArray chunk = line.repeated(1024);
        for (qint64 n = 0; n < whole_lines + 2; n += 1024) f.write(chunk);
    }
    testing::FakeClock clock;
    testing::FakeDialogs dialogs;
    testing::FakePacer pacer(clock);
    testing::FakeShell shell(s);
    Ports io{clock, dialogs, pacer, shell};
    ResultsWindow w;
    ResultsWindowLogic logic(s, w, io);
    logic.opening();
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_TRUE(w.Text1.lines);
    ASSERT_EQ(w.Text1.lines->count(), whole_lines);
    EXPECT_EQ(w.Text1.lines->line(0), QString(998, u'x'));
    EXPECT_EQ(w.Text1.lines->line(whole_lines - 1), QString(998, u'x'));
    EXPECT_TRUE(w.Text1.text.isEmpty());
}

}  // namespace
}  // namespace hpm
