// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/class_model.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <random>

#include "pupil/pupil_lock.h"

namespace hpm::klas {
namespace {

// Sets only the two scores; everything else in the session keeps its default. The falling-scores
// cases therefore differ only in these numbers, the order of the sessions and the reset.
LogSession session(int acc, int eff1) {
    LogSession s;
    s.accscore = acc;
    s.eff1score = eff1;
    return s;
}

// summarise() counts the valid sums numbered strictly below volgende_som, not volgende_som minus
// one. With 6 as the next sum, 1, 2, 4 and 5 lie below it, so four are done. Both 3 and 4 give
// two, since 3 is no valid sum and 4 itself is still to be made. A number past the last sum, such
// as 99, stops at the total of five.
TEST(ClassModel, ProgressCountsTheValidSumsBeforeTheNextOne) {
    ProblemSet set;
    set.file_name = QStringLiteral("sommen.hpm");
    set.valid_sums = {1, 2, 4, 5, 7};  // 3 and 6 are skipped by the trainer
    struct Case {
        int volgende_som;
        int done;
    } cases[] = {{0, 0}, {1, 0}, {3, 2}, {4, 2}, {6, 4}, {8, 5}, {99, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volgende_som);
        PupilRecord p;
        p.ini.volgende_som = c.volgende_som;
        // Spelled in another case than the set's own file name on purpose: the comparison must
        // ignore case, or own_problem_set would become true.
        p.ini.sommenbestand = QStringLiteral("SOMMEN.hpm");
        const PupilSummary s = summarise(p, set, QDateTime::currentDateTime());
        EXPECT_EQ(s.valid_done, c.done);
        EXPECT_EQ(s.valid_total, 5);
        EXPECT_FALSE(s.own_problem_set);
    }
}

// Scores fall when the last session is strictly lower than each of the two before it, in accuracy
// or in efficiency 1; one of the two is enough. In 80, 90, 79 the last is below both, while in 80,
// 60, 60 it only equals its neighbour. The second number of ResetPoint is how many sessions came
// before the reset: with 1, the scores 90, 80, 70, 60 leave 80, 70, 60, which still fall; with 2,
// three sessions leave just one, too few to compare.
TEST(ClassModel, ScoresFallingCountsOnlyTheSessionsSinceTheReset) {
    const QDateTime now(QDate(2026, 12, 22), QTime(9, 0));
    struct Case {
        const char* what;
        std::vector<LogSession> sessions;
        std::optional<ResetPoint> reset;
        bool falling;
    } cases[] = {
        {"two sessions are not enough", {session(80, 80), session(50, 50)}, {}, false},
        {"accuracy below both before",
         {session(80, 70), session(70, 70), session(60, 70)},
         {},
         true},
        {"efficiency 1 below both before",
         {session(70, 80), session(70, 90), session(70, 79)},
         {},
         true},
        {"equal to one before is not lower",
         {session(80, 80), session(60, 60), session(60, 60)},
         {},
         false},
        {"only the last three count",
         {session(10, 10), session(80, 80), session(60, 60), session(70, 70)},
         {},
         false},
        {"the first session after a reset is not compared with those before",
         {session(90, 90), session(90, 90), session(20, 20)},
         ResetPoint{0, 2},
         false},
        {"three sessions after the reset are",
         {session(90, 90), session(80, 80), session(70, 70), session(60, 60)},
         ResetPoint{0, 1},
         true},
        {"a reset of more sessions than the log holds counts as none",
         {session(80, 70), session(70, 70), session(60, 70)},
         ResetPoint{0, 9},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PupilRecord p;
        p.log.sessions = c.sessions;
        // An empty problem set will do here, because the verdict rests on the sessions and the
        // reset alone.
        EXPECT_EQ(summarise(p, ProblemSet{}, now, c.reset).scores_falling, c.falling);
    }
}

// The pause is judged by the date the last session began, as its log writes it; the file's
// time (new after a copy of the folder) only when that date cannot be read.
TEST(ClassModel, LongPauseFromTheSessionDate) {
    // A fixed moment, so that the limit can be tested to the day: 7 December lies 15 calendar days
    // back and is long ago, 8 December lies 14 back and is not. The file ages in those two rows, 0
    // and 30 days, point the other way, so a summary that used the file's time would fail both.
    const QDateTime now(QDate(2026, 12, 22), QTime(9, 0));
    // The two rows with "gisteren" have a date that cannot be read, so the file's age decides: 20
    // days is long, 1 day is not. Without any session the file's age counts too, but only if there
    // is a log at all; the last row has the same 20 days and no log, and gives false.
    struct Case {
        const char* started;  // nullptr: no whole session
        int days_since_file;
        bool has_log;
        bool long_ago;
    } cases[] = {
        {"7-12-2026 18:00:00", 0, true, true},
        {"8-12-2026 23:59:59", 30, true, false},
        {"1 Dec 2026 10:00:00", 0, true, true},
        {"11/30/26 4:00:00 PM", 0, true, true},
        {"gisteren", 20, true, true},
        {"gisteren", 1, true, false},
        {nullptr, 20, true, true},
        {nullptr, 20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.started == nullptr ? "none" : c.started);
        PupilRecord p;
        p.has_log = c.has_log;
        p.log_time = now.addDays(-c.days_since_file);
        if (c.started != nullptr) {
            p.log.sessions.emplace_back();
            p.log.sessions.back().started = QString::fromUtf8(c.started);
        }
        EXPECT_EQ(summarise(p, ProblemSet{}, now).long_ago, c.long_ago);
    }
}

// The mean is kept in whole tenths of a second and a tie goes to the even tenth. Nineteen sums of
// 1 second and one of 2 make 21 seconds over 20 sums, or 10.5 tenths, which becomes 10 and prints
// as "1,0". Likewise 3.5 tenths goes up to 4 and 4.5 goes down to 4. Ordinary rounding up would
// break the rows with 1.05, 0.25 and 0.45.
TEST(ClassModel, MeanSumDurationRoundsHalvesToEven) {
    struct Case {
        std::vector<int> seconds;
        const char* text;
    } cases[] = {
        {{10}, "10,0"},
        {{1, 2}, "1,5"},
        {{1, 1, 2}, "1,3"},
        // 0,25 and 0,35 and 0,45 in tenths: the half goes to the even tenth.
        {{0, 0, 0, 1}, "0,2"},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}, "1,0"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, "0,4"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, "0,4"},
    };
    for (const Case& c : cases) {
        PupilRecord p;
        for (int s : c.seconds) {
            TrailSum t;
            t.seconds = s;
            p.trail.sums.push_back(t);
        }
        const PupilSummary s = summarise(p, ProblemSet{}, QDateTime::currentDateTime());
        // Stops the test when there is no mean, since the next line dereferences it.
        ASSERT_TRUE(s.mean_seconds_tenths.has_value());
        EXPECT_EQ(tenths_text(*s.mean_seconds_tenths), QString::fromUtf8(c.text));
    }
}

// Seconds left over are dropped, not rounded: 3959 seconds is 65 minutes and 59 seconds, shown as
// 1 hour and 05 minutes. Minutes are padded to two digits, and a negative time shows as zero.
TEST(ClassModel, WorkingTimeAsHoursAndMinutes) {
    EXPECT_EQ(hours_minutes(0), QStringLiteral("0 u 00 min"));
    EXPECT_EQ(hours_minutes(3959), QStringLiteral("1 u 05 min"));
    EXPECT_EQ(hours_minutes(-5), QStringLiteral("0 u 00 min"));
}

// A .dat of 100 MB of garbage (digits, blanks, minus signs, line ends and any byte) is read as
// far as the size limit allows and reported; the pupil is still there.
TEST(ClassModel, HugeGarbageTrailIsReadWithinItsLimit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The .ini with a hele_naam makes "rommel" a pupil, so the bad trail has someone to belong to.
    QFile ini(dir.filePath(QStringLiteral("rommel.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[instellingen]\r\nhele_naam=rommel\r\n");
    ini.close();
    QByteArray garbage(100 * 1024 * 1024, Qt::Uninitialized);
    // A fixed seed gives the same garbage on each run, so a failure can be repeated.
    std::mt19937 random(16);
    const char alphabet[] = "0123456789      --\r\n";
    for (char& c : garbage) {
        const auto r = random();
        // Bits 8 to 11 are all zero about once in 16 draws, and then the low byte goes in as it
        // is, whatever it may be. Otherwise a character of the alphabet is taken; the minus one
        // leaves out the terminating NUL.
        c = (r & 0xf00) == 0 ? static_cast<char>(r) : alphabet[r % (sizeof alphabet - 1)];
    }
    QFile dat(dir.filePath(QStringLiteral("rommel.dat")));
    ASSERT_TRUE(dat.open(QIODevice::WriteOnly));
    // A short write, on a full disk for instance, must stop the test here, or the file might stay
    // under the limit that is being tested.
    ASSERT_EQ(dat.write(garbage), garbage.size());
    dat.close();
    // Gives back the 100 MB before load_class() needs memory of its own.
    garbage.clear();

    const ClassModel model = load_class(dir.path(), QDateTime::currentDateTime());
    ASSERT_EQ(model.pupils.size(), 1u);
    const PupilRecord& p = model.pupils[0].record;
    EXPECT_TRUE(p.has_trail);
    EXPECT_GT(p.trail.skipped_lines, 0);
    EXPECT_TRUE(p.errors.join(QLatin1Char('\n')).contains(QStringLiteral("groter dan 64 MB")));
}

// A pipe or a folder under a pupil's file name is reported, never waited on.
TEST(ClassModel, PipesAndFoldersUnderAPupilsFileNamesAreNotRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile ini(dir.filePath(QStringLiteral("pijp.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[instellingen]\r\nhele_naam=pijp\r\n");
    ini.close();
    // The folder takes the very name the pupil's log would have, so a check that the path exists
    // is not enough to tell them apart.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pijp.log")));
    // Where there is no mkfifo the pipe is left out, and only the folder is checked.
    const QString mkfifo = QStandardPaths::findExecutable(QStringLiteral("mkfifo"));
    // Opening a pipe for reading normally blocks until someone writes to it, so a loader that
    // opened one would hang here rather than fail. init.ini becomes a pipe as well, and must not
    // add a second pupil.
    const bool pipe = !mkfifo.isEmpty() &&
                      QProcess::execute(mkfifo, {dir.filePath(QStringLiteral("pijp.dat")),
                                                 dir.filePath(QStringLiteral("init.ini"))}) == 0;
    const ClassModel model = load_class(dir.path(), QDateTime::currentDateTime());
    ASSERT_EQ(model.pupils.size(), 1u);
    const QString errors = model.pupils[0].record.errors.join(QLatin1Char('\n'));
    EXPECT_TRUE(errors.contains(QStringLiteral("pijp.log is geen gewoon bestand.")))
        << errors.toStdString();
    if (pipe) {
        EXPECT_TRUE(errors.contains(QStringLiteral("pijp.dat is geen gewoon bestand.")));
    }
}

// "Nu bezig" comes from the pupils' locks: a fresh one names its computer, and the sum its
// session is at when it says so; a stale one, a torn one or none shows nobody; and reading the
// folder leaves no file behind (no clock probe).
TEST(ClassModel, WorkingNowShowsTheComputerOfAFreshLock) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime now = QDateTime::currentDateTime();
    // The QFile closes when the lambda returns, so the bytes are on disk before anything reads
    // them. Opening with WriteOnly empties an existing file, which lets the same lambda replace a
    // lock later on. A failed ASSERT leaves only the lambda, not the test.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    LockOwner owner;
    owner.host_name = QStringLiteral("LOKAAL-07");
    owner.pid = 4242;
    owner.program = QStringLiteral("hapmolen");
    LockOwner working = owner;
    working.progress = LockProgress{5, 3};
    LockOwner workshop = owner;
    // This lock carries its own limit of 30 seconds, so at one minute old it is stale. The limit
    // must come from the lock itself.
    workshop.stale_seconds = 30;
    // The keys stand in alphabetical order because the checks below match cases[i] with
    // model.pupils[i].
    struct Case {
        QString key;
        std::optional<QByteArray> lock;
        int minutes_old;
        QString expected;
    } cases[] = {
        {QStringLiteral("anna"), lock_file_bytes(owner), 0, QStringLiteral("LOKAAL-07")},
        {QStringLiteral("bram"), lock_file_bytes(owner), 10, QString()},
        {QStringLiteral("cor"), QByteArray("host=LOK"), 0, QString()},
        {QStringLiteral("dirk"), std::nullopt, 0, QString()},
        {QStringLiteral("eva"), lock_file_bytes(working), 0,
         QStringLiteral("LOKAAL-07, som 5 (3 gemaakt)")},
        // The workshop's lock of a moment, left a minute ago by a program that was killed.
        {QStringLiteral("gijs"), lock_file_bytes(workshop), 1, QString()},
    };
    for (const Case& c : cases) {
        write(c.key + QStringLiteral(".ini"),
              "[instellingen]\r\nhele_naam=" + c.key.toUtf8() + "\r\n");
        if (!c.lock)
            continue;
        write(c.key + QStringLiteral(".lock"), *c.lock);
        QFile f(dir.filePath(c.key + QStringLiteral(".lock")));
        // ReadWrite keeps the contents while the time is changed; WriteOnly would empty the lock
        // just written.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(now.addSecs(-60 * c.minutes_old), QFileDevice::FileModificationTime));
    }
    // Sorted by name, so that the listing after loading can be compared with this one as a whole.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files, QDir::Name);

    const ClassModel model = load_class(dir.path(), now);
    ASSERT_EQ(model.pupils.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].key.toStdString());
        EXPECT_EQ(model.pupils[i].record.key, cases[i].key);
        EXPECT_EQ(model.pupils[i].summary.working_now, cases[i].expected);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), before);

    // A session that starts means reading again; its lock renewed every minute does not.
    const QString signature = folder_signature(dir.path());
    QFile anna(dir.filePath(QStringLiteral("anna.lock")));
    ASSERT_TRUE(anna.open(QIODevice::ReadWrite));
    // Only the time of the lock changes, as in a renewal; its bytes stay the same, and so must the
    // signature.
    ASSERT_TRUE(anna.setFileTime(now.addSecs(30), QFileDevice::FileModificationTime));
    anna.close();
    EXPECT_EQ(folder_signature(dir.path()), signature);
    // A lock where dirk had none stands for a session that starts. The signature taken after it is
    // the new base for the next comparison.
    write(QStringLiteral("dirk.lock"), lock_file_bytes(owner));
    const QString started = folder_signature(dir.path());
    EXPECT_NE(started, signature);
    // The next sum rewrites the lock: read again.
    working.progress = LockProgress{6, 4};
    write(QStringLiteral("eva.lock"), lock_file_bytes(working));
    EXPECT_NE(folder_signature(dir.path()), started);
}

}  // namespace
}  // namespace hpm::klas
