// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/pupil_lookup.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace hpm {
namespace {

using Kind = PupilFileMatch::Kind;

// Checks which file in a class folder counts as the pupil's when its name may differ in case from
// the key asked for. Each row fills a new folder with small ini files, asks find_pupil_file for a
// key under the name tim bakker, and compares the kind and the key that come back. The tests need
// a file system that tells case variants apart and are skipped elsewhere.
struct LookupCase {
    const char* what;
    // The files in the class folder: name and the hele_naam written into it.
    std::vector<std::pair<const char*, const char*>> files;
    const char* key;
    Kind kind;
    // The key as the file name spells it, which can differ in case from the key asked for. It is
    // empty when there is no single file to name, so for none and for ambiguous.
    const char* found_key;
};

// Where the file system ignores case itself, the case variants below are one file.
bool file_system_ignores_case() {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("probe.ini")));
    // Opening for writing creates the lower-case file, and the second half then looks for it in
    // capitals. If the file cannot be made the answer is false and the tests run.
    return f.open(QIODevice::WriteOnly) && QFile::exists(dir.filePath(QStringLiteral("PROBE.INI")));
}

TEST(FindPupilFile, FindsThePupilsFileWhateverTheCaseOfItsKey) {
    if (file_system_ignores_case())
        GTEST_SKIP() << "the file system finds case variants itself";
    // A file with the exact key wins, even when the name in it is another one, which makes it
    // misspelt. Without an exact file the variants are judged by the name inside: one match is
    // found, two are ambiguous, and a variant with another name is misspelt.
    const LookupCase cases[] = {
        {"no file", {{"janVri.ini", "jan de vries"}}, "timBak", Kind::none, ""},
        {"exact", {{"timBak.ini", "tim bakker"}}, "timBak", Kind::found, "timBak"},
        {"other case", {{"timBak.ini", "tim bakker"}}, "timbak", Kind::found, "timBak"},
        {"suffix in another case", {{"timBak.INI", "tim bakker"}}, "timbak", Kind::found, "timBak"},
        {"exact wins over a variant",
         {{"timBak.ini", "tim bakker"}, {"timbak.ini", "tim bakker"}},
         "timbak",
         Kind::found,
         "timbak"},
        {"exact with another name wins too",
         {{"timbak.ini", "tim bakkerij"}, {"timBak.ini", "tim bakker"}},
         "timbak",
         Kind::misspelt,
         "timbak"},
        {"the one variant with this name",
         {{"timBAK.ini", "tim bakkerij"}, {"timBak.ini", "tim bakker"}},
         "timbak",
         Kind::found,
         "timBak"},
        {"two variants with this name",
         {{"timBAK.ini", "tim bakker"}, {"timBak.ini", "tim bakker"}},
         "timbak",
         Kind::ambiguous,
         ""},
        {"a variant with another name",
         {{"timBak.ini", "tim bakkerij"}},
         "timbak",
         Kind::misspelt,
         "timBak"},
        {"log and trail are no pupil files",
         {{"timBak.log", "tim bakker"}, {"timBak.dat", "tim bakker"}},
         "timbak",
         Kind::none,
         ""},
        {"a longer name is another key", {{"timBakk.ini", "tim bakker"}}, "timbak", Kind::none, ""},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const auto& [name, hele_naam] : c.files) {
            QFile f(dir.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The file is closed when f goes out of scope at the end of this pass, so the text is
            // on disk before the search reads it.
            f.write(QByteArray("[instellingen]\r\nhele_naam=") + hele_naam + "\r\n");
        }
        const PupilFileMatch m =
            find_pupil_file(dir.path(), QString::fromUtf8(c.key), QStringLiteral("tim bakker"));
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.key, QString::fromUtf8(c.found_key));
    }
}

// A link in another case is never read, so a planted one cannot pass for the pupil's file.
TEST(FindPupilFile, ALinkInAnotherCaseIsNotTakenForThePupil) {
    if (file_system_ignores_case())
        GTEST_SKIP() << "the file system finds case variants itself";
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("x.ini"));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[instellingen]\r\nhele_naam=tim bakker\r\n");
    f.close();
    // Not every system lets a program make links, so a failure here skips the test.
    if (!QFile::link(target, dir.filePath(QStringLiteral("timBak.ini"))))
        GTEST_SKIP() << "no links here";
    const PupilFileMatch m =
        find_pupil_file(dir.path(), QStringLiteral("timbak"), QStringLiteral("tim bakker"));
    // The linked file holds the right name, so reading it would give found. Misspelt shows that
    // the link was noticed but its contents were not used.
    EXPECT_EQ(m.kind, Kind::misspelt);
    EXPECT_EQ(m.key, QStringLiteral("timBak"));
}

}  // namespace
}  // namespace hpm
