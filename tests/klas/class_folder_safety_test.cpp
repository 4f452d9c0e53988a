// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The class folder is open to every pupil of the class, so the programs are tried here as a
// pupil with a little scripting would try them: links moved onto a pupil's files while they
// are written, FIFOs and folders under the names the programs open, the trainer killed in the
// middle of a session end, and a disk that is really full.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <thread>

#include "core/ini_file.h"
#include "core/sum_table.h"
#include "core/text_file.h"
#include "klas/problem_set_check.h"
#include "klas/pupil_record.h"
#include "pupil/pupil_files.h"
#include "pupil/pupil_lock.h"
#include "replay/replay.h"
#include "support/fake_ports.h"
#include "support/killed_child.h"
#include "support/pupil_folder.h"
#include "workshop/problem_set_format.h"
#include "workshop/settings_apply.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace hpm {
namespace {

#ifdef Q_OS_UNIX

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

fs::path fs_path(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

const QByteArray pupil_ini =
    "[instellingen]\r\nhele_naam=jan de vries\r\ntijdslimiet=900\r\n"
    "[sommen]\r\nvolgende_som=4\r\nmaxsomeff=10\r\nsomcnteff=4\r\ntot.tijd=300 \r\n";

// A file of the teacher's, outside the class folder, that a pupil would like to change or see.
const QByteArray teachers_file =
    "[instellingen]\r\nhele_naam=van de leraar\r\n"
    "[sommen]\r\ntot.tijd=999\r\n";

// A session about to end, of a pupil whose files are in the folder as the trainer left them.
void set_up_pupil(Session& s, const QString& folder) {
    testing::place_pupil(s, folder, QStringLiteral("janVri"), QStringLiteral("jan de vries"));
    s.level = 1;
    s.machine.session_date = QStringLiteral("22-12-2026 09:00:00");
    s.machine.session_end_date = QStringLiteral("22-12-2026 09:05:00");
    s.sum_index = 9;
    s.dat_text = QStringLiteral("kopregel\r\n  84 : 4 = 21");
    put(s.pupil_ini_path, pupil_ini);
    put(s.pupil_log_path, "nieuwe sessie van: jan de vries\r\n(vorige sessie)\r\n");
    put(s.pupil_dat_path, "vorig spoor\r\n");
}

struct ClassFolder {
    ClassFolder() {
        set_up_pupil(s, dir.path());
        put(problem_set, "100,7\r\n95,4\r\n");
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    QString problem_set = dir.filePath(QStringLiteral("sommen.hpm"));
    Session s;
    testing::FakeWorld world{s};
};

// A pupil keeps moving a link to the teacher's file and a regular file of their own onto the
// pupil's INI, log and problem set, while the workshop resets the working time, the generator
// saves the problem set and the trainer ends a session. Whatever the timing, the teacher's file
// is never written, and its contents never come back as a pupil's.
TEST(HostileClassFolder, ALinkSwappedOntoAFileIsNeverFollowed) {
    ClassFolder c;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("leraar.ini"));
    put(outside, teachers_file);
    const auto outside_time = fs::last_write_time(fs_path(outside));

    const QString targets[] = {c.s.pupil_ini_path, c.s.pupil_log_path, c.problem_set};
    const QByteArray regular[] = {pupil_ini, "nieuwe sessie van: jan de vries\r\n", "60,5\r\n"};
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread pupil([&] {
        const fs::path link = fs_path(c.file(".link"));
        const fs::path plain = fs_path(c.file(".plain"));
        std::error_code ignored;
        for (int i = 0; !stop; i = (i + 1) % 3) {
            fs::remove(link, ignored);
            fs::create_symlink(fs_path(outside), link, ignored);
            fs::rename(link, fs_path(targets[i]), ignored);
            {
                QFile f(c.file(".plain"));
                if (f.open(QIODevice::WriteOnly))
                    f.write(regular[i]);
            }
            fs::rename(plain, fs_path(targets[i]), ignored);
            ++swaps;
        }
    });

    const auto until = Clock::now() + std::chrono::seconds(3);
    int rounds = 0;
    int saved = 0;
    int refused = 0;
    for (; rounds < 3000 && Clock::now() < until; ++rounds) {
        const klas::PupilWrites reset =
            klas::reset_work_time(c.dir.path(), {QStringLiteral("janVri")}, nullptr);
        const QString generated = klas::save_problem_set(c.problem_set, {QStringLiteral("84,4")});
        c.world.dialogs.shown.clear();
        write_pupil_files(c.s, c.world.io);
        (reset.written.isEmpty() ? refused : saved) += 1;
        (generated.isEmpty() ? saved : refused) += 1;
        (c.world.dialogs.shown.empty() ? saved : refused) += 1;
        // The readers of both programs see a pupil's file or nothing, never the teacher's.
        EXPECT_NE(klas::read_pupil_ini(c.s.pupil_ini_path).hele_naam,
                  QStringLiteral("van de leraar"));
        EXPECT_NE(klas::read_pupil(c.dir.path(), QStringLiteral("janVri")).ini.tot_tijd, 999);
    }
    stop = true;
    pupil.join();

    std::cout << "swap race: " << rounds << " rounds of three writes against " << swaps
              << " swaps; " << saved << " writes saved, " << refused << " refused\n";
    EXPECT_GT(rounds, 10);
    EXPECT_EQ(bytes_of(outside), teachers_file);
    EXPECT_EQ(fs::last_write_time(fs_path(outside)), outside_time);
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("leraar.ini")});
}

