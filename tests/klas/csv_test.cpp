// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/csv.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "support/generated_class.h"

namespace hpm::klas {
namespace {

// Two separate steps: csv_field() quotes for the file format, spreadsheet_text() disarms text that
// a spreadsheet would run.
TEST(Csv, FieldsAreQuotedAsRfc4180AndTypedTextNeverRunsAsAFormula) {
    // Each control character becomes one blank, so CR LF gives two. Quotes are added only for a
    // semicolon or a quote inside the text, and inner quotes are doubled. The literal with \x01 is
    // split because the "b" after it would otherwise be read as part of the hex escape.
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {"jan de vries", "jan de vries"},
        {"a;b", "\"a;b\""},
        {"zoë \"z\" k", "\"zoë \"\"z\"\" k\""},
        {"regel\r\nnog een", "regel  nog een"},
        {"a\x01"
         "b\tc\x7f;d",
         "\"a b c ;d\""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csv_field(QString::fromUtf8(c.text)), QString::fromUtf8(c.field));

    // The first character after leading blanks and control characters decides: =, +, - or @ puts
    // an apostrophe before the whole text, which is otherwise kept. An equals sign further on, as
    // in "jan=piet", changes nothing.
    struct Typed {
        const char* text;
        const char* safe;
    } typed[] = {
        {"=HYPERLINK(\"x\") jan", "'=HYPERLINK(\"x\") jan"},
        {"+31 piet", "'+31 piet"},
        {"-anna", "'-anna"},
        {"@som", "'@som"},
        {"\tjan", "'\tjan"},
        {"  =1+1", "'  =1+1"},
        {" \x01-2", "' \x01-2"},
        {"  jan = piet", "  jan = piet"},
        {"jan=piet", "jan=piet"},
        {"9-12-2026 11:00:00", "9-12-2026 11:00:00"},
        {"", ""},
    };
    for (const Typed& t : typed)
        EXPECT_EQ(spreadsheet_text(QString::fromUtf8(t.text)), QString::fromUtf8(t.safe));
}

TEST(Csv, TablesStartWithAByteOrderMarkAndEndLinesInCrLf) {
    ClassModel model;
    Pupil p;
    p.record.key = QStringLiteral("=jan");
    p.record.ini.hele_naam = QStringLiteral("=1+1 jan");
    // A negative number is no typed text: it must come out as -7, without the apostrophe that name
    // and key get.
    p.record.ini.accscore = -7;
    model.pupils.push_back(p);
    const QByteArray csv = class_csv(model);
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBFNaam;Sleutel;"));
    EXPECT_TRUE(csv.endsWith("\r\n'=1+1 jan;'=jan;0;0;0;0;-7;0;0;0;;0;0;0;;;te weinig sommen\r\n"))
        << csv.data();
    EXPECT_EQ(csv.count("\r\n"), 2);
    // As many line feeds as CR LF pairs, so no line ends in a bare line feed.
    EXPECT_EQ(csv.count('\n'), 2);
}

// The sums' table read pupil by pupil, many more than are read at once, is the loaded class's
// to the byte: the same pupils in the same order, keys that differ in case only and an INI
// that is no pupil's included.
TEST(Csv, TheSumsTableOfTheFolderIsTheLoadedClasss) {
    QTemporaryDir dir;
    ASSERT_TRUE(testing::write_class(dir.path(), {150, 2, 0, {}}));
    for (const char* suffix : {".ini", ".log", ".dat"})
        ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("pup007Kla") + QLatin1String(suffix)),
                                dir.filePath(QStringLiteral("PUP007Kla") + QLatin1String(suffix))));
    ASSERT_TRUE(testing::generated::write(dir.filePath(QStringLiteral("aantekeningen.ini")),
                                          "[instellingen]\r\nkleur=blauw\r\n"));
    const QByteArray loaded = sums_csv(load_class(dir.path(), QDateTime::currentDateTime()));
    // One heading and two sums for each of 151 pupils, the 150 generated and the copy in capitals;
    // the notes file has no hele_naam and adds no line.
    ASSERT_EQ(loaded.count("\r\n"), 1 + 151 * 2);

    // Collects the pieces in memory, so the comparison does not depend on how the output is cut
    // up.
    struct Bytes final : ByteSink {
        void write(QByteArrayView b) override { bytes.append(b); }
        [[nodiscard]] bool failed() const override { return false; }
        QByteArray bytes;
    } read;
    write_folder_sums_csv(dir.path(), read);
    EXPECT_EQ(read.bytes, loaded);
}

}  // namespace
}  // namespace hpm::klas
