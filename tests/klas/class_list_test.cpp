// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/class_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "workshop/reset_memory_writes.h"

namespace hpm::klas {
namespace {

// Pins down how a class list and the reset memory are read, from raw bytes up to files in a
// folder. The table tests hand bytes straight to the parsers and compare the names or entries that
// come out; the others work in a temporary folder, through the functions that write and read
// there. The reset memory keeps two kinds of entry for a pupil, a reset point and a class set,
// under section names of their own and keyed by the hex of the pupil's key. Changing one kind must
// leave the other alone.
TEST(ClassList, NamesReadAsTheTrainerStoresThem) {
    struct Case {
        const char* what;
        // A case with NUL bytes passes its length, since a plain literal would end at the first
        // NUL. The UTF-16 case is a mark of 2 bytes and 7 characters of 2 bytes, 16 in all.
        QByteArray bytes;
        // In the order of the list, in small letters and with a run of blanks made one: "Piet
        // Bakker" becomes "piet bakker".
        QStringList names;
    } cases[] = {
        {"UTF-8 with a byte-order mark, blanks and empty lines",
         "\xEF\xBB\xBF  Jan de Vries \r\n\r\n\tZo\xC3\xAB Kinderdijk\r\n",
         {QStringLiteral("jan de vries"), QStringLiteral("zoë kinderdijk")}},
        {"Windows-1252, lines ended by CR",
         "Zo\xEB Kinderdijk\rPiet  Bakker\r",
         {QStringLiteral("zoë kinderdijk"), QStringLiteral("piet bakker")}},
        {"UTF-16 with its byte-order mark",
         QByteArray("\xFF\xFE"
                    "A\0n\0n\0a\0 \0B\0\n\0",
                    16),
         {QStringLiteral("anna b")}},
        {"a name twice, in other capitals, counts once",
         "Jan de Vries\nJAN DE VRIES\n",
         {QStringLiteral("jan de vries")}},
        {"one word", "Mohammed\n", {QStringLiteral("mohammed")}},
        {"nothing but blanks", " \r\n\t\r\n", {}},
        {"control characters are no name",
         QByteArray("Jan\0\x01\nPiet\n", 10),
         {QStringLiteral("piet")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parse_class_list(c.bytes).names, c.names);
    }
    // As long as the INI store keeps a value, and no longer.
    const QString long_name =
        QString(100, QLatin1Char('a')) + QLatin1Char(' ') + QString(100, QLatin1Char('b'));
    // 100 + 1 + 100 = 201 characters go in and 127 come out.
    EXPECT_EQ(comparable_name(long_name).size(), 127);
}

// The same good contents are offered as a link and then as the file itself, so a refusal can only
// come from what stands under the name. A folder without a list gives no value at all.
TEST(ClassList, OnlyAPlainFileIsAList) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(read_class_list(dir.path()).has_value());
    QFile target(dir.filePath(QStringLiteral("elders.txt")));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("Jan de Vries\n");
    target.close();
    ASSERT_TRUE(QFile::link(target.fileName(), dir.filePath(class_list_file_name())));
    EXPECT_FALSE(read_class_list(dir.path()).has_value());
    // Removes the link and not its target, which the rename below still needs.
    ASSERT_TRUE(QFile::remove(dir.filePath(class_list_file_name())));
    ASSERT_TRUE(QDir(dir.path()).mkdir(class_list_file_name()));
    EXPECT_FALSE(read_class_list(dir.path()).has_value());
    ASSERT_TRUE(QDir(dir.path()).rmdir(class_list_file_name()));
    ASSERT_TRUE(QFile::rename(target.fileName(), dir.filePath(class_list_file_name())));
    const auto list = read_class_list(dir.path());
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->names, QStringList{QStringLiteral("jan de vries")});
}

// A damaged entry is no reset: everything of that pupil counts again.
TEST(ResetMemory, ADamagedEntryIsNoReset) {
    // Hex keeps capitals apart even where keys are compared without case: "janVri" is 6a616e567269
    // and "janvri" is 6a616e767269.
    const QByteArray jan = QByteArray("janVri").toHex();
    struct Case {
        const char* value;
        // Exactly two unsigned numbers make a point, the trail's sums before the sessions, with
        // extra blanks allowed. A sign, a third number or one too large for 32 bits voids the
        // whole entry.
        std::optional<ResetPoint> point;
    } cases[] = {
        {"4 2", ResetPoint{4, 2}}, {"  0   0 ", ResetPoint{0, 0}},  {"4", std::nullopt},
        {"4 2 1", std::nullopt},   {"-1 2", std::nullopt},          {"+4 2", std::nullopt},
        {"4 x", std::nullopt},     {"99999999999 2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const ResetMemory m =
            parse_reset_memory(QByteArray("[opnieuw begonnen]\r\n" + jan + "=" + c.value + "\r\n"));
        const auto p = m.point(QStringLiteral("janVri"));
        // Stops here on a mismatch, so that c.point surely holds a value when the block below
        // reads it.
        ASSERT_EQ(p.has_value(), c.point.has_value());
        if (p) {
            EXPECT_EQ(p->trail_sums, c.point->trail_sums);
            EXPECT_EQ(p->sessions, c.point->sessions);
        }
        // Keys differ in case where the INI store's keys do not.
        EXPECT_FALSE(m.point(QStringLiteral("janvri")).has_value());
    }
    EXPECT_FALSE(parse_reset_memory("\x00\xFF garbage").point(QStringLiteral("janVri")));
}

TEST(ResetMemory, TheClassSetBeforeAPersonalOne) {
    const QByteArray jan = QByteArray("janVri").toHex();
    struct Case {
        const char* value;
        int next;  // -1: no entry
        int spread;
        // The file name is all that follows the second number, trimmed at both ends, so "groep 6
        // sommen.hpm" keeps its inner blanks. Without a name there is no entry.
        const char* file;
    } cases[] = {
        {"7 58 sommen.hpm", 7, 58, "sommen.hpm"},
        {" 1  0  groep 6 sommen.hpm ", 1, 0, "groep 6 sommen.hpm"},
        {"", -1, 0, ""},
        {"7 58", -1, 0, ""},
        {"7 58  ", -1, 0, ""},
        {"7 58 \xC2\xA0sommen.hpm", 7, 58, "sommen.hpm"},  // a no-break space is a blank too
        {"7 58 \xC2\xA0", -1, 0, ""},
        {"x 58 sommen.hpm", -1, 0, ""},
        {"7 -1 sommen.hpm", -1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const ResetMemory m =
            parse_reset_memory(QByteArray("[klassenset]\r\n" + jan + "=" + c.value + "\r\n"));
        const auto p = m.class_set(QStringLiteral("janVri"));
        ASSERT_EQ(p.has_value(), c.next >= 0);
        if (p) {
            EXPECT_EQ(p->volgende_som, c.next);
            EXPECT_EQ(p->maxsomeff, c.spread);
            EXPECT_EQ(p->sommenbestand, QString::fromUtf8(c.file));
        }
    }
    QTemporaryDir dir;
    ASSERT_TRUE(remember_class_set(dir.path(), QStringLiteral("janVri"),
                                   {7, 58, QStringLiteral("sommen.hpm")}));
    // Written after the class set on purpose: storing a reset has to carry over the entry already
    // there, and 7 must still be read back.
    ASSERT_TRUE(remember_reset(dir.path(), QStringLiteral("janVri"), {1, 1}));
    EXPECT_EQ(read_reset_memory(dir.path()).class_set(QStringLiteral("janVri"))->volgende_som, 7);
    ASSERT_TRUE(forget_class_set(dir.path(), QStringLiteral("janVri")));
    EXPECT_FALSE(read_reset_memory(dir.path()).class_set(QStringLiteral("janVri")));
    EXPECT_TRUE(read_reset_memory(dir.path()).point(QStringLiteral("janVri")));
}

TEST(ResetMemory, WrittenAndReadBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(remember_reset(dir.path(), QStringLiteral("anna Özt"), {3, 1}));
    ASSERT_TRUE(remember_reset(dir.path(), QStringLiteral("janVri"), {1, 1}));
    // A second reset of the same pupil replaces the first, so 5 is read back and not 3, while the
    // entry written in between stays. The key has a blank and a letter outside ASCII to try the
    // hex form.
    ASSERT_TRUE(remember_reset(dir.path(), QStringLiteral("anna Özt"), {5, 2}));
    const ResetMemory m = read_reset_memory(dir.path());
    ASSERT_TRUE(m.point(QStringLiteral("anna Özt")));
    EXPECT_EQ(m.point(QStringLiteral("anna Özt"))->trail_sums, 5);
    EXPECT_EQ(m.point(QStringLiteral("janVri"))->sessions, 1);
}

}  // namespace
}  // namespace hpm::klas