// What may stand under a file's name instead of the file.
enum class Planted { fifo, folder, dangling_link, link_outside };

// Runs a program's read or write of a planted name on a thread of its own. A FIFO that the
// program waits on is opened from the other end after a second, so a hang fails the test
// instead of stopping the suite.
bool finishes_within_a_second(const std::function<void()>& action, const QString& fifo) {
    auto done = std::async(std::launch::async, action);
    if (done.wait_for(std::chrono::seconds(1)) == std::future_status::ready)
        return true;
    const int other_end = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
    if (other_end >= 0) {
        (void)::write(other_end, "\n", 1);
        ::close(other_end);
    }
    done.wait();
    return false;
}

// FIFOs, folders and links under each name the programs open: every program answers at once,
// tells of the file or leaves it out, and never reads or writes what a link points at.
TEST(HostileClassFolder, SpecialFilesAreRefusedWithoutWaiting) {
    struct Case {
        const char* name;
        const char* file;
        // Runs the program's part; true when the program told of the file or left it out.
        std::function<bool(ClassFolder&, const QString& path)> run;
    };
    const auto warned_of = [](ClassFolder& c, const QString& path) {
        for (const auto& m : c.world.dialogs.shown)
            if (m.text.contains(QDir::toNativeSeparators(path)))
                return true;
        return false;
    };
    const auto session_end = [warned_of](ClassFolder& c, const QString& path) {
        write_pupil_files(c.s, c.world.io);
        return warned_of(c, path);
    };
    const auto overview = [](ClassFolder& c, const QString&) {
        const klas::PupilRecord p = klas::read_pupil(c.dir.path(), QStringLiteral("janVri"));
        return !p.errors.isEmpty() || !p.ini.is_pupil;
    };
    const Case cases[] = {
        {"session end", "janVri.ini", session_end},
        {"session end", "janVri.log", session_end},
        {"session end", "janVri.dat", session_end},
        {"sign-in", "janVri.ini",
         [](ClassFolder&, const QString& path) {
             return read_ini_string(QStringLiteral("instellingen"), QStringLiteral("hele_naam"),
                                    path) == QStringLiteral("Unknown");
         }},
        {"overview", "janVri.ini", overview},
        {"overview", "janVri.log", overview},
        {"overview", "janVri.dat", overview},
        {"replay", "janVri.dat",
         [](ClassFolder& c, const QString&) {
             return klas::replay_pupil(klas::read_pupil(c.dir.path(), QStringLiteral("janVri"),
                                                        klas::LogText::kept))
                 .headers.empty();
         }},
        {"workshop reset", "janVri.ini",
         [](ClassFolder& c, const QString&) {
             return klas::reset_work_time(c.dir.path(), {QStringLiteral("janVri")}, nullptr)
                 .written.isEmpty();
         }},
        {"problem set check", "sommen.hpm",
         [](ClassFolder&, const QString& path) {
             return !klas::check_problem_set_file(path).readable;
         }},
        {"generator", "sommen.hpm",
         [](ClassFolder&, const QString& path) {
             return !klas::save_problem_set(path, {QStringLiteral("84,4")}).isEmpty() ||
                    QFileInfo(path).isFile();
         }},
        {"trainer start", "sommen.hpm",
         [](ClassFolder& c, const QString& path) {
             c.s.problem_set_path = path;
             (void)load_sum_table(c.s, c.world.dialogs);
             return c.s.sum_count == 0 && !c.world.dialogs.shown.empty();
         }},
        {"init.ini", "init.ini",
         [](ClassFolder&, const QString& path) {
             return !read_ini_file(path).value(QStringLiteral("sommen"),
                                               QStringLiteral("tot.tijd"));
         }},
        {"help text", "help1.hpm",
         [](ClassFolder&, const QString& path) { return !read_text_file(path).ok; }},
        // Whatever stands at a lock's name is somebody's lock until it ages: never taken over
        // by writing through it, never read through.
        {"sign-in lock", "janVri.lock",
         [](ClassFolder& c, const QString&) {
             LockOwner me;
             me.host_name = QStringLiteral("LOKAAL-03");
             me.machine_id = QByteArrayLiteral("id-03");
             me.pid = 4000;
             PupilLock lock(c.dir.path(), QStringLiteral("janVri"), me,
                            [](qint64) { return true; });
             return lock.take().outcome != LockOutcome::taken;
         }},
        {"overview lock", "janVri.lock",
         [](ClassFolder& c, const QString& path) {
             return !live_lock_holder(c.dir.path(), QStringLiteral("janVri"),
                                      QDateTime::currentDateTime()) &&
                    read_lock_file(path).isEmpty();
         }},
    };
    for (const Planted planted :
         {Planted::fifo, Planted::folder, Planted::dangling_link, Planted::link_outside}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + " with " + k.file + " planted as " +
                         std::to_string(static_cast<int>(planted)));
            ClassFolder c;
            QTemporaryDir elsewhere;
            const QString outside = elsewhere.filePath(QStringLiteral("leraar.ini"));
            put(outside, teachers_file);
            const QString path = c.file(k.file);
            QFile::remove(path);
            switch (planted) {
                case Planted::fifo:
                    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0660), 0);
                    break;
                case Planted::folder:
                    ASSERT_TRUE(QDir().mkdir(path));
                    break;
                case Planted::dangling_link:
                    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("nieuw")), path));
                    break;
                case Planted::link_outside:
                    ASSERT_TRUE(QFile::link(outside, path));
                    break;
            }
            bool told = false;
            EXPECT_TRUE(finishes_within_a_second([&] { told = k.run(c, path); }, path));
            EXPECT_TRUE(told);
            EXPECT_EQ(bytes_of(outside), teachers_file);
            EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files),
                      QStringList{QStringLiteral("leraar.ini")});
        }
    }
}

