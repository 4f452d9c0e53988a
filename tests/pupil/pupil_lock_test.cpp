// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/pupil_lock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>

#include "pupil/pupil_files.h"
#include "support/fake_ports.h"

namespace hpm {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Checks the pupil lock from the bytes of its file up to the end of a session that writes under
// it. The tests of the lock itself work in a temporary folder, where the key janVri gives
// janVri.lock, and another computer is played by a second PupilLock or by a lock file written
// directly with put_lock. Whether a process lives is answered by two fixed functions, and age is
// set through the file's modification time, so the outcomes depend on neither real processes nor
// waiting.
bool always_alive(qint64) {
    return true;
}
bool never_alive(qint64) {
    return false;
}

LockOwner owner(const char* host, const char* machine, qint64 pid) {
    LockOwner o;
    o.host_name = QString::fromLatin1(host);
    o.machine_id = QByteArray(machine);
    o.pid = pid;
    o.program = QStringLiteral("hapmolen");
    return o;
}

// The owner behind the locks called mine. Its process id 4000 comes back in the take-over table as
// the id of an earlier run on the same computer.
const LockOwner here = owner("LOKAAL-03", "id-03", 4000);

// A file that cannot be opened reads as empty bytes, so a missing lock fails a comparison with
// real lock bytes instead of ending the test.
QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A lock file as another session left it, last written `age` ago.
void put_lock(const QString& path, const QByteArray& bytes, std::chrono::seconds age = 0s) {
    // WriteOnly empties an existing file first, so a lock already there is replaced as a whole.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // The time is set after the write is closed, because writing stamps the file with the present
    // time.
    if (age > 0s) {
        // ReadWrite keeps the contents, where WriteOnly would empty the file again. An ASSERT that
        // fails in this helper ends the helper and not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-age.count()),
                                  QFileDevice::FileModificationTime));
    }
}

TEST(LockFile, OwnerReadsBackAndBadFilesNameNobody) {
    LockOwner odd = owner("", "", 12);
    odd.host_name = QStringLiteral("lokaal 7=b\u00e9ta\r\n");
    odd.machine_id = QByteArray("\x00\xff=\n", 4);
    EXPECT_EQ(parse_lock_file(lock_file_bytes(odd)), odd);
    EXPECT_EQ(parse_lock_file(lock_file_bytes(here)), here);

    const struct {
        const char* bytes;
        bool owner;
    } cases[] = {
        {"", false},
        {"host=LOKAAL-07\r\nmachine=x\r\npid=", false},  // torn before the process id
        {"host=LOKAAL-07\r\npid=0\r\n", false},
        {"host=LOKAAL-07\r\npid=-5\r\n", false},
        {"host=LOKAAL-07\r\npid=12x\r\n", false},
        {"host=\r\npid=12\r\n", false},
        {"host=LOKAAL-07\npid=12\n", true},  // LF line ends, no machine id
        {"pid=12\r\nhost=LOKAAL-07\r\nhost=ANDER\r\npid=99\r\n", true},
    };
    for (const auto& c : cases) {
        const auto read = parse_lock_file(QByteArray(c.bytes));
        ASSERT_EQ(read.has_value(), c.owner) << c.bytes;
        if (read) {
            EXPECT_EQ(read->host_name, u"LOKAAL-07"_s) << c.bytes;
            EXPECT_EQ(read->pid, 12) << c.bytes;
        }
    }
}

// Names beyond any real one are cut, on writing and reading alike: whatever is written is read
// back whole, never cut by the reader's 4 KiB, and a character outside the basic plane is never
// halved.
TEST(LockFile, OverlongNamesAreCutAndTheLockStillFitsWhatIsRead) {
    LockOwner big = owner("", "", 77);
    for (int i = 0; i < 1000; ++i) big.host_name += QStringLiteral("\U0001F600");  // 2 QChars
    big.program = QString(1000, u'\u00e9');
    big.machine_id = QByteArray(1000, '\xff');
    big.stale_seconds = 30;
    big.progress = LockProgress{2147483647, 2147483647};
    const QByteArray bytes = lock_file_bytes(big);
    EXPECT_LT(bytes.size(), 4096);
    const auto read = parse_lock_file(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->host_name.size(), 254);  // 127 whole characters
    EXPECT_EQ(read->host_name, big.host_name.first(254));
    EXPECT_EQ(read->program, QString(64, u'\u00e9'));
    EXPECT_EQ(read->machine_id, QByteArray(128, '\xff'));
    EXPECT_EQ(read->progress, big.progress);
    EXPECT_EQ(lock_file_bytes(*read), bytes);
}

