// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_access.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace hpm {
namespace {

#ifdef Q_OS_UNIX

// Checks the careful open calls, and the truncate, sync and rename, against real files in
// temporary folders, on Unix only. A Planted puts one kind of thing under the name to be opened
// and a bait file in a second folder; a test then acts on the name and reads the bait back to see
// whether a write went through a link. An open may create or change what lies there, so the table
// test makes a new Planted for each of its three opens.
QByteArray bytes_of(const QString& path) {
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(weg)");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed ASSERT only returns from put itself, which must therefore be void; the caller
    // carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

enum class Kind { regular, missing, link, dangling_link, fifo, folder, second_name };

// Members are initialised in the order they stand in: both folders must come before outside and
// path, which are built from them. The folders are removed together with the object.
struct Planted {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    QString outside = elsewhere.filePath(QStringLiteral("van_de_leraar"));
    QString path = folder.filePath(QStringLiteral("janVri.log"));

    // The work sits in plant because the ASSERT macros return from their function, which a
    // constructor does not allow.
    explicit Planted(Kind kind) { plant(kind); }

    void plant(Kind kind) {
        put(outside, "geheim");
        const std::filesystem::path name(QFile::encodeName(path).toStdString());
        switch (kind) {
            case Kind::regular:
                put(path, "oud");
                break;
            case Kind::missing:
                break;
            case Kind::link:
                std::filesystem::create_symlink(QFile::encodeName(outside).toStdString(), name);
                break;
            case Kind::dangling_link:
                // The target is never made. An open that followed the link while creating would
                // make "nieuw" in the other folder, and the create case looks for exactly that.
                std::filesystem::create_symlink(
                    QFile::encodeName(elsewhere.filePath(QStringLiteral("nieuw"))).toStdString(),
                    name);
                break;
            case Kind::fifo:
                // A plain blocking open of a FIFO waits for the other end, so a careless open
                // would hang the test here instead of failing it.
                ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
                break;
            case Kind::folder:
                ASSERT_TRUE(QDir().mkdir(path));
                break;
            case Kind::second_name:
                put(path, "oud");
                // After this, path and "ander" are two names of one file, which still counts as a
                // regular file; only its link count gives it away.
                std::filesystem::create_hard_link(
                    name,
                    QFile::encodeName(folder.filePath(QStringLiteral("ander"))).toStdString());
                break;
        }
    }
};

// What each careful open makes of what a pupil may have put under a file's name. None of them
// waits (a FIFO included), and none reaches the file outside the folder.
TEST(FileAccess, EachOpenJudgesWhatHasTheName) {
    const struct {
        Kind kind;
        FileOpen read, append, create;
    } cases[] = {
        {Kind::regular, FileOpen::opened, FileOpen::opened, FileOpen::not_regular},
        {Kind::missing, FileOpen::missing, FileOpen::opened, FileOpen::opened},
        {Kind::link, FileOpen::not_regular, FileOpen::not_regular, FileOpen::not_regular},
        {Kind::dangling_link, FileOpen::not_regular, FileOpen::not_regular, FileOpen::not_regular},
        {Kind::fifo, FileOpen::not_regular, FileOpen::not_regular, FileOpen::not_regular},
        {Kind::folder, FileOpen::not_regular, FileOpen::not_regular, FileOpen::not_regular},
        // Reading a second name is harmless; writing through one would reach the other file.
        {Kind::second_name, FileOpen::opened, FileOpen::not_regular, FileOpen::not_regular},
    };
    const auto rights = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        {
            Planted p(c.kind);
            QFile f;
            EXPECT_EQ(open_for_reading(f, p.path), c.read);
            // The handle may be open only when the result says so; each refusal leaves it closed.
            EXPECT_EQ(f.isOpen(), c.read == FileOpen::opened);
        }
        {
            Planted p(c.kind);
            QFile f;
            bool created = false;
            EXPECT_EQ(open_for_append(f, p.path, rights, &created), c.append);
            // A regular file also opens for append, but was there already, so created stays false
            // for it.
            EXPECT_EQ(created, c.kind == Kind::missing);
            // Reached for the regular and the missing kind: "oud" becomes "oud+", and the new file
            // holds just "+".
            if (f.isOpen()) {
                EXPECT_EQ(f.write("+"), 1);
                f.close();
                EXPECT_TRUE(bytes_of(p.path).endsWith('+'));
            }
            EXPECT_EQ(bytes_of(p.outside), QByteArray("geheim"));
        }
        {
            Planted p(c.kind);
            QFile f;
            EXPECT_EQ(create_new_file(f, p.path, rights), c.create);
            EXPECT_EQ(bytes_of(p.outside), QByteArray("geheim"));
            EXPECT_FALSE(QFile::exists(p.elsewhere.filePath(QStringLiteral("nieuw"))));
        }
    }
}

// The cut goes straight through the handle, also when the disk could not take what was written.
TEST(FileAccess, TruncateAndRenameWorkOnTheFileItself) {
    Planted p(Kind::regular);
    QFile f;
    bool created = false;
    ASSERT_EQ(
        open_for_append(f, p.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner, &created),
        FileOpen::opened);
    ASSERT_EQ(f.write("-half"), 5);
    // Three bytes plus the five of "-half" make eight; cutting back to three leaves "oud".
    EXPECT_TRUE(truncate_open_file(f, 3));
    EXPECT_TRUE(sync_open_file(f));
    f.close();
    EXPECT_EQ(bytes_of(p.path), QByteArray("oud"));

    // Renamed onto a link, the new file takes the link's place; the link's target stays.
    QFile::remove(p.path);
    std::filesystem::create_symlink(QFile::encodeName(p.outside).toStdString(),
                                    QFile::encodeName(p.path).toStdString());
    const QString fresh = p.folder.filePath(QStringLiteral("nieuw"));
    put(fresh, "nieuw");
    EXPECT_TRUE(rename_over(fresh, p.path));
    EXPECT_EQ(bytes_of(p.path), QByteArray("nieuw"));
    // Reading the name would also give "nieuw" if the link had stayed and its target been
    // overwritten. This check and the next rule that out.
    EXPECT_FALSE(QFileInfo(p.path).isSymLink());
    EXPECT_EQ(bytes_of(p.outside), QByteArray("geheim"));
}

#endif

}  // namespace
}  // namespace hpm
