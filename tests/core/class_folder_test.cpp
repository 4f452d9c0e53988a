// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/class_folder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

namespace hpm {
namespace {

// Checks how the class folder is found: the klasmap line is read from the bytes of a configuration
// file, one folder is chosen from four sources, and a folder that cannot serve gets a message.
// Choosing and judging are separate steps, so find_class_folder may return a folder for which
// class_folder_problem then has a text. The files and folders that matter are made in a temporary
// directory, and permissions and the environment variable are put back after use.
TEST(ConfClassFolder, ReadsTheKlasmapLine) {
    struct Case {
        const char* bytes;
        const char* folder;
    };
    // CR LF, LF and a lone CR all end a line, and the last klasmap line wins: "/a" and then "/b"
    // gives "/b". The key matches in any case, and blanks around the value go while the one inside
    // "/srv/klas 7" stays. A byte order mark before the key does no harm. The equals sign must be
    // on the key's own line, and a longer key such as klasmappen does not match.
    const Case cases[] = {
        {"klasmap=/var/lib/hapmolen\n", "/var/lib/hapmolen"},
        {"# the class\r\n; old\r\n  KlasMap =  /srv/klas 7  \r\n", "/srv/klas 7"},
        {"klasmap=/a\rklasmap=/b\r", "/b"},
        {"\xEF\xBB\xBFklasmap=/met/bom\n", "/met/bom"},
        {"#klasmap=/commented\n", ""},
        {"klasmap\n=/no\n", ""},
        {"", ""},
        {"klasmappen=/other/key\n", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(conf_class_folder(QByteArray(c.bytes)), QString::fromUtf8(c.folder)) << c.bytes;
    }
}

TEST(FindClassFolder, PrecedenceOfTheSources) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString remembered = dir.filePath(QStringLiteral("remembered"));
    // The remembered folder has to exist, since one that is gone is passed over.
    ASSERT_TRUE(QDir().mkpath(remembered));
    const QString conf = dir.filePath(QStringLiteral("hapmolen.conf"));
    QFile file(conf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("klasmap=/var/lib/hapmolen\r\n");
    file.close();
    // This path and none.conf below are never created: they stand for a remembered folder and a
    // configuration file that are not there.
    const QString gone = dir.filePath(QStringLiteral("gone"));
    const QString missing_conf = dir.filePath(QStringLiteral("none.conf"));
    const QString exe = QStringLiteral("/usr/bin");

    struct Case {
        ClassFolderSources sources;
        QString folder;
        ClassFolderSource source;
    };
    // The sources are filled in by position: command line, remembered folder, configuration file,
    // executable's folder. The test makes neither /klas nor /var/lib/hapmolen, so the expected
    // answer is the same whether or not they exist. An empty text means that the source has
    // nothing to offer.
    const Case cases[] = {
        {{QStringLiteral("/klas"), remembered, conf, exe},
         QStringLiteral("/klas"),
         ClassFolderSource::command_line},
        {{QString(), remembered, conf, exe}, remembered, ClassFolderSource::remembered},
        // A remembered folder that went away gives way to the next source.
        {{QString(), gone, conf, exe},
         QStringLiteral("/var/lib/hapmolen"),
         ClassFolderSource::conf_file},
        {{QString(), QString(), conf, exe},
         QStringLiteral("/var/lib/hapmolen"),
         ClassFolderSource::conf_file},
        {{QString(), QString(), missing_conf, exe}, exe, ClassFolderSource::executable_folder},
        {{QString(), QString(), QString(), exe}, exe, ClassFolderSource::executable_folder},
    };
    for (const Case& c : cases) {
        const ClassFolder found = find_class_folder(c.sources);
        // The result has the platform's own separators, so the expected folder is converted in the
        // same way.
        EXPECT_EQ(found.folder, QDir::toNativeSeparators(c.folder));
        EXPECT_EQ(found.source, c.source) << c.folder.toStdString();
    }
}

TEST(ClassFolderProblem, NamesAFolderThatCannotServe) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty text means that the folder can serve.
    EXPECT_TRUE(class_folder_problem(dir.path()).isEmpty());
    const QString gone = dir.filePath(QStringLiteral("gone"));
    EXPECT_EQ(class_folder_problem(gone),
              QStringLiteral("De klasmap bestaat niet:\n") + QDir::toNativeSeparators(gone));
    const QString plain = dir.filePath(QStringLiteral("file"));
    QFile file(plain);
    // Opening for writing creates the file, so the path exists but is no folder and gets the
    // second message, not the one for a missing folder.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(class_folder_problem(plain),
              QStringLiteral("Dit is geen map:\n") + QDir::toNativeSeparators(plain));
}

// A configuration file that names no folder, only comments and blanks in CR LF, leaves the
// executable's folder; a folder the program may not write is still the class folder (the
// trainer refuses the sign-in there, with its own message).
TEST(FindClassFolder, ConfWithoutAFolderAndAReadOnlyFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString conf = dir.filePath(QStringLiteral("hapmolen.conf"));
    QFile file(conf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# klasmap=/oud\r\n\r\n   \r\n; klasmap=/ook/oud\r\n");
    file.close();
    const QString exe = dir.filePath(QStringLiteral("bin"));
    // Both klasmap lines are comments, one with # and one with a semicolon, so the file counts as
    // naming nothing and the last source is used.
    EXPECT_EQ(find_class_folder({QString(), QString(), conf, exe}).source,
              ClassFolderSource::executable_folder);

    const QString read_only = dir.filePath(QStringLiteral("alleen lezen"));
    ASSERT_TRUE(QDir().mkpath(read_only));
    // The owner may list and enter this folder but not write in it.
    ASSERT_TRUE(QFile::setPermissions(read_only, QFile::ReadOwner | QFile::ExeOwner));
    // The same QFile still names hapmolen.conf, so this replaces the lines written above.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("klasmap = ") + read_only.toUtf8() + "\r\n");
    file.close();
    const ClassFolder found = find_class_folder({QString(), QString(), conf, exe});
    EXPECT_EQ(found.folder, QDir::toNativeSeparators(read_only));
    EXPECT_EQ(found.source, ClassFolderSource::conf_file);
    EXPECT_TRUE(class_folder_problem(read_only).isEmpty());
    // Write permission is given back before the temporary directory is cleaned up.
    QFile::setPermissions(read_only, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(ClassFolderProblem, NamesAFolderThatCannotBeRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString closed = dir.filePath(QStringLiteral("dicht"));
    ASSERT_TRUE(QDir().mkpath(closed));
    ASSERT_TRUE(QFile::setPermissions(closed, QFile::WriteOwner));
    // Root can read the folder whatever its mode, and then the message under test would not come.
    // The permissions are restored inside this branch because GTEST_SKIP returns from the test at
    // once.
    if (QFileInfo(closed).isReadable()) {
        QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "permissions do not bind this account (root, or Windows)";
    }
    EXPECT_EQ(
        class_folder_problem(closed),
        QStringLiteral("De klasmap kan niet gelezen worden:\n") + QDir::toNativeSeparators(closed));
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// An installed program is tested against a configuration file of its own.
TEST(SystemConfFile, TheEnvironmentNamesAnother) {
    const QByteArray saved = qgetenv(conf_file_variable);
    // qgetenv gives an empty value both for an unset variable and for an empty one, so whether it
    // was set is kept apart.
    const bool was_set = qEnvironmentVariableIsSet(conf_file_variable);
    qputenv(conf_file_variable, "/tmp/proef/hapmolen.conf");
    EXPECT_EQ(system_conf_file(), QStringLiteral("/tmp/proef/hapmolen.conf"));
    // With the variable gone the platform's default shows: no file on Windows, /etc/hapmolen.conf
    // elsewhere.
    qunsetenv(conf_file_variable);
#if defined(Q_OS_WIN)
    EXPECT_TRUE(system_conf_file().isEmpty());
#else
    EXPECT_EQ(system_conf_file(), QStringLiteral("/etc/hapmolen.conf"));
#endif
    // The environment is shared by all tests in the process. If the variable was not set before,
    // the qunsetenv above has already left it as it was.
    if (was_set) {
        qputenv(conf_file_variable, saved);
    }
}

}  // namespace
}  // namespace hpm