// The trainer and the supervisor's program of an earlier version, as they were released, read
// only the owner, and still run beside this one on the computers of a class.
std::optional<std::pair<QString, qint64>> released_reader(QByteArrayView bytes) {
    QString host;
    qint64 pid = 0;
    bool have_host = false, have_pid = false;
    for (const QByteArray& raw :
         bytes.first(qMin(bytes.size(), qsizetype{4096})).toByteArray().split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray name = line.first(eq).trimmed();
        const QByteArray value = QByteArray::fromPercentEncoding(line.sliced(eq + 1).trimmed());
        if (name == "host" && !std::exchange(have_host, true))
            host = QString::fromUtf8(value);
        if (name == "pid" && !std::exchange(have_pid, true))
            pid = value.toLongLong();
    }
    if (host.isEmpty() || pid <= 0)
        return std::nullopt;
    return std::pair{host, pid};
}

TEST(LockFile, OldAndNewLocksReadAlikeByOldAndNewReaders) {
    const LockOwner plain = owner("LOKAAL-07", "id-07", 4242);
    LockOwner working = plain;
    working.progress = LockProgress{5, 3};
    LockOwner workshop = plain;
    workshop.program = QStringLiteral("hapmolen-begeleider");
    workshop.stale_seconds = 30;
    const QByteArray old_lock =
        "host=LOKAAL-07\r\nmachine=id-07\r\npid=4242\r\nprogram=hapmolen\r\n";
    const struct {
        const char* what;
        QByteArray bytes;
        std::optional<LockProgress> progress;
        int stale_seconds;
    } cases[] = {
        {"an old trainer's lock", old_lock, std::nullopt, 0},
        {"this trainer at the start window", lock_file_bytes(plain), std::nullopt, 0},
        {"this trainer at work", lock_file_bytes(working), LockProgress{5, 3}, 0},
        {"the workshop's", lock_file_bytes(workshop), std::nullopt, 30},
        {"progress read while it was written", old_lock + "sum=         5\r\ndo",
         LockProgress{5, 0}, 0},
        {"progress and age by hand", old_lock + "sum=x\r\ndone=2\r\nstale=0\r\n", std::nullopt, 0},
        {"negative progress", old_lock + "sum=-4\r\ndone=-1\r\nstale=-30\r\n", std::nullopt, 0},
        {"no sums done said", old_lock + "sum=3\r\ndone=veel\r\n", LockProgress{3, 0}, 0},
    };
    for (const auto& c : cases) {
        const auto now = parse_lock_file(c.bytes);
        ASSERT_TRUE(now) << c.what;
        EXPECT_TRUE(same_holder(*now, c.stale_seconds ? workshop : plain)) << c.what;
        EXPECT_EQ(now->progress, c.progress) << c.what;
        EXPECT_EQ(now->stale_seconds, c.stale_seconds) << c.what;
        EXPECT_EQ(released_reader(c.bytes), (std::pair{u"LOKAAL-07"_s, qint64{4242}})) << c.what;
    }
    // The owner's lines stay where the released readers and writers had them.
    EXPECT_TRUE(lock_file_bytes(working).startsWith(old_lock));
}

