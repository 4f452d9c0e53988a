// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ini_file.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace hpm {
namespace {

// Drives the INI readers and writers with small hand-made files and compares both the values read
// and the exact bytes left behind. The fixture gives a test one path in a temporary folder; put
// lays raw bytes there, str, num and write pass through the functions under test, and bytes looks
// at the disk without them. A test thus checks reading apart from writing, and no file exists
// until put or a write makes one. The tests at the end use IniDocument, which answers from lines
// held in memory.
class IniFile : public ::testing::Test {
  protected:
    // Must stay above path: members are initialised in the order they are declared, and the
    // initialiser of path asks dir for its folder. The folder goes with the fixture, so each test
    // starts with an empty one.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("leerling.ini"));

    // Truncating lets one test put several files in turn without leftovers of a longer one. The
    // bytes reach the disk when f closes at the end of the function, before a reader opens the
    // path. A failed ASSERT here leaves put only, not the test that called it.
    void put(const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Opened without text mode, so line ends come back as they stand on disk. A file that cannot
    // be opened gives an empty array, the same as an empty file.
    QByteArray bytes() const {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }
    QString str(const char* section, const char* key) {
        return read_ini_string(QString::fromUtf8(section), QString::fromUtf8(key), path);
    }
    int16_t num(const char* section, const char* key) {
        return read_ini_int(QString::fromUtf8(section), QString::fromUtf8(key), path);
    }
    bool write(const char* section, const char* key, const QString& value) {
        return write_ini_string(QString::fromUtf8(section), QString::fromUtf8(key), value, path);
    }
};

TEST_F(IniFile, ReadsIntegers) {
    put("[instellingen]\r\n"
        "a= 87 \r\n"
        "b=-1\r\n"
        "c=12abc\r\n"
        "d=abc\r\n"
        "e=\r\n"
        "f=99999\r\n"
        "g=-99999\r\n"
        "h=32767\r\n"
        "i=-32768\r\n"
        "j=-\r\n"
        "k=+5\r\n"
        "l=000000000000000000000000000000000000000000042\r\n"
        "m=123456789012345678901234567890\r\n"
        "n=1.9\r\n");
    struct Case {
        const char* key;
        int expected;
    };
    // Blanks around a number are dropped and reading stops at the first character that does not
    // belong: 12abc gives 12 and 1.9 gives 1. A minus sign counts but a plus sign does not, so +5
    // gives 0, as do a lone minus and an empty value. What does not fit in 16 bits stops at the
    // nearest limit, 99999 at 32767. The length of the text does not matter: many zeros before 42
    // still give 42.
    const Case cases[] = {{"a", 87},    {"b", -1},     {"c", 12},    {"d", 0},      {"e", 0},
                          {"f", 32767}, {"g", -32768}, {"h", 32767}, {"i", -32768}, {"j", 0},
                          {"k", 0},     {"l", 42},     {"m", 32767}, {"n", 1},      {"missing", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(num("instellingen", c.key), c.expected) << c.key;
    }
    EXPECT_EQ(num("geen", "a"), 0);
}

TEST_F(IniFile, LongReadsSaturateAt32Bits) {
    put("[s]\r\nt=86400\r\nbig=99999999999\r\nsmall=-99999999999\r\n");
    // 86400 is beyond 16 bits, so this shows that the long reader does not pass through the short
    // one, which would give 32767.
    EXPECT_EQ(read_ini_long(QStringLiteral("s"), QStringLiteral("t"), path), 86400);
    EXPECT_EQ(read_ini_long(QStringLiteral("s"), QStringLiteral("big"), path), 2147483647);
    // Written as a subtraction because 2147483648 does not fit in an int, so the lowest value has
    // no plain int literal.
    EXPECT_EQ(read_ini_long(QStringLiteral("s"), QStringLiteral("small"), path), -2147483647 - 1);
}

TEST_F(IniFile, NamesMatchWithoutCaseAndLineEndsOfEveryKind) {
    for (const QByteArray& eol : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        // Blanks stand before the key, around the equals sign and after the value. The outer ones
        // are dropped and the one inside "Jan Smit" stays. With a lone carriage return as line
        // end, a reader that splits on line feeds only would see the whole file as one line.
        put("[Leerling]" + eol + "  Hele_Naam =  Jan Smit  " + eol + "[Scores]" + eol +
            "tot.tijd=12" + eol);
        EXPECT_EQ(str("leerling", "hele_naam"), QStringLiteral("Jan Smit")) << eol.toHex().data();
        EXPECT_EQ(str("LEERLING", "HELE_NAAM"), QStringLiteral("Jan Smit"));
        EXPECT_EQ(num("scores", "TOT.TIJD"), 12);
        // A key belongs to its own section only.
        EXPECT_EQ(str("scores", "hele_naam"), QStringLiteral("Unknown"));
    }
}

TEST_F(IniFile, MissingFileSectionOrKeyReadsUnknown) {
    EXPECT_EQ(str("leerling", "hele_naam"), QStringLiteral("Unknown"));
    EXPECT_EQ(num("leerling", "x"), 0);
    put("[leerling]\r\nleeg=\r\n");
    // A key that is present without a value reads as empty text, not as "Unknown". The comparison
    // takes a null and an empty QString as equal, so it does not settle which of the two comes
    // back.
    EXPECT_EQ(str("leerling", "leeg"), QString());
    EXPECT_EQ(str("leerling", "hele_naam"), QStringLiteral("Unknown"));
    EXPECT_EQ(str("ander", "leeg"), QStringLiteral("Unknown"));
}

TEST_F(IniFile, StringsAreCutAt127Characters) {
    const QString long_value(300, QLatin1Char('x'));
    // The two keys stand on either side of the limit: 300 characters lose 173 of them, while
    // exactly 127 come back whole.
    put("[s]\r\nk=" + long_value.toUtf8() + "\r\nexact=" + QByteArray(127, 'y') + "\r\n");
    EXPECT_EQ(str("s", "k"), QString(127, QLatin1Char('x')));
    EXPECT_EQ(str("s", "exact"), QString(127, QLatin1Char('y')));
}

TEST_F(IniFile, FirstOfTwinSectionsAndKeysCounts) {
    put("[s]\r\nk=1\r\nk=2\r\n[S]\r\nk=3\r\nj=4\r\n");
    EXPECT_EQ(num("s", "k"), 1);
    // Twin sections are not merged. The second one, [S], is the only place that has j, yet the
    // search ends with the first [s] and j counts as missing.
    EXPECT_EQ(num("s", "j"), 0);
}

TEST_F(IniFile, Windows1252FileIsDecoded) {
    // The byte e9 followed by a blank is not valid UTF-8, so the file is taken as Windows-1252,
    // where e9 is é and 80 is the euro sign.
    put("[leerling]\r\nhele_naam=Ren\xe9 \x80\r\n");
    EXPECT_EQ(str("leerling", "hele_naam"), QString::fromUtf8("René €"));
}

// One reading serves many values, read as the functions read them, and keeps what it read when
// the file is replaced afterwards.
TEST_F(IniFile, DocumentReadsAsTheFunctionsAndKeepsItsVersion) {
    // Holds a case for each reading rule: a padded number, values beyond 16 bits, a text of 130
    // characters that must be cut to 127, a twin section, and a key in another case with letters
    // after its number. The list of keys below adds a missing key and a missing section.
    put("[a]\r\nn= 12 \r\nbig=99999\r\nlong=99999\r\ntext=" + QByteArray(130, 'x') +
        "\r\n[A]\r\nn=5\r\n[b]\r\nN=-7x\r\n");
    const IniDocument snapshot = read_ini_file(path);
    const char* keys[][2] = {{"a", "n"}, {"a", "big"}, {"a", "long"}, {"a", "text"},
                             {"b", "n"}, {"b", "m"},   {"c", "n"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(std::string(k[0]) + "/" + k[1]);
        const QString section = QString::fromUtf8(k[0]);
        const QString key = QString::fromUtf8(k[1]);
        EXPECT_EQ(snapshot.read_string(section, key), str(k[0], k[1]));
        EXPECT_EQ(snapshot.read_int(section, key), num(k[0], k[1]));
        EXPECT_EQ(snapshot.read_long(section, key), read_ini_long(section, key, path));
    }
    // The loop only shows that both ways agree. This pins the value itself: the document still
    // holds the full 99999, though read_int gives 32767 for the same text.
    EXPECT_EQ(snapshot.read_long(QStringLiteral("a"), QStringLiteral("long")), 99999);
    // From here the disk says 1. A document that went back to the file would give that instead of
    // 12.
    put("[a]\r\nn=1\r\n");
    EXPECT_EQ(snapshot.read_int(QStringLiteral("a"), QStringLiteral("n")), 12);
    EXPECT_EQ(read_ini_file(dir.filePath(QStringLiteral("weg.ini")))
                  .read_string(QStringLiteral("a"), QStringLiteral("n")),
              QStringLiteral("Unknown"));
}

TEST_F(IniFile, WriteReplacesTheValueWhereItStands) {
    put("; door de begeleider\r\n[leerling]\r\nHele_Naam=Jan\r\nvolgende_som=3\r\n\r\n"
        "[scores]\r\naccscore=1\r\n");
    // Section and key are found in whatever case the caller uses, while the file keeps its own
    // spelling, so Hele_Naam is not respelled. The comment line, the blank line and the order of
    // the keys also survive.
    ASSERT_TRUE(write("LEERLING", "volgende_som", QStringLiteral("4")));
    ASSERT_TRUE(write("leerling", "hele_naam", QStringLiteral("Jan Smit")));
    EXPECT_EQ(bytes(),
              "; door de begeleider\r\n[leerling]\r\nHele_Naam=Jan Smit\r\nvolgende_som=4\r\n\r\n"
              "[scores]\r\naccscore=1\r\n");
}

TEST_F(IniFile, WriteAddsKeyAtTheEndOfItsSectionAndSectionAtTheEnd) {
    // Line feeds only and no line end after y=2, so the expected bytes show two things besides the
    // new keys: a write gives the whole file CR LF ends, and the open last line is closed before w
    // is added. The key z goes above the blank line that parts the sections, not below it.
    put("[a]\nx=1\n\n[b]\ny=2");
    ASSERT_TRUE(write("a", "z", QStringLiteral("3")));
    ASSERT_TRUE(write("b", "w", QStringLiteral("4")));
    ASSERT_TRUE(write("c", "v", QStringLiteral("5")));
    EXPECT_EQ(bytes(), "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\nw=4\r\n[c]\r\nv=5\r\n");
}

TEST_F(IniFile, WriteCreatesTheFileInUtf8) {
    ASSERT_TRUE(write("leerling", "hele_naam", QString::fromUtf8("René")));
    EXPECT_EQ(bytes(), QByteArray("[leerling]\r\nhele_naam=Ren\xc3\xa9\r\n"));
    EXPECT_EQ(str("leerling", "hele_naam"), QString::fromUtf8("René"));
}

TEST_F(IniFile, WrittenValuesReadBackTheSame) {
    ASSERT_TRUE(write("s", "n", QStringLiteral("-1")));
    ASSERT_TRUE(write("s", "f", QStringLiteral("12.75")));
    // Writes n a second time, with f now standing after it. A longer value must replace -1 without
    // a second n line, which would go unread because the first of twin keys counts, and without
    // touching f.
    ASSERT_TRUE(write("s", "n", QStringLiteral("1200")));
    EXPECT_EQ(num("s", "n"), 1200);
    EXPECT_EQ(str("s", "f"), QStringLiteral("12.75"));
}

TEST_F(IniFile, LineBreaksInAValueCannotOpenALine) {
    ASSERT_TRUE(write("s", "k", QStringLiteral("a\r\n[x]\nb=1")));
    // Each carriage return and each line feed becomes one blank, so CR LF leaves two blanks and
    // the lone line feed one. Left as they were, they would make a section x with a key b, which
    // the next check looks for.
    EXPECT_EQ(str("s", "k"), QStringLiteral("a  [x] b=1"));
    EXPECT_EQ(str("x", "b"), QStringLiteral("Unknown"));
}

TEST_F(IniFile, WriteRefusesWhatItCannotWriteAndLeavesTheFileAlone) {
    put("[s]\r\nk=1\r\n");
    // These names could not be found again after writing: an equals sign would end the key early,
    // and a closing bracket would end the section name early.
    EXPECT_FALSE(write("s", "", QStringLiteral("1")));
    EXPECT_FALSE(write("s", "a=b", QStringLiteral("1")));
    EXPECT_FALSE(write("", "k", QStringLiteral("1")));
    EXPECT_FALSE(write("s]", "k", QStringLiteral("1")));
    EXPECT_EQ(bytes(), "[s]\r\nk=1\r\n");

    // Tests run as root, where permissions stop nothing: a parent that is a file does.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    {
        // The inner block closes the file before it is used as if it were a folder.
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(write_ini_string(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("1"),
                                  blocker + QStringLiteral("/x.ini")));
    // A folder where the file should be.
    EXPECT_FALSE(write_ini_string(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("1"),
                                  dir.path()));
}

TEST_F(IniFile, HugeFileIsReadInPartAndNeverRewritten) {
    // The key k stands at the very start and the filler carries the file past 5 MiB before [t]
    // begins. Reading stops short of [t], so late gives 0 like a missing key, while k still gives
    // 7. A rewrite from such a partial reading would lose the tail, hence the refused write and
    // the unchanged size.
    QByteArray big = "[s]\r\nk=7\r\n";
    const QByteArray filler = "; " + QByteArray(1000, 'x') + "\r\n";
    while (big.size() <= 5 * 1024 * 1024) big += filler;
    big += "[t]\r\nlate=1\r\n";
    put(big);
    EXPECT_EQ(num("s", "k"), 7);
    EXPECT_EQ(num("t", "late"), 0);
    EXPECT_FALSE(write("s", "k", QStringLiteral("8")));
    EXPECT_EQ(bytes().size(), big.size());
}

TEST_F(IniFile, SeveralKeysGoInOneReplaceAllOrNone) {
    put("[sommen]\r\nvolgende_som=1\r\n[score]\r\naccscore=0\r\n");
    // Two keys are replaced and eff1score is added at the end of its section. The blank in " 50"
    // is written as given; readers drop it again.
    ASSERT_TRUE(write_ini_strings(
        {{QStringLiteral("sommen"), QStringLiteral("volgende_som"), QStringLiteral("4")},
         {QStringLiteral("score"), QStringLiteral("accscore"), QStringLiteral(" 50")},
         {QStringLiteral("score"), QStringLiteral("eff1score"), QStringLiteral("12")}},
        path));
    // The same file as three writes one after the other would give.
    EXPECT_EQ(bytes(), QByteArray("[sommen]\r\nvolgende_som=4\r\n[score]\r\naccscore= 50\r\n"
                                  "eff1score=12\r\n"));

    // A name the file cannot hold refuses the whole write, also the keys before it.
    const QByteArray before = bytes();
    // The first entry is valid by itself, so volgende_som would become 5 if entries were stored
    // one at a time. It must still be 4 because the second name has an equals sign.
    EXPECT_FALSE(write_ini_strings(
        {{QStringLiteral("sommen"), QStringLiteral("volgende_som"), QStringLiteral("5")},
         {QStringLiteral("score"), QStringLiteral("a=b"), QStringLiteral("1")}},
        path));
    EXPECT_EQ(bytes(), before);
}

// The bytes alone, without a file: one parse answers every key as the file readers would, and
// a write in memory gives the bytes a file write would have laid down.
TEST(IniDocument, ParsesBytesOnceAndWritesInMemory) {
    // Three kinds of line end in one text, after a UTF-8 byte order mark. Were the mark kept as
    // part of the first line, that line would not begin with a bracket and the section would be
    // missed.
    IniDocument ini = parse_ini(QByteArrayView(
        "\xEF\xBB\xBF[Leerling]\nHele_Naam = Jan Smit \r[score]\r\ntot.tijd=99999999999\r\n"));
    EXPECT_EQ(ini.read_string(QStringLiteral("leerling"), QStringLiteral("hele_naam")),
              QStringLiteral("Jan Smit"));
    // The text 99999999999 is stored once and each reader limits it to its own range, so the two
    // results differ for the same key.
    EXPECT_EQ(ini.read_int(QStringLiteral("score"), QStringLiteral("tot.tijd")), 32767);
    EXPECT_EQ(ini.read_long(QStringLiteral("score"), QStringLiteral("tot.tijd")), 2147483647);
    EXPECT_EQ(ini.read_string(QStringLiteral("score"), QStringLiteral("x")),
              QStringLiteral("Unknown"));
    // An empty optional tells a missing key from one whose text really is "Unknown", which
    // read_string cannot do.
    EXPECT_FALSE(ini.value(QStringLiteral("score"), QStringLiteral("x")).has_value());

    ASSERT_TRUE(put_ini_values(
        ini, {{QStringLiteral("score"), QStringLiteral("tot.tijd"), QStringLiteral("5")}}));
    // An untouched line keeps its inner and closing blanks, and only the line that was set is
    // built anew. Lines are joined with CR LF, and the byte order mark is not part of the text.
    EXPECT_EQ(ini_text(ini), QStringLiteral("[Leerling]\r\nHele_Naam = Jan Smit \r\n[score]\r\n"
                                            "tot.tijd=5\r\n"));
    // A copy, so the comparison below can show that the valid first entry, a=1, was not left in
    // the lines when the second was refused.
    const IniDocument before = ini;
    EXPECT_FALSE(put_ini_values(
        ini, {{QStringLiteral("score"), QStringLiteral("a"), QStringLiteral("1")},
              {QStringLiteral("score"), QStringLiteral("a=b"), QStringLiteral("1")}}));
    EXPECT_EQ(ini.lines, before.lines);

    EXPECT_EQ(parse_ini(QByteArrayView("[s]\r\nk=\xE9\r\n"))
                  .read_string(QStringLiteral("s"), QStringLiteral("k")),
              QStringLiteral("\u00E9"));
}

}  // namespace
}  // namespace hpm
