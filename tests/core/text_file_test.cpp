#include "core/text_file.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace hpm {
namespace {

TEST(DecodeText, BomUtf8AndWindows1252) {
    struct Case {
        QByteArray in;
        QString out;
    };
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
        EXPECT_EQ(decode_text(c.in), c.out) << c.in.toHex().data();
    }
}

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
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("x.log"));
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
    EXPECT_EQ(bytes(), QByteArray("\xc3\xa9\xc3\xa9n\r\ntwee\r\n"));
    EXPECT_FALSE(append_text_file(dir.path(), QStringLiteral("x")));
}

TEST_F(TextFiles, ReplaceWritesTheWholeTextOrNothing) {
    ASSERT_TRUE(replace_text_file(path, QStringLiteral("oud")));
    ASSERT_TRUE(replace_text_file(path, QStringLiteral("nieuw")));
    EXPECT_EQ(bytes(), QByteArray("nieuw"));
    EXPECT_FALSE(replace_text_file(path + QStringLiteral("/sub"), QStringLiteral("x")));
    EXPECT_EQ(bytes(), QByteArray("nieuw"));
}

TEST_F(TextFiles, ReadLinesHonoursTheLimitAtALineBreak) {
    ASSERT_TRUE(replace_text_file(path, QString::fromUtf8("één\ntwee\ndrie\n")));
    TextFileRead all = read_text_lines(path);
    ASSERT_TRUE(all.ok);
    EXPECT_FALSE(all.truncated);
    EXPECT_EQ(all.lines.size(), 3);
    EXPECT_EQ(all.lines[0], QString::fromUtf8("één"));

    // The cut falls inside "drie": that line is left out whole, and the é of the first line
    // is still read as UTF-8.
    TextFileRead part = read_text_lines(path, 13);
    ASSERT_TRUE(part.ok);
    EXPECT_TRUE(part.truncated);
    EXPECT_EQ(part.lines, (QStringList{QString::fromUtf8("één"), QStringLiteral("twee")}));

    EXPECT_FALSE(read_text_lines(dir.filePath(QStringLiteral("none"))).ok);
}

}  // namespace
}  // namespace hpm