// The names match whatever their case, and a name is needed before the suffix: .lock alone is no
// helper file. The part before .peil has sixteen hexadecimal digits in the row that matches, and
// 12 is too short.
TEST(LockFile, ReadersKnowTheLockingsFilesFromAPupils) {
    const struct {
        const char* name;
        bool helper;
    } cases[] = {
        {"janVri.lock", true},      {"JANVRI.LOCK", true},
        {"janVri.lock.neem", true}, {"janVri.lock.0123456789abcdef.peil", true},
        {"janVri.ini", false},      {"janVri.log", false},
        {"janVri.dat", false},      {".lock", false},
        {"janVri.lock.ini", false}, {"janVri.lock.12.peil", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_class_folder_helper_file(QString::fromLatin1(c.name)), c.helper) << c.name;
}

// An empty name is what a torn lock file gives, since it names no holder. The text then speaks of
// another computer.
TEST(LockFile, RefusalNamesTheHoldersComputer) {
    EXPECT_EQ(pupil_lock_refusal(u"LOKAAL-07"_s),
              u"Deze leerling werkt al op computer LOKAAL-07.\r\n"
              u"Stop daar eerst, of roep de begeleider!"_s);
    EXPECT_EQ(pupil_lock_refusal(QString()),
              u"Deze leerling werkt al op een andere computer.\r\n"
              u"Stop daar eerst, of roep de begeleider!"_s);
}

TEST(LockFile, StaleAgeIsFiveMinutesUnlessTheEnvironmentShortensIt) {
    // The variable belongs to the whole process, so it is cleared before the first check and again
    // at the end; otherwise it would shorten the stale age in later tests of the same run.
    qunsetenv("HAPMOLEN_LOCK_STALE_SECONDS");
    EXPECT_EQ(default_stale_lock_age(), 5min);
    // A value of 2 means 2 seconds. Zero, a negative number and a word fall back to the 5 minutes.
    for (const auto& [value, age] : {std::pair{"2", std::chrono::milliseconds(2s)},
                                     {"0", std::chrono::milliseconds(5min)},
                                     {"-3", std::chrono::milliseconds(5min)},
                                     {"soon", std::chrono::milliseconds(5min)}}) {
        qputenv("HAPMOLEN_LOCK_STALE_SECONDS", value);
        EXPECT_EQ(default_stale_lock_age(), age) << value;
    }
    qunsetenv("HAPMOLEN_LOCK_STALE_SECONDS");
}

// Each test gets a new fixture and with it a new folder, which QTemporaryDir removes at the end,
// so no lock reaches the next test.
class PupilLockTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString lock_path() const { return dir.filePath(QStringLiteral("janVri.lock")); }
    // Nothing but the pupil's own files (none here) may be left behind.
    QStringList leftovers() const {
        // Hidden is in the filter because a file whose name starts with a dot would otherwise be
        // left out and pass for cleaned up.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

TEST_F(PupilLockTest, TakenUntilReleasedAndRefusedToOthersMeanwhile) {
    PupilLock mine(dir.path(), u"janVri"_s, here, &always_alive);
    EXPECT_EQ(mine.take().outcome, LockOutcome::taken);
    EXPECT_TRUE(mine.held());
    EXPECT_EQ(file_bytes(lock_path()), lock_file_bytes(here));
    EXPECT_EQ(mine.take().outcome, LockOutcome::taken);  // held already

    PupilLock theirs(dir.path(), u"janVri"_s, owner("LOKAAL-07", "id-07", 77), &always_alive);
    const LockTake refused = theirs.take();
    EXPECT_EQ(refused.outcome, LockOutcome::refused);
    EXPECT_EQ(refused.holder_host, u"LOKAAL-03"_s);
    EXPECT_FALSE(theirs.held());
    theirs.release();  // not held: must leave the holder's lock alone
    EXPECT_TRUE(QFileInfo::exists(lock_path()));

    // A lock is for one pupil: another key in the same folder can be taken while janVri is still
    // held.
    PupilLock other_pupil(dir.path(), u"pietJan"_s, owner("LOKAAL-07", "id-07", 77), &always_alive);
    EXPECT_EQ(other_pupil.take().outcome, LockOutcome::taken);

    mine.release();
    // A second release must do nothing, as the first one already gave the lock up.
    mine.release();
    other_pupil.release();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    // The object that was refused earlier can simply try again once the holder has released.
    EXPECT_EQ(theirs.take().outcome, LockOutcome::taken);
}

TEST_F(PupilLockTest, LeftLocksAreTakenOverOnlyWhenStale) {
    // Fresh means written just now; old means written 10 minutes ago, past the 5 minutes.
    LockOwner at_work = owner("LOKAAL-07", "id-07", 55);
    at_work.progress = LockProgress{4, 2};
    LockOwner workshop = owner("LOKAAL-07", "id-07", 55);
    workshop.stale_seconds = 30;
    LockOwner patient = owner("LOKAAL-07", "id-07", 55);
    patient.stale_seconds = 99999;
    const struct {
        const char* what;
        QByteArray lock;
        std::chrono::seconds age;
        ProcessAlive alive;
        bool taken;
        const char* holder;
    } cases[] = {
        {"this computer, process gone", lock_file_bytes(owner("LOKAAL-03", "id-03", 55)), 0s,
         &never_alive, true, ""},
        {"this computer, process alive", lock_file_bytes(owner("LOKAAL-03", "id-03", 55)), 0s,
         &always_alive, false, "LOKAAL-03"},
        {"this computer, our own process id from an earlier run",
         lock_file_bytes(owner("lokaal-03", "id-03", 4000)), 0s, &always_alive, true, ""},
        {"a clone with our host name, process gone",
         lock_file_bytes(owner("LOKAAL-03", "id-99", 55)), 0s, &never_alive, false, "LOKAAL-03"},
        {"a clone with our host name, old", lock_file_bytes(owner("LOKAAL-03", "id-99", 55)), 600s,
         &always_alive, true, ""},
        {"another computer, fresh", lock_file_bytes(owner("LOKAAL-07", "id-07", 55)), 0s,
         &never_alive, false, "LOKAAL-07"},
        {"another computer, old", lock_file_bytes(owner("LOKAAL-07", "id-07", 55)), 600s,
         &always_alive, true, ""},
        {"torn, fresh", QByteArray("host=LOK"), 0s, &never_alive, false, ""},
        {"torn, old", QByteArray("host=LOK"), 600s, &always_alive, true, ""},
        // Killed between making and writing it: nobody writes so slowly, on any computer.
        {"empty, fresh", QByteArray(), 0s, &always_alive, false, ""},
        {"empty, 31 s", QByteArray(), 31s, &always_alive, true, ""},
        {"torn, 31 s", QByteArray("host=LOKAAL-07\r\nmachine=id-07\r\npid="), 31s, &always_alive,
         true, ""},
        {"binary, 31 s",
         QByteArray("\x7f"
                    "ELF\0\xff\xfe\n=\n",
                    10),
         31s, &always_alive, true, ""},
        {"another computer at work, 31 s", lock_file_bytes(at_work), 31s, &always_alive, false,
         "LOKAAL-07"},
        // The workshop holds a lock for a moment and says so.
        {"the workshop's, 20 s", lock_file_bytes(workshop), 20s, &always_alive, false, "LOKAAL-07"},
        {"the workshop's, 31 s", lock_file_bytes(workshop), 31s, &always_alive, true, ""},
        {"a longer age than ours asked", lock_file_bytes(patient), 600s, &always_alive, true, ""},
    };
    for (const auto& c : cases) {
        put_lock(lock_path(), c.lock, c.age);
        PupilLock mine(dir.path(), u"janVri"_s, here, c.alive, 5min);
        const LockTake take = mine.take();
        EXPECT_EQ(take.outcome, c.taken ? LockOutcome::taken : LockOutcome::refused) << c.what;
        EXPECT_EQ(take.holder_host, QString::fromLatin1(c.holder)) << c.what;
        EXPECT_EQ(file_bytes(lock_path()), c.taken ? lock_file_bytes(here) : c.lock) << c.what;
        mine.release();
        QFile::remove(lock_path());
        EXPECT_TRUE(leftovers().isEmpty())
            << c.what << ": " << leftovers().join(u' ').toStdString();
    }
}

// A take-over's guard that a killed taker left is judged as a lock is: the left lock behind it
// (this computer, its process gone) is taken once the guard is stale, and the guard goes too.
TEST_F(PupilLockTest, ALeftGuardHoldsATakeOverUpOnlyWhileItMayBeInUse) {
    const QString guard = dir.filePath(u"janVri.lock.neem"_s);
    const QByteArray left = lock_file_bytes(owner("LOKAAL-03", "id-03", 55));
    LockOwner taker = owner("LOKAAL-07", "id-07", 77);
    taker.stale_seconds = 30;
    const QByteArray guard_of_this_version = lock_file_bytes(taker);
    const struct {
        const char* what;
        QByteArray guard;
        std::chrono::seconds age;
        bool taken;
    } cases[] = {
        {"empty, fresh", QByteArray(), 0s, false},
        {"empty, 31 s", QByteArray(), 31s, true},
        {"torn, 31 s", QByteArray("host=LOKAAL-07\r\npi"), 31s, true},
        {"another computer's, fresh", lock_file_bytes(owner("LOKAAL-07", "id-07", 77)), 0s, false},
        {"another computer's, old", lock_file_bytes(owner("LOKAAL-07", "id-07", 77)), 600s, true},
        {"this version's from another computer, 31 s", guard_of_this_version, 31s, true},
        {"this computer's, process gone", left, 0s, true},
    };
    for (const auto& c : cases) {
        put_lock(lock_path(), left);
        put_lock(guard, c.guard, c.age);
        PupilLock mine(dir.path(), u"janVri"_s, here, &never_alive, 5min);
        const LockTake take = mine.take();
        EXPECT_EQ(take.outcome, c.taken ? LockOutcome::taken : LockOutcome::refused) << c.what;
        EXPECT_EQ(QFileInfo::exists(guard), !c.taken) << c.what;
        mine.release();
        QFile::remove(lock_path());
        QFile::remove(guard);
        EXPECT_TRUE(leftovers().isEmpty())
            << c.what << ": " << leftovers().join(u' ').toStdString();
    }
}

// The progress goes into the lock at once, and its rewrites keep the file's length, so a
// reader meanwhile finds the owner whole; a lock cut short in its progress is still ours.
TEST_F(PupilLockTest, ProgressIsWrittenAtOnceAndTheOwnerStaysWhole) {
    PupilLock mine(dir.path(), u"janVri"_s, here, &always_alive, 5min);
    ASSERT_EQ(mine.take().outcome, LockOutcome::taken);
    EXPECT_EQ(parse_lock_file(file_bytes(lock_path()))->progress, std::nullopt);
    ASSERT_TRUE(mine.set_progress({1, 0}));
    const qint64 size = QFileInfo(lock_path()).size();
    ASSERT_TRUE(mine.set_progress({12, 11}));
    EXPECT_EQ(QFileInfo(lock_path()).size(), size);
    EXPECT_EQ(parse_lock_file(file_bytes(lock_path()))->progress, (LockProgress{12, 11}));

    const QByteArray whole = file_bytes(lock_path());
    put_lock(lock_path(), whole.first(whole.size() - 6));
    ASSERT_TRUE(mine.refresh());
    EXPECT_EQ(file_bytes(lock_path()), whole);
    mine.release();
    EXPECT_FALSE(QFileInfo::exists(lock_path()));
}

TEST_F(PupilLockTest, TheSessionShowsWhereItIsButNotTheDemo) {
    Session s;
    SessionLock session_lock(here, &always_alive, 5min);
    s.pupil_lock = &session_lock;
    s.pupil_ini_path = dir.filePath(u"janVri.ini"_s);
    ASSERT_EQ(take_pupil_lock(s).outcome, LockOutcome::taken);
    s.sum_index = 7;
    s.somcnteff = 10;                   // nine sums done in all
    s.scores.sums_counted_at_load = 6;  // six of them before this session
    show_progress_in_lock(s);
    EXPECT_EQ(parse_lock_file(file_bytes(lock_path()))->progress, (LockProgress{7, 3}));
    s.demo_mode = 1;
    s.sum_index = 1;
    show_progress_in_lock(s);
    EXPECT_EQ(parse_lock_file(file_bytes(lock_path()))->progress, (LockProgress{7, 3}));
}

// A lock that is there but cannot be read (here a link to a folder, as root may read any file)
// names nobody only because it cannot be read: a session may be keeping it fresh, so the full
// stale age counts, not the short one of a lock left empty.
TEST_F(PupilLockTest, AnUnreadableLockIsNotTakenForAnEmptyOne) {
    const QString folder = dir.filePath(u"map"_s);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"map"_s));
    ASSERT_TRUE(QFile::link(folder, lock_path()));
    for (const QString& path : {folder, lock_path()})
        ASSERT_EQ(QProcess::execute(u"touch"_s, {u"-h"_s, u"-d"_s, u"31 seconds ago"_s, path}), 0);
    PupilLock mine(dir.path(), u"janVri"_s, here, &always_alive, 5min);
    EXPECT_EQ(mine.take().outcome, LockOutcome::refused);
    EXPECT_TRUE(QFileInfo(lock_path()).isSymLink());
    ASSERT_TRUE(QFile::remove(lock_path()));
}

