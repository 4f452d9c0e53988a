// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two trainers on one class folder, as two desktops of the classroom run them: each one a
// process of its own with its own pupil lock (tests/support/trainer_session.cpp).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <memory>

namespace hpm {
namespace {

using namespace Qt::StringLiterals;

// A missing file and an empty one both give an empty array, so the tests ask QFile::exists when
// the difference matters.
QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE leaves the function with a bare return. The file is closed on
// return, so a trainer started afterwards finds all the bytes.
void put_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray pupil_file(const char* full_name) {
    return QByteArray("[instellingen]\r\nhele_naam=") + full_name +
           "\r\n[sommen]\r\nvolgende_som=1\r\ntot.tijd=0\r\n";
}

// Each test gets a fresh folder with two pupils who have no log yet. The trainers are declared
// after the folder and killed in TearDown, so no process is still using it when it is removed.
class TwoTrainers : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        put_file(dir.filePath(u"init.ini"_s),
                 "[instellingen]\r\nsommenbestand=sommen.hpm\r\ndefaultoverwrite=1\r\n");
        put_file(dir.filePath(u"sommen.hpm"_s), "100,7\r\n250,5\r\n");
        put_file(dir.filePath(u"janVri.ini"_s), pupil_file("jan de vries"));
        put_file(dir.filePath(u"pietBak.ini"_s), pupil_file("piet bakker"));
    }
    void TearDown() override {
        // Also reaps trainers that a test left running, such as the refused one, or that a failed
        // assertion never stopped.
        for (auto& t : trainers) {
            t->kill();
            t->waitForFinished();
        }
    }

    // Starts a trainer that signs the pupil in; its lines up to "working" or an end.
    QProcess& start(const QString& first, const QString& last, QStringList* said) {
        // The vector may move its pointers when it grows, but each QProcess stays where it is, so
        // the reference from an earlier start holds.
        trainers.push_back(std::make_unique<QProcess>());
        QProcess& t = *trainers.back();
        t.start(QStringLiteral(HPM_TRAINER_SESSION), {dir.path(), first, last});
        EXPECT_TRUE(t.waitForStarted());
        for (;;) {
            // Lines already buffered come first, since waitForReadyRead waits for new output only.
            // The 30 seconds apply to each wait, not to the whole start.
            if (!t.canReadLine() && !t.waitForReadyRead(30000))
                break;
            // One read may bring several lines. Those after the closing one stay buffered for stop
            // to collect.
            while (t.canReadLine()) {
                const QString line = QString::fromUtf8(t.readLine()).trimmed();
                said->append(line);
                if (line == u"working" || line == u"not working" || line == u"ended")
                    return t;
            }
        }
        ADD_FAILURE() << "the trainer said nothing more";
        return t;
    }
    static QStringList stop(QProcess& t) {
        t.write("stop\n");
        // Sends what is still pending, then gives the trainer an end of input after "stop".
        t.closeWriteChannel();
        EXPECT_TRUE(t.waitForFinished(30000));
        // Without SkipEmptyParts, "ended\n" would give a second, empty entry and the comparisons
        // with one line would fail.
        return QString::fromUtf8(t.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> trainers;
};

TEST_F(TwoTrainers, TheSamePupilIsRefusedOnTheSecondWithTheFirstOnesName) {
    QStringList first, second;
    QProcess& a = start(u"Jan"_s, u"de Vries"_s, &first);
    ASSERT_EQ(first, QStringList{u"working"_s});
    // Taken after the sign-in, so changes by the first trainer itself do not count against the
    // second.
    const QByteArray ini_before = file_bytes(path("janVri.ini"));

    start(u"Jan"_s, u"de Vries"_s, &second);
    // Both trainers run on this machine, so the first one's computer name is the local host name.
    EXPECT_EQ(second, QStringList({u"message Deze leerling werkt al op computer "_s +
                                       QSysInfo::machineHostName() +
                                       u".|Stop daar eerst, of roep de begeleider!"_s,
                                   u"not working"_s}));
    EXPECT_EQ(file_bytes(path("janVri.ini")), ini_before);
    // Neither the refused trainer nor the first, still working, has written a log at this point.
    EXPECT_FALSE(QFile::exists(path("janVri.log")));

    // The first session ends whole, and leaves the pupil free.
    EXPECT_EQ(stop(a), QStringList{u"ended"_s});
    EXPECT_TRUE(file_bytes(path("janVri.log")).startsWith("nieuwe sessie van: jan de vries"));
    EXPECT_FALSE(QFile::exists(path("janVri.lock")));
}

TEST_F(TwoTrainers, TwoPupilsAtOnceBothKeepTheirSessions) {
    QStringList jan, piet;
    QProcess& a = start(u"Jan"_s, u"de Vries"_s, &jan);
    QProcess& b = start(u"Piet"_s, u"Bakker"_s, &piet);
    ASSERT_EQ(jan, QStringList{u"working"_s});
    ASSERT_EQ(piet, QStringList{u"working"_s});
    // Stopped in the opposite order to the starts, so Piet's session ends while Jan's is still
    // open.
    EXPECT_EQ(stop(b), QStringList{u"ended"_s});
    EXPECT_EQ(stop(a), QStringList{u"ended"_s});
    for (const auto& [log, name] :
         {std::pair{"janVri.log", "jan de vries"}, std::pair{"pietBak.log", "piet bakker"}}) {
        const QByteArray text = file_bytes(path(log));
        // A block written to the other pupil's log would make one count 2 and the other 0.
        EXPECT_EQ(text.count("nieuwe sessie van: "), 1) << log;
        EXPECT_TRUE(text.startsWith(QByteArray(QByteArray("nieuwe sessie van: ") + name))) << log;
    }
    // The trailing star also catches files with something added after ".lock".
    EXPECT_EQ(QDir(dir.path()).entryList({u"*.lock*"_s}, QDir::Files), QStringList());
}

TEST_F(TwoTrainers, AKilledTrainerDoesNotLockItsPupilOut) {
    QStringList first, second;
    QProcess& a = start(u"Jan"_s, u"de Vries"_s, &first);
    ASSERT_EQ(first, QStringList{u"working"_s});
    a.kill();  // SIGKILL where there is one: the lock stays behind
    // The process must be gone before the next start, or the pupil would still be held by a live
    // trainer.
    ASSERT_TRUE(a.waitForFinished());
    // Without a lock left behind, the second sign-in would prove nothing.
    ASSERT_TRUE(QFile::exists(path("janVri.lock")));

    QProcess& b = start(u"Jan"_s, u"de Vries"_s, &second);
    EXPECT_EQ(second, QStringList{u"working"_s});
    EXPECT_EQ(stop(b), QStringList{u"ended"_s});
    EXPECT_FALSE(QFile::exists(path("janVri.lock")));
}

}  // namespace
}  // namespace hpm
