// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_file.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/write_faults.h"

namespace hpm {
namespace {

// A byte order mark picks UTF-8 or either order of UTF-16 and is dropped from the result. Without
// a mark the bytes are read as UTF-8 if they are valid as such, and otherwise as Windows-1252. So
// "caf" plus 0xE9 gives "café": in UTF-8 0xE9 opens a sequence of three bytes, and here nothing
// follows it.
TEST(DecodeText, BomUtf8AndWindows1252) {
    struct Case {
        QByteArray in;
        QString out;
    };
    // Literals are split after a hex escape where a letter from a to f follows, because the escape
    // would swallow that letter. UTF-16 cases pass their size of 6, since the constructor would
    // otherwise stop at the first zero byte. The five bytes 81, 8D, 8F, 90 and 9D have no
    // Windows-1252 character and come out as the control characters with the same number.
    const Case cases[] = {
        {QByteArray("caf\xc3\xa9"), QString::fromUtf8("café")},
        {QByteArray("\xef\xbb\xbf"
                    "abc"),
         QStringLiteral("abc")},
        {QByteArray("\xff\xfe"
                    "a\0b\0",
                    6),
         QStringLiteral("ab")},
        {QByteArray("\xfe\xff\0a\0b", 6), QStringLiteral("ab")},
        {QByteArray("caf\xe9"), QString::fromUtf8("café")},
        {QByteArray("\x80\x85\x8a\x93\x94\x9f"), QString::fromUtf8("€…Š“”Ÿ")},
        {QByteArray("\x81\x8d\x8f\x90\x9d"), QString::fromUtf8("\u0081\u008d\u008f\u0090\u009d")},
        {QByteArray("\xe9\xff"), QString::fromUtf8("éÿ")},
        {QByteArray(), QString()},
    };
    for (const Case& c : cases) {
        // Printed as hex on failure, because the raw input may hold zeros and bytes that a
        // terminal cannot show.
        EXPECT_EQ(decode_text(c.in), c.out) << c.in.toHex().data();
    }
}

// A break ends a line and does not start a new one, so "a\nb" and "a\nb\n" have the same two
// lines. "\r\n" counts as one break: "a\n\r\n" is "a" and one empty line, not two. A lone "\n" is
// one empty line, while empty text has no lines.
TEST(SplitLines, EveryLineEndAndNoLineAfterTheLastBreak) {
    struct Case {
        QString in;
        QStringList out;
    };
    const Case cases[] = {
        {QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\rb\r"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\r\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a\n\r\n"), {QStringLiteral("a"), QString()}},
        {QStringLiteral("\n"), {QString()}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_lines(c.in), c.out) << c.in.toStdString();
    }
}

class TextFiles : public ::testing::Test {
  protected:
    // Must stay above path, whose initializer asks it for a file name; members are initialized in
    // the order of their declaration.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("x.log"));
    // Reads without text mode, so line ends come back as they are on disk. A file that cannot be
    // opened gives an empty array, the same as an empty file; a test that must tell them apart has
    // to check for existence itself.
    QByteArray bytes() const {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }
};

TEST_F(TextFiles, AppendCreatesThenAddsInUtf8) {
    ASSERT_TRUE(append_text_file(path, QString::fromUtf8("één\r\n")));
    ASSERT_TRUE(append_text_file(path, QStringLiteral("twee\r\n")));
    // Two bytes for each é, no byte order mark, and the "\r\n" unchanged.
    EXPECT_EQ(bytes(), QByteArray("\xc3\xa9\xc3\xa9n\r\ntwee\r\n"));
    // A folder cannot be opened as a file to write to, so this append has to report failure.
    EXPECT_FALSE(append_text_file(dir.path(), QStringLiteral("x")));
}

TEST_F(TextFiles, ReplaceWritesTheWholeTextOrNothing) {
    ASSERT_TRUE(replace_text_file(path, QStringLiteral("oud")));
    ASSERT_TRUE(replace_text_file(path, QStringLiteral("nieuw")));
    EXPECT_EQ(bytes(), QByteArray("nieuw"));
    // The parent in this path is x.log, a plain file, so nothing can be created below it. The next
    // check shows that x.log did not suffer from the attempt.
    EXPECT_FALSE(replace_text_file(path + QStringLiteral("/sub"), QStringLiteral("x")));
    EXPECT_EQ(bytes(), QByteArray("nieuw"));
    // Bytes go in as they are, whatever they hold.
    const QByteArray raw("\xff\0\r\x80", 4);
    // The array holds a zero, a lone carriage return and bytes that are not UTF-8, so a text
    // conversion or a stop at the zero would show up in the comparison.
    ASSERT_TRUE(replace_file_bytes(path, raw));
    EXPECT_EQ(bytes(), raw);
}

TEST_F(TextFiles, ReadLinesHonoursTheLimitAtALineBreak) {
    ASSERT_TRUE(replace_text_file(path, QString::fromUtf8("één\ntwee\ndrie\n")));
    const TextFileRead all = read_text_file(path);
    ASSERT_TRUE(all.ok);
    EXPECT_FALSE(all.truncated);
    EXPECT_EQ(all.lines().size(), 3);
    EXPECT_EQ(all.lines()[0], QString::fromUtf8("één"));

    // The cut falls inside "drie": that line is left out whole, and the é of the first line
    // is still read as UTF-8.
    const TextFileRead part = read_text_file(path, 13);
    ASSERT_TRUE(part.ok);
    EXPECT_TRUE(part.truncated);
    EXPECT_EQ(part.lines(), (QStringList{QString::fromUtf8("één"), QStringLiteral("twee")}));

    EXPECT_FALSE(read_text_file(dir.filePath(QStringLiteral("none"))).ok);
}

// The capped read says what it left out and refuses a name that is not a plain file.
TEST_F(TextFiles, ReadBytesHonoursTheCapAndRefusesALink) {
    ASSERT_TRUE(replace_file_bytes(path, "0123456789"));
    const struct {
        qint64 cap;
        QByteArray bytes;
        bool truncated;
    } cases[] = {{100, "0123456789", false}, {10, "0123456789", false}, {4, "0123", true}};
    for (const auto& c : cases) {
        const FileBytes read = read_file_bytes(path, c.cap);
        EXPECT_EQ(read.open, FileOpen::opened);
        EXPECT_EQ(read.bytes, c.bytes) << c.cap;
        EXPECT_EQ(read.truncated, c.truncated) << c.cap;
        EXPECT_TRUE(read.modified.isValid());
    }
    EXPECT_EQ(read_file_bytes(dir.filePath(QStringLiteral("none")), 10).open, FileOpen::missing);
    const QString link = dir.filePath(QStringLiteral("link.log"));
    ASSERT_TRUE(QFile::link(path, link));
    const FileBytes through = read_file_bytes(link, 10);
    EXPECT_EQ(through.open, FileOpen::not_regular);
    EXPECT_TRUE(through.bytes.isEmpty());
    EXPECT_FALSE(read_text_file(link).ok);
}

// A full disk at any point of a write: the replaced file stays the old one, the appended file
// keeps exactly what it had, and the caller hears of it.
TEST_F(TextFiles, AFailedWriteLeavesTheFileAsItWas) {
    // The append flag chooses the function under test. A failing rename is paired with replace
    // alone; the other two faults are tried on both.
    const struct {
        WriteFault fault;
        bool append;
    } cases[] = {
        {WriteFault::disk_full, false},    {WriteFault::short_write, false},
        {WriteFault::rename_fails, false}, {WriteFault::disk_full, true},
        {WriteFault::short_write, true},
    };
    // Far longer than the old content, so a part of it left in the file could not go unnoticed.
    const QString long_text = QString(5000, QLatin1Char('n')) + QStringLiteral("\r\n");
    for (const auto& c : cases) {
        // Gives the fault number followed by 1 for append or 0 for replace, so a failure names its
        // case.
        SCOPED_TRACE(static_cast<int>(c.fault) * 10 + c.append);
        QFile::remove(path);
        // Written before the faults object is made, because this write has to succeed for the old
        // content to be there.
        ASSERT_TRUE(replace_text_file(path, QStringLiteral("oud\r\n")));
        // A refused rename is tried again: here it is refused every time.
        testing::WriteFaults faults(1, c.fault,
                                    c.fault == WriteFault::rename_fails ? testing::every_try : 1);
        const bool ok =
            c.append ? append_text_file(path, long_text) : replace_text_file(path, long_text);
        // Without this check the test could pass on a failure that had another cause, with the
        // planned fault not reached at all.
        EXPECT_TRUE(faults.hit);
        EXPECT_FALSE(ok);
        EXPECT_EQ(bytes(), QByteArray("oud\r\n"));
        // Only the file itself: no temporary is left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("x.log")});
    }
    // A file that did not exist before is not left behind empty by a failed replace.
    QFile::remove(path);
    testing::WriteFaults faults(1, WriteFault::disk_full);
    EXPECT_FALSE(replace_text_file(path, long_text));
    EXPECT_FALSE(QFile::exists(path));
}

// A save written in pieces keeps the guarantees of the whole one: a disk that fills up after
// some blocks are in the new file, or a rename that stays refused, leave the old file whole and
// no temporary beside it; a rename refused once is a whole save again, written anew.
TEST_F(TextFiles, AStreamedReplaceIsWholeOrNothing) {
    // Many pieces, of several of the blocks that reach the file one at a time.
    const QByteArray piece = QByteArray(999, 'r') + "\r\n";
    int runs = 0;
    const StreamedBytes produce = [&](ByteSink& sink) {
        ++runs;
        for (int i = 0; i < 300 && !sink.failed(); ++i) sink.write(piece);
    };
    const QByteArray whole = piece.repeated(300);
    const struct {
        WriteFault fault;
        int times;
        bool saved;
        int runs;
    } cases[] = {
        {WriteFault::none, 1, true, 1},
        {WriteFault::disk_full, 1, false, 1},
        {WriteFault::short_write, 1, false, 1},
        {WriteFault::rename_fails, testing::every_try, false, testing::every_try},
        {WriteFault::rename_fails, 1, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault) * 10 + c.times);
        ASSERT_TRUE(replace_text_file(path, QStringLiteral("oud\r\n")));
        runs = 0;
        testing::WriteFaults faults(1, c.fault, c.times);
        EXPECT_EQ(replace_file_streamed(path, produce), c.saved);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(bytes(), c.saved ? whole : QByteArray("oud\r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("x.log")});
    }
    // Into a device as it is made, the same bytes in order.
    QBuffer out;
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    EXPECT_TRUE(write_streamed(out, produce));
    EXPECT_EQ(out.data(), whole);
}

TEST_F(TextFiles, NewFilesAreForOwnerAndGroupOnly) {
    const QFileDevice::Permissions private_rights =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
        QFileDevice::WriteGroup;
    const QFileDevice::Permissions other_rights = QFileDevice::ReadOther | QFileDevice::WriteOther;
    const QString appended = dir.filePath(QStringLiteral("a.log"));
    const QString replaced = dir.filePath(QStringLiteral("r.ini"));
    ASSERT_TRUE(append_text_file(appended, QStringLiteral("x")));
    ASSERT_TRUE(replace_text_file(replaced, QStringLiteral("x")));
    for (const QString& p : {appended, replaced}) {
        const QFileDevice::Permissions rights = QFile::permissions(p);
        // Compared through masks, because Qt also reports the rights of the current user in the
        // same value. The first check wants all four owner and group bits set, the second wants
        // both bits for others clear.
        EXPECT_EQ(rights & private_rights, private_rights) << p.toStdString();
        EXPECT_EQ(rights & other_rights, QFileDevice::Permissions{}) << p.toStdString();
    }
    // A file that is there keeps the rights it has.
    const QFileDevice::Permissions wider = private_rights | QFileDevice::ReadOther;
    // Reading by others is a right that a new file does not get, so a replace that gave the file
    // fresh rights would lose it here.
    ASSERT_TRUE(QFile::setPermissions(replaced, wider));
    ASSERT_TRUE(replace_text_file(replaced, QStringLiteral("y")));
    EXPECT_EQ(QFile::permissions(replaced) & (private_rights | other_rights), wider);
}

// Dangling or live, a link is never written through: nothing appears or changes at its target.
TEST_F(TextFiles, LinksAreNeverFollowed) {
    // A folder apart from the links, so its listing shows just what was written at a target.
    QTemporaryDir elsewhere;
    const QString live_target = elsewhere.filePath(QStringLiteral("doel"));
    {
        // The inner block closes the file, so its content is on disk before a link to it is used.
        QFile f(live_target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("doel");
    }
    const QString dangling_target = elsewhere.filePath(QStringLiteral("nieuw"));
    for (const QString& target : {live_target, dangling_target}) {
        // Takes away the link of the previous round, not its target; QFile::link does not
        // overwrite a name that exists.
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(target, path));
        EXPECT_FALSE(append_text_file(path, QStringLiteral("x")));
        EXPECT_FALSE(replace_text_file(path, QStringLiteral("x")));
    }
    // A write through the dangling link would have added "nieuw" to this list.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{QStringLiteral("doel")});
    QFile f(live_target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("doel"));
}

}  // namespace
}  // namespace hpm