#ifdef HAPMOLEN_SCENARIO_RUNNER
// The trainer killed at any moment of a session, again and again: whatever the moment, a pupil
// file that holds the session's progress stands beside a log and a trail that hold its sums.
// Killed before that point, the pupil merely works those sums again.
TEST(HostileClassFolder, AKilledSessionEndNeverLosesSums) {
    const QString scenario = QStringLiteral(HAPMOLEN_KLAS_SOURCE "/class/1_jan_first.scn");
    QTemporaryDir work;
    // The quickest of a few whole runs: the first one also loads the libraries from the disk.
    std::chrono::microseconds run_time = std::chrono::seconds(1);
    for (int i = 0; i < 3; ++i) {
        const QString folder = work.filePath(QStringLiteral("heel"));
        QDir(folder).removeRecursively();
        QProcess runner;
        runner.setStandardOutputFile(QProcess::nullDevice());
        const auto start = Clock::now();
        runner.start(QStringLiteral(HAPMOLEN_SCENARIO_RUNNER),
                     {QStringLiteral("--folder"), folder, scenario});
        ASSERT_TRUE(runner.waitForFinished(30000));
        run_time = std::min(
            run_time, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start));
    }
    const klas::PupilRecord whole =
        klas::read_pupil(work.filePath(QStringLiteral("heel")), QStringLiteral("janVri"));
    ASSERT_GT(whole.ini.volgende_som, 1);
    const size_t sums = klas::log_sums(whole).size();
    ASSERT_GT(sums, 0u);

    int runs = 0;
    int before_the_end = 0;  // killed before any of the session end's files
    int redo = 0;            // the log and the trail written, the progress not yet
    int stored = 0;          // the whole session stored
    const auto until = Clock::now() + std::chrono::seconds(5);
    for (; runs < 400 && Clock::now() < until; ++runs) {
        const QString folder = work.filePath(QString::number(runs));
        QProcess runner;
        runner.setStandardOutputFile(QProcess::nullDevice());
        runner.setStandardErrorFile(QProcess::nullDevice());
        testing::kill_at_will(runner);
        runner.start(QStringLiteral(HAPMOLEN_SCENARIO_RUNNER),
                     {QStringLiteral("--folder"), folder, scenario});
        ASSERT_TRUE(runner.waitForStarted());
        // Anywhere in the run, and a little past its usual end.
        const auto delay = std::chrono::microseconds(
            QRandomGenerator::global()->bounded(static_cast<int>(run_time.count() * 6 / 5) + 1));
        std::this_thread::sleep_for(delay);
        runner.kill();
        ASSERT_TRUE(runner.waitForFinished(30000));

        const klas::PupilRecord p = klas::read_pupil(folder, QStringLiteral("janVri"));
        const bool progress = p.ini.volgende_som == whole.ini.volgende_som;
        const bool record =
            klas::log_sums(p).size() == sums && p.trail.sums.size() == whole.trail.sums.size();
        if (progress) {
            ++stored;
            EXPECT_TRUE(record) << "run " << runs << ": progress without its sums";
        } else {
            (record ? redo : before_the_end) += 1;
        }
        QDir(folder).removeRecursively();
    }
    std::cout << "killed runs: " << runs << " (a whole run takes " << run_time.count()
              << " us): " << before_the_end << " before the session end, " << redo
              << " with the record but not the progress, " << stored << " stored whole\n";
    EXPECT_GT(runs, 20);
}
#endif