TEST_F(PupilLockTest, RefreshKeepsALockFreshAndNoticesATakeOver) {
    PupilLock mine(dir.path(), u"janVri"_s, here, &always_alive, 5min);
    ASSERT_EQ(mine.take().outcome, LockOutcome::taken);
    // As if the last refresh was long ago: a refresh stamps it fresh again.
    {
        // The file is closed at the end of this block, before refresh opens it.
        QFile f(lock_path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                  QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(mine.refresh());
    EXPECT_EQ(file_bytes(lock_path()), lock_file_bytes(here));
    PupilLock theirs(dir.path(), u"janVri"_s, owner("LOKAAL-07", "id-07", 77), &always_alive, 5min);
    // Without the refresh the lock would be 600 seconds old and another computer could take it, as
    // in the table above.
    EXPECT_EQ(theirs.take().outcome, LockOutcome::refused);

    // A lock file that cannot be opened for a moment (here: a folder in its place) is not
    // refreshed, but it is still ours.
    ASSERT_TRUE(QFile::remove(lock_path()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"janVri.lock"_s));
    // False from refresh has two meanings, and held tells them apart: still true when the file
    // could not be opened, false once another owner was read from it.
    EXPECT_FALSE(mine.refresh());
    EXPECT_TRUE(mine.held());
    ASSERT_TRUE(QDir(dir.path()).rmdir(u"janVri.lock"_s));
    // The file is made anew with the same bytes, and refresh accepts it: the lock is known by the
    // owner written in it.
    put_lock(lock_path(), lock_file_bytes(here));
    EXPECT_TRUE(mine.refresh());

    // Silent for longer than the stale age, the lock went to another computer: it is not ours
    // to refresh or remove any more.
    put_lock(lock_path(), lock_file_bytes(owner("LOKAAL-07", "id-07", 77)));
    EXPECT_FALSE(mine.refresh());
    EXPECT_FALSE(mine.held());
    mine.release();
    // The release after the loss must leave the new holder's file alone, or a third computer could
    // take the lock while LOKAAL-07 still works.
    EXPECT_EQ(file_bytes(lock_path()), lock_file_bytes(owner("LOKAAL-07", "id-07", 77)));
}

TEST_F(PupilLockTest, AFolderThatRefusesFilesFailsTheTake) {
    // The folder does not exist, so no lock file can be made in it. That is a failure and not a
    // refusal, because there is no holder to name.
    PupilLock nowhere(dir.filePath(u"missing"_s), u"janVri"_s, here, &always_alive);
    EXPECT_EQ(nowhere.take().outcome, LockOutcome::failed);
    EXPECT_FALSE(nowhere.held());
}

// The end of a session writes only under the pupil's lock: a lock that went to another computer
// (this one slept past the stale age) means that computer's progress is the newer one.
TEST_F(PupilLockTest, SessionEndWritesOnlyUnderThePupilsLock) {
    enum class Lock { kept, removed, taken_by_other };
    const struct {
        const char* what;
        Lock lock;
        // Counts for the ini, the log and the dat file together: either the three are written or
        // none is.
        bool written;
    } cases[] = {{"lock still ours", Lock::kept, true},
                 {"lock file gone: taken again", Lock::removed, true},
                 {"lock lost to LOKAAL-07", Lock::taken_by_other, false}};
    for (const auto& c : cases) {
        Session s;
        testing::FakeWorld world{s};
        SessionLock session_lock(here, &always_alive, 5min);
        // The session keeps just the address, so the lock object has to live until the files are
        // written and the lock is released.
        s.pupil_lock = &session_lock;
        s.program_folder = dir.path();
        // No sign-in runs here, so the key and the paths are filled in by hand. They have to agree
        // with each other and with lock_path.
        s.pupil_key = u"janVri"_s;
        s.pupil_ini_path = dir.filePath(u"janVri.ini"_s);
        s.pupil_log_path = dir.filePath(u"janVri.log"_s);
        s.pupil_dat_path = dir.filePath(u"janVri.dat"_s);
        s.dat_text = u"kopregel"_s;
        ASSERT_EQ(take_pupil_lock(s).outcome, LockOutcome::taken) << c.what;
        if (c.lock == Lock::taken_by_other)
            put_lock(lock_path(), lock_file_bytes(owner("LOKAAL-07", "id-07", 77)));
        else if (c.lock == Lock::removed)
            QFile::remove(lock_path());

        write_pupil_files(s, world.io);
        for (const char* name : {"janVri.ini", "janVri.log", "janVri.dat"})
            EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromLatin1(name))), c.written)
                << c.what << " " << name;
        if (c.written) {
            EXPECT_TRUE(world.dialogs.shown.empty()) << c.what;
            // Holds for the removed lock as well: its file is back with our owner in it, so the
            // writing took place under a lock.
            EXPECT_EQ(file_bytes(lock_path()), lock_file_bytes(here)) << c.what;
        } else {
            // The pupil gets the same text as for a refusal at sign-in, and it names the computer
            // that holds the lock now.
            EXPECT_EQ(world.dialogs.texts(), QStringList{pupil_lock_refusal(u"LOKAAL-07"_s)});
        }
        session_lock.release();
        // The folder is shared by the cases, so pupil files and a lock of LOKAAL-07 left by one
        // case would spoil the next.
        for (const QString& name : leftovers()) QFile::remove(dir.filePath(name));
    }
}

}  // namespace
}  // namespace hpm
