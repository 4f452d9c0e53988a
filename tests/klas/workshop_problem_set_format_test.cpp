// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/problem_set_format.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace hpm::klas {
namespace {

// Only for ASCII text: each character becomes one byte followed by a zero byte, so "1," gives 31
// 00 2C 00. With `mark` on, the bytes FF FE come first.
QByteArray utf16le(const char* text, bool mark = true) {
    QByteArray out = mark ? QByteArray("\xFF\xFE") : QByteArray();
    for (const char* p = text; *p; ++p) {
        out += *p;
        out += '\0';
    }
    return out;
}

TEST(ProblemSetFormat, SavingKeepsTheEncodingAndTheLineEnds) {
    const QStringList edited = {QStringLiteral("84,4"), QStringLiteral("97,3")};
    // The old file decides the form of the new one. Two LF ends against one CR LF make the save
    // use LF, and a last line without an end stays that way. With no line end to go by, as in
    // "1,1", the lines are parted by CR LF.
    const struct Case {
        const char* what;
        QByteArray before;  // empty: no file yet
        QByteArray after;
    } cases[] = {
        {"a new file", {}, "84,4\r\n97,3\r\n"},
        {"CR LF", "1,1\r\n2,2\r\n", "84,4\r\n97,3\r\n"},
        {"most lines LF", "1,1\n2,2\n3,3\r\n", "84,4\n97,3\n"},
        {"no line end at all", "1,1", "84,4\r\n97,3"},
        {"no line end after the last", "1,1\n2,2", "84,4\n97,3"},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "1,1\r\n",
         "\xEF\xBB\xBF"
         "84,4\r\n97,3\r\n"},
        {"UTF-16", utf16le("1,1\n"), utf16le("84,4\n97,3\n")},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QString::fromLatin1(c.what));
        // The block closes `f`, so the old bytes are on disk before the save opens the same path.
        if (!c.before.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.before);
        }
        EXPECT_EQ(save_problem_set(path, edited), QString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.after);
        EXPECT_EQ(problem_set_lines(c.after), edited);
    }
    // The folders in this path do not exist, so the save has to hand back a message rather than an
    // empty string.
    EXPECT_FALSE(
        save_problem_set(dir.filePath(QStringLiteral("geen/map/uit.hpm")), edited).isEmpty());
}

}  // namespace
}  // namespace hpm::klas