// A real disk that is full: a small tmpfs, mounted for the test (which needs root for it) and
// unmounted again.
class SmallDisk {
  public:
    SmallDisk() {
        if (::geteuid() != 0) {
            why_not = "not running as root, so no tmpfs can be mounted";
            return;
        }
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=64k"), QStringLiteral("tmpfs"), dir.path()});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit ||
            mount.exitCode() != 0) {
            why_not =
                "mount -t tmpfs failed: " + mount.readAllStandardError().trimmed().toStdString();
            return;
        }
        mounted = true;
    }
    ~SmallDisk() {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {dir.path()});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empties the disk, then fills what the files left free up to `spare` bytes.
    void fill_leaving(qint64 spare) const {
        const QString filler = dir.filePath(QStringLiteral(".vol"));
        QFile f(filler);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'v');
        while (f.write(page) == page.size()) {
        }
        const qint64 full = f.size();
        f.close();
        ASSERT_TRUE(QFile::resize(filler, qMax<qint64>(0, full - spare)));
    }
    void clear() const {
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(name));
    }

    QTemporaryDir dir;
    bool mounted = false;
    std::string why_not;
};

struct PupilBytes {
    QByteArray ini, log, dat;
    bool operator==(const PupilBytes&) const = default;
};

PupilBytes pupil_bytes(const Session& s) {
    return {bytes_of(s.pupil_ini_path), bytes_of(s.pupil_log_path), bytes_of(s.pupil_dat_path)};
}

