// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/identity.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace hpm {
namespace {

using namespace Qt::StringLiterals;

// The key is the first five characters of the trimmed first name in lower case, then the first
// three of the last word of the surname with its capitals kept. Shorter names give shorter keys.
// The full name is both trimmed names in lower case with one blank between them; blanks inside a
// surname stay as typed.
TEST(PupilIdentity, KeyAndFullNameFromTheTypedNames) {
    const struct {
        const char* first;
        const char* surname;
        const char* key;
        const char* hele_naam;
    } cases[] = {
        {"Jan", "de Vries", "janVri", "jan de vries"},
        {"Jan", "Vriend", "janVri", "jan vriend"},
        {"  Marieke  ", "Jansen", "marieJan", "marieke jansen"},
        {"Jo", "Li", "joLi", "jo li"},
        {"Jan", "van  der Berg", "janBer", "jan van  der berg"},
        {"Jan", "  de Vries  ", "janVri", "jan de vries"},
        {"PIETERNEL", "DE GROOT", "pieteGRO", "pieternel de groot"},
        // Counted in characters, lower case for every script, surname kept as typed.
        {"Zoë", "Öztürk", "zoëÖzt", "zoë öztürk"},
        {"ÖZNUR", "Yılmaz", "öznurYıl", "öznur yılmaz"},
        {"Łukasz", "Ćwikła", "łukasĆwi", "łukasz ćwikła"},
        {"Ærøskøbing", "Ødegård", "ærøskØde", "ærøskøbing ødegård"},
        // Outside the Basic Multilingual Plane: five letters are ten UTF-16 units, each pair
        // lowered whole.
        {"\U00010400\U00010401\U00010402\U00010403\U00010404\U00010405",
         "\U00010406\U00010407\U00010408\U00010409",
         "\U00010428\U00010429\U0001042A\U0001042B\U0001042C\U00010406\U00010407\U00010408",
         "\U00010428\U00010429\U0001042A\U0001042B\U0001042C\U0001042D "
         "\U0001042E\U0001042F\U00010430\U00010431"},
    };
    for (const auto& c : cases) {
        // The table holds UTF-8 bytes. Read as Latin-1, an accented letter would count as two
        // characters and the cuts at five and three would fall in the wrong place.
        const QString first = QString::fromUtf8(c.first);
        const QString surname = QString::fromUtf8(c.surname);
        EXPECT_EQ(derive_pupil_key(first, surname), QString::fromUtf8(c.key)) << c.first;
        EXPECT_EQ(derive_hele_naam(first, surname), QString::fromUtf8(c.hele_naam)) << c.first;
    }
}

TEST(PupilIdentity, PathsFollowTheKey) {
    QTemporaryDir dir;
    Session s;
    s.program_folder = dir.path();
    set_pupil_paths(s, QStringLiteral(" Jan "), QStringLiteral("de Vries"));
    EXPECT_EQ(s.pupil_key, QStringLiteral("janVri"));
    EXPECT_EQ(s.hele_naam, QStringLiteral("jan de vries"));
    // Absolute paths are compared, so the test does not depend on how the session spells the
    // folder.
    EXPECT_EQ(QFileInfo(s.pupil_ini_path).absoluteFilePath(), dir.filePath(u"janVri.ini"_s));
    EXPECT_EQ(QFileInfo(s.pupil_log_path).absoluteFilePath(), dir.filePath(u"janVri.log"_s));
    EXPECT_EQ(QFileInfo(s.pupil_dat_path).absoluteFilePath(), dir.filePath(u"janVri.dat"_s));
}

// Quotes, hyphens, inner blanks and single dots are allowed, even a dot at either end.
TEST(PupilIdentity, NamesThatCannotNameAFileInTheProgramFolder) {
    for (const char* name : {"Jan", "de Vries", "Zoë", "O'Brien", "Anne-Marie", "J. R.",
                             "van 't Hof", "Łukasz", "Jan.", ". Jan"}) {
        EXPECT_FALSE(name_is_unsafe_for_files(QString::fromUtf8(name))) << name;
    }
    // Refused are path separators, two dots in a row, the characters Windows reserves in file
    // names, and control characters, including DEL and U+0085 above the ASCII range.
    for (const char* name : {"../x", "a/b", "a\\b", "..", "Jan..", "C:", "a*", "wie?", "a\"b",
                             "<a>", "a|b", "a\tb", "a\nb", "\x7f", "a\u0085b", "\x01"}) {
        EXPECT_TRUE(name_is_unsafe_for_files(QString::fromUtf8(name))) << name;
    }
}

}  // namespace
}  // namespace hpm
