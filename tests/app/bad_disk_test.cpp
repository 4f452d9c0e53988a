// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every save of a pupil's files on a disk that fails each of its writes in turn, in each way a
// disk can: the INI file is the old one or the new one, never empty or half; the log and the
// trail hold whole blocks only; and whenever a file did not get everything, the pupil is told
// which.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "app/settings_window.h"
#include "pupil/pupil_files.h"
#include "support/fake_ports.h"
#include "support/pupil_folder.h"
#include "support/write_faults.h"

namespace hpm {
namespace {

using testing::FakeWorld;
using testing::WriteFaults;

std::optional<QByteArray> bytes_of(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

void put_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct PupilFiles {
    std::optional<QByteArray> ini, log, dat;
};

const QByteArray old_ini =
    "[instellingen]\r\nhele_naam=jan de vries\r\nconstraints=3\r\ntijdslimiet=900\r\n"
    "[sommen]\r\nvolgende_som=4\r\nmaxsomeff=10\r\nsomcnteff=4\r\ntot.tijd=300 \r\n"
    "[score]\r\naccscore= 80\r\neff1score= 70\r\neff2score= 60\r\ntijdscore= 50\r\n";

struct Save {
    const char* name;
    bool earlier_files;                              // the INI, a log and a trail are there
    std::function<void(Session&)> prepare;           // what the session holds when it saves
    std::function<bool(Session&, FakeWorld&)> save;  // false: the save itself said it failed
};

// One folder with the pupil's files as they were before the save.
struct Folder {
    explicit Folder(const Save& save) {
        hpm::testing::place_pupil(s, dir.path(), QStringLiteral("janVri"),
                                  QStringLiteral("jan de vries"));
        s.level = 1;
        s.machine.session_date = QStringLiteral("22-12-2026 09:00:00");
        s.machine.session_end_date = QStringLiteral("22-12-2026 09:05:00");
        if (save.earlier_files) {
            put_file(s.pupil_ini_path, old_ini);
            put_file(s.pupil_log_path, "nieuwe sessie van: jan de vries\r\n(vorige sessie)\r\n");
            put_file(s.pupil_dat_path, "vorig spoor\r\n");
        }
        save.prepare(s);
    }
    PupilFiles files() const {
        return {bytes_of(s.pupil_ini_path), bytes_of(s.pupil_log_path), bytes_of(s.pupil_dat_path)};
    }

    QTemporaryDir dir;
    Session s;
    FakeWorld world{s};
};

bool save_settings(Session& s, FakeWorld& world) {
    SettingsWindow w;
    SettingsWindowLogic logic(s, w, world.io);
    logic.loaded();
    w.cons1.down = true;
    w.timetext.text = QStringLiteral("1500");
    world.dialogs.answers.push_back(true);
    logic.pressed(w.instok);
    return true;
}

bool end_session(Session& s, FakeWorld& world) {
    write_pupil_files(s, world.io);
    return true;
}

const Save saves[] = {
    {"new pupil", false, [](Session&) {},
     [](Session& s, FakeWorld&) { return create_new_pupil_file(s); }},
    // Stopping in the first sum: the log gets its first block, there is no trail.
    {"stop in the first sum", false,
     [](Session& s) { s.machine.session_duration = s.machine.total_work_time = 95; }, end_session},
    // The last sum done or the time up: progress, scores, a log block and a trail.
    {"end of a session with sums", true,
     [](Session& s) {
         s.sum_index = 9;
         s.maxsomeff = 12;
         s.scores.accscore = 91;
         s.machine.total_work_time = 1200;
         s.dat_text = QStringLiteral("kopregel\r\n  84 : 4 = 21");
     },
     end_session},
    {"settings", true, [](Session&) {}, save_settings},
};

TEST(BadDisk, EverySaveKeepsOldOrNewFilesAndTellsThePupil) {
    for (const Save& save : saves) {
        // What the save writes on a good disk, and in how many writes.
        Folder good(save);
        const PupilFiles before = good.files();
        int writes = 0;
        {
            WriteFaults counting(0, WriteFault::none);
            ASSERT_TRUE(save.save(good.s, good.world)) << save.name;
            writes = counting.writes;
        }
        ASSERT_TRUE(good.world.dialogs.shown.size() <= 1u) << save.name;
        const PupilFiles after = good.files();
        ASSERT_GT(writes, 0) << save.name;

        for (int nth = 1; nth <= writes; ++nth) {
            for (const WriteFault fault :
                 {WriteFault::disk_full, WriteFault::short_write, WriteFault::rename_fails}) {
                SCOPED_TRACE(std::string(save.name) + ", write " + std::to_string(nth) +
                             ", fault " + std::to_string(static_cast<int>(fault)));
                Folder bad(save);
                bool reported_ok = false;
                {
                    // A refused rename is tried again: here it is refused every time.
                    WriteFaults faults(nth, fault,
                                       fault == WriteFault::rename_fails ? testing::every_try : 1);
                    reported_ok = save.save(bad.s, bad.world);
                }
                const PupilFiles got = bad.files();
                EXPECT_TRUE(got.ini == before.ini || got.ini == after.ini);
                EXPECT_TRUE(got.log == before.log || got.log == after.log);
                EXPECT_TRUE(got.dat == before.dat || got.dat == after.dat);
                // The INI is the session's commit point: new progress only beside its record.
                const auto* saved_by = save.save.target<bool (*)(Session&, FakeWorld&)>();
                if (saved_by != nullptr && *saved_by == &end_session && got.ini != before.ini) {
                    EXPECT_EQ(got.log, after.log);
                    EXPECT_EQ(got.dat, after.dat);
                }

                QStringList short_of;
                if (got.ini != after.ini)
                    short_of << bad.s.pupil_ini_path;
                if (got.log != after.log)
                    short_of << bad.s.pupil_log_path;
                if (got.dat != after.dat)
                    short_of << bad.s.pupil_dat_path;
                // A fault in a write always costs the file that write was for.
                EXPECT_FALSE(short_of.isEmpty());

                // Told by a warning, or (a new pupil's file) by the save's own answer, which
                // the start window turns into one.
                QStringList warned;
                for (const auto& m : bad.world.dialogs.shown) {
                    if (m.icon == Icon::warning)
                        warned << m.text;
                }
                if (!reported_ok) {
                    EXPECT_TRUE(warned.isEmpty());
                    continue;
                }
                ASSERT_EQ(warned.size(), 1);
                for (const QString& path : short_of)
                    EXPECT_TRUE(warned[0].contains(QDir::toNativeSeparators(path)))
                        << path.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace hpm