// A log of exactly `size` bytes, of whole lines.
QByteArray log_of_size(qsizetype size) {
    QByteArray log = "nieuwe sessie van: jan de vries\r\n";
    while (log.size() + 40 <= size) log += QByteArray(38, '-') + "\r\n";
    log += QByteArray(size - log.size() - 2, '-') + "\r\n";
    return log;
}

// A session end and a workshop save on a disk that is full to each level of a sweep: free room
// from none to a few pages, and a log whose last page has from no room to just enough for the
// session's block, so that the disk fills in the middle of the append. Every file is as it was
// or wholly new, the progress is new only beside its record, and every shortfall is told.
TEST(HostileClassFolder, ARealFullDiskNeverLeavesHalfABlock) {
    const SmallDisk disk;
    if (!disk.mounted)
        GTEST_SKIP() << "no small disk to fill: " << disk.why_not;

    // What the session end writes on a good disk.
    ClassFolder good;
    const PupilBytes good_before = pupil_bytes(good.s);
    write_pupil_files(good.s, good.world.io);
    ASSERT_TRUE(good.world.dialogs.shown.empty());
    const PupilBytes good_after = pupil_bytes(good.s);
    const qsizetype block = good_after.log.size() - good_before.log.size();

    int levels = 0;
    int torn_appends_cut = 0;
    for (const qint64 spare_pages : {0, 1, 2, 3}) {
        for (const qsizetype room :
             {qsizetype{0}, qsizetype{1}, block / 2, block - 1, block, block + 100}) {
            SCOPED_TRACE("spare pages " + std::to_string(spare_pages) + ", room in the log " +
                         std::to_string(room));
            ++levels;
            disk.clear();
            Session s;
            set_up_pupil(s, disk.dir.path());
            testing::FakeWorld world{s};
            put(s.pupil_log_path, log_of_size(4096 - room));
            const PupilBytes before = pupil_bytes(s);
            disk.fill_leaving(spare_pages * 4096);

            write_pupil_files(s, world.io);
            const PupilBytes got = pupil_bytes(s);
            const PupilBytes after{good_after.ini,
                                   before.log + good_after.log.mid(good_before.log.size()),
                                   before.dat + good_after.dat.mid(good_before.dat.size())};
            EXPECT_TRUE(got.ini == before.ini || got.ini == after.ini);
            EXPECT_TRUE(got.log == before.log || got.log == after.log) << got.log.size();
            EXPECT_TRUE(got.dat == before.dat || got.dat == after.dat) << got.dat.size();
            if (got.ini == after.ini) {
                EXPECT_EQ(got.log, after.log);
                EXPECT_EQ(got.dat, after.dat);
            }
            if (!(got == after)) {
                EXPECT_EQ(world.dialogs.shown.size(), 1u);
            }
            // The disk had room for part of the block: what got there was taken back.
            if (room > 0 && got.log == before.log)
                ++torn_appends_cut;

            // The workshop's reset of the working time: the old file or the new one, and told.
            disk.fill_leaving(spare_pages * 4096);
            const QByteArray ini_before = bytes_of(s.pupil_ini_path);
            const klas::PupilWrites reset =
                klas::reset_work_time(disk.dir.path(), {QStringLiteral("janVri")}, nullptr);
            const QByteArray ini_after = bytes_of(s.pupil_ini_path);
            if (reset.written.isEmpty()) {
                EXPECT_EQ(ini_after, ini_before);
                EXPECT_EQ(reset.failed.size(), 1);
            } else {
                EXPECT_EQ(read_ini_long(QStringLiteral("sommen"), QStringLiteral("tot.tijd"),
                                        s.pupil_ini_path),
                          0);
            }
            EXPECT_EQ(QDir(disk.dir.path())
                          .entryList({QStringLiteral("janVri.ini.*")}, QDir::Files | QDir::Hidden),
                      QStringList{});
        }
    }
    std::cout << "full disk: " << levels << " fill levels, " << torn_appends_cut
              << " of them with part of the log's block written and taken back\n";
}

#endif  // Q_OS_UNIX

}  // namespace
}  // namespace hpm
