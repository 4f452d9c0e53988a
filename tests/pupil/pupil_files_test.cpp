// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/pupil_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/ini_file.h"
#include "support/fake_ports.h"
#include "support/pupil_folder.h"
#include "support/write_faults.h"

namespace hpm {
namespace {

using testing::FakeWorld;

// Checks what is kept of a pupil between sessions: the INI file with settings, progress and
// scores, the log with one block per session, and the dat file with the trail. The fixture places
// a pupil in a temporary folder, a test fills the Session by hand, and write_pupil_files then
// appends to the log and trail and updates the INI file. The stored progress depends on the log
// being written, and failures end up in one warning. The last tests read an INI file back into a
// Session. Results are compared byte by byte, where an unreadable file counts as empty.
QByteArray file_bytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Replaces what the file held, since WriteOnly truncates. The bytes are on their way to the file
// system once f is destroyed at the end, so a caller can read them back at once. A failed ASSERT
// leaves only this helper, and it requires the void return type.
void put_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A pupil at the end of a session, with the program folder in a fresh temporary folder.
class PupilFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // Stops the test here if there is no folder, because the paths of the pupil are built on
        // it.
        ASSERT_TRUE(dir.isValid());
        hpm::testing::place_pupil(s, dir.path(), QStringLiteral("janVri"),
                                  QStringLiteral("jan de vries"));
        // The level and the two marks come out together as "Level: 1++" in the log block. With the
        // fixed dates below, the expected block is the same on each run.
        s.level = 1;
        s.quotient_mark = QStringLiteral("+");
        s.bar_mark = QStringLiteral("+");
        s.machine.session_date = QStringLiteral("22-12-2026 09:00:00");
        s.machine.session_end_date = QStringLiteral("22-12-2026 09:05:00");
    }

    // Deletes the folder and its files when the fixture is destroyed, so each test starts without
    // files of an earlier one.
    QTemporaryDir dir;
    Session s;
    FakeWorld world{s};
};

// Times are padded on the right to four characters, scores on the left to three. Halves go to the
// even number in both: 12.5 becomes 12, 13.5 becomes 14 and 37.5 becomes 38.
TEST(PupilFileTexts, ValuesAreRoundedHalvesToEvenAndPadded) {
    const struct {
        double seconds;
        const char* text;
    } times[] = {{7, "7   "},    {12, "12  "},   {0, "0   "},      {12.5, "12  "},
                 {13.5, "14  "}, {1234, "1234"}, {40000, "40000"}, {32767.6, "32768"}};
    // 40000 and 32767.6 lie beyond a signed 16-bit number and must still be written in full,
    // without wrapping or cutting.
    for (const auto& c : times) {
        EXPECT_EQ(total_time_text(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    }
    const struct {
        float score;
        const char* text;
    } scores[] = {{7, "  7"},     {0, "  0"},     {100, "100"}, {-12, "-12"},
                  {37.5f, " 38"}, {12.5f, " 12"}, {-3, " -3"},  {99.4f, " 99"}};
    for (const auto& c : scores) {
        EXPECT_EQ(score_text(c.score), QString::fromLatin1(c.text)) << c.score;
    }
}

// The part of the block before the sums. The settings are those the fixture starts with, and the
// total so far is the stored time from before this session. The empty line at the end belongs to
// the head, whether or not sums follow.
const char* const block_head =
    "nieuwe sessie van: jan de vries\r\n"
    "sessie gestart op: 22-12-2026 09:00:00\r\n"
    "constraints (1,2 of 3=aan 0=uit): 0\r\n"
    "aanvang beperkingen na deze som: 9\r\n"
    "quotient weergave (-1=aan 0=uit): -1\r\n"
    "klassiek algoritme (-1=aan 0=uit): 0\r\n"
    "verm.balk   (-1=aan 0=uit): -1\r\n"
    "versch.but. (-1=aan 0=uit): 0\r\n"
    "tot. tijd tot nu: 1150 sec.\r\n"
    "Level: 1++\r\n"
    "\r\n";

// The part after the sums, with the values that SessionBlockLineByLine sets: 60.6 seconds becomes
// 61, padded to four characters, 1210.6 becomes 1211 and a score of 7.5 becomes 8.
const char* const block_tail =
    "sessie gestopt op: 22-12-2026 09:05:00\r\n"
    "duur sessie      : 61   sec.\r\n"
    "tot. tijd  : 1211 sec.\r\n"
    "accscore :  50 %\r\n"
    "tijdscore :   8 %\r\n"
    "eff1score : 100 %\r\n"
    "eff2score : -12 %\r\n"
    "------------------------------------------------------------------------------\r\n"
    "\r\n";

TEST_F(PupilFiles, SessionBlockLineByLine) {
    s.stored_work_time = 1150;
    s.machine.session_duration = 60.6;
    // The block prints this field as it stands, so the test keeps it in step by hand: 1150 + 60.6.
    s.machine.total_work_time = 1210.6;
    s.scores.accscore = 50;
    s.scores.tijdscore = 7.5f;
    s.scores.eff1score = 100;
    s.scores.eff2score = -12;

    // No sum completed: "sessie gestopt op" follows the empty line at once.
    EXPECT_EQ(session_log_block(s), QString::fromLatin1(block_head) + QLatin1String(block_tail));

    // The text of the sums goes in unchanged between head and tail. It brings its own line breaks,
    // so nothing is added at either joint.
    s.log_text = QStringLiteral("\r\nkop\r\nregels\r\n\r\nscore som : 2/3=67 %\r\n\r\n");
    EXPECT_EQ(session_log_block(s),
              QString::fromLatin1(block_head) + s.log_text + QLatin1String(block_tail));
}

TEST_F(PupilFiles, NewPupilFileHoldsTheSettingsInForceInTheirOrder) {
    // Two values are changed from their defaults, to show that the file takes the settings of this
    // session and not a fixed set.
    s.settings.constraints = 2;
    s.settings.sommenbestand = QStringLiteral("groep6.hpm");
    ASSERT_TRUE(create_new_pupil_file(s));
    // Comparing the whole file fixes the order of sections and keys and the line ends as well.
    // Progress starts at sum 1 with no time and zero scores.
    EXPECT_EQ(file_bytes(s.pupil_ini_path), QByteArray("[instellingen]\r\n"
                                                       "hele_naam=jan de vries\r\n"
                                                       "constraints=2\r\n"
                                                       "quotient_weergave=-1\r\n"
                                                       "somweergave=-1\r\n"
                                                       "tijdslimiet=1200\r\n"
                                                       "aanvang_beperkingen=9\r\n"
                                                       "klassiek_algoritme=0\r\n"
                                                       "lijst_links=-1\r\n"
                                                       "div_buttons=0\r\n"
                                                       "vermenigvuldigbalk=-1\r\n"
                                                       "demo_snelheid=1\r\n"
                                                       "defaultoverwrite=1\r\n"
                                                       "[sommen]\r\n"
                                                       "volgende_som=1\r\n"
                                                       "maxsomeff=0\r\n"
                                                       "somcnteff=1\r\n"
                                                       "tot.tijd=0\r\n"
                                                       "sommenbestand=groep6.hpm\r\n"
                                                       "[score]\r\n"
                                                       "accscore=0\r\n"
                                                       "eff1score=0\r\n"
                                                       "eff2score=0\r\n"
                                                       "tijdscore=0\r\n"));
}

// A new pupil who stops during the first sum: progress and unchanged scores go back, the log
// gets its block, and no trail file appears.
TEST_F(PupilFiles, StopDuringFirstSumOfNewPupil) {
    s.stored_work_time = 0;
    // The file has to exist first: stopping then updates the progress and scores in it.
    ASSERT_TRUE(create_new_pupil_file(s));
    s.maxsomeff = 38;
    s.machine.session_duration = 95;
    s.machine.total_work_time = 95;

    write_pupil_files(s, world.io);

    EXPECT_TRUE(world.dialogs.shown.empty());
    EXPECT_EQ(world.shell.busy_calls, 2);
    const QString& ini = s.pupil_ini_path;
    // volgende_som is still the first sum, so a pupil who stopped halfway through it gets it
    // again.
    EXPECT_EQ(read_ini_int(QStringLiteral("sommen"), QStringLiteral("volgende_som"), ini), 1);
    EXPECT_EQ(read_ini_int(QStringLiteral("sommen"), QStringLiteral("maxsomeff"), ini), 38);
    EXPECT_EQ(read_ini_int(QStringLiteral("sommen"), QStringLiteral("somcnteff"), ini), 1);
    EXPECT_EQ(read_ini_int(QStringLiteral("sommen"), QStringLiteral("tot.tijd"), ini), 95);
    for (const char* key : {"accscore", "eff1score", "eff2score", "tijdscore"}) {
        EXPECT_EQ(read_ini_int(QStringLiteral("score"), QString::fromLatin1(key), ini), 0) << key;
    }
    // The block is built a second time after the write, so this also requires that writing leaves
    // the printed fields as they were.
    EXPECT_EQ(file_bytes(s.pupil_log_path), session_log_block(s).toUtf8());
    // dat_text was never filled, and an empty trail must not create a file.
    EXPECT_FALSE(QFile::exists(s.pupil_dat_path));
}

TEST_F(PupilFiles, LogAndTrailAreAppendedToWhatIsThere) {
    put_file(s.pupil_log_path, "oude sessie\r\n");
    put_file(s.pupil_dat_path, "oud spoor\r\n");
    s.dat_text = QStringLiteral("kopregel\r\nstap 1");

    write_pupil_files(s, world.io);

    EXPECT_EQ(file_bytes(s.pupil_log_path), "oude sessie\r\n" + session_log_block(s).toUtf8());
    // The trail text has no line break at its end and gets one when written, so that the next
    // session's trail starts on its own line. The log block already ends with one.
    EXPECT_EQ(file_bytes(s.pupil_dat_path), QByteArray("oud spoor\r\nkopregel\r\nstap 1\r\n"));
}

// The files the disk sync was asked for, and whether it reports success.
QStringList synced_paths;
// The sync hook is a plain function pointer and cannot carry state, so the outcome and the paths
// are kept in globals. They outlive a test: one that uses them sets them first and puts
// sync_succeeds back to true.
bool sync_succeeds = true;
bool record_sync(const QString& path) {
    synced_paths << path;
    return sync_succeeds;
}

TEST_F(PupilFiles, LogAndTrailAreSyncedToTheDiskAndAFailedSyncIsReported) {
    s.sync_to_disk = &record_sync;
    s.dat_text = QStringLiteral("kopregel");
    synced_paths.clear();
    sync_succeeds = true;
    write_pupil_files(s, world.io);
    // The log comes before the trail, and the INI file does not pass through this hook.
    EXPECT_EQ(synced_paths, (QStringList{s.pupil_log_path, s.pupil_dat_path}));
    EXPECT_TRUE(world.dialogs.shown.empty());

    // A sync that fails means the session may not survive a power cut: the pupil is told.
    sync_succeeds = false;
    // The second write appends the same session again; only the report matters here.
    write_pupil_files(s, world.io);
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_TRUE(world.dialogs.shown[0].text.contains(QDir::toNativeSeparators(s.pupil_log_path)));
    // Restored for tests that run later in the same process.
    sync_succeeds = true;
}

// On a share a replace can be refused for a moment: tried again, a replace that works at the
// third try saves the session as if nothing happened; one that is refused every time is
// reported, and the old file stays as it was.
TEST_F(PupilFiles, ARefusedReplaceIsTriedAgainBeforeItIsReported) {
    // With two refusals the third try succeeds; with every_try none does.
    for (const int refusals : {2, testing::every_try}) {
        // Written again on each pass, because the first pass leaves volgende_som at 4.
        put_file(s.pupil_ini_path, "[sommen]\r\nvolgende_som=3\r\n");
        const QByteArray before = file_bytes(s.pupil_ini_path);
        // Becomes volgende_som when the save succeeds, which tells a new file (4) from the old one
        // (3).
        s.sum_index = 4;
        world.dialogs.shown.clear();
        {
            // The log's append is the first write; the replace of the INI comes after it.
            testing::WriteFaults faults(2, WriteFault::rename_fails, refusals);
            // dat_text is empty, so no trail write comes in between and the counting of writes
            // holds. The braces limit the faults to this call.
            write_pupil_files(s, world.io);
        }
        const bool saved = refusals < testing::every_try;
        EXPECT_EQ(read_ini_int(QStringLiteral("sommen"), QStringLiteral("volgende_som"),
                               s.pupil_ini_path),
                  saved ? 4 : 3)
            << refusals;
        if (saved) {
            EXPECT_TRUE(world.dialogs.shown.empty()) << refusals;
        } else {
            // Byte for byte the old file: a refused replace must not leave a partly updated one.
            EXPECT_EQ(file_bytes(s.pupil_ini_path), before);
            EXPECT_EQ(
                world.dialogs.texts(),
                QStringList{QStringLiteral("De resultaten konden niet bewaard worden in:\r\n") +
                            QDir::toNativeSeparators(s.pupil_ini_path) +
                            QStringLiteral("\r\nRoep de begeleider!")});
        }
        // The trailing star would also match a temporary file beside the INI file; none may
        // remain, whether the replace worked or not.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("janVri.ini*")}, QDir::Files),
                  QStringList{QStringLiteral("janVri.ini")});
    }
}

// A session cut off by a power cut in the middle of its append: the next session's block
// starts on a fresh line after the torn one, and whole files are appended to as they are.
TEST_F(PupilFiles, TheNextBlockStartsOnAFreshLineAfterATornOne) {
    s.dat_text = QStringLiteral("kopregel");
    // joint is what must be added before the new text. Only a file that ends in the middle of a
    // line gets a line break; a bare "\n" counts as a line end, and an empty file gets nothing, so
    // its first line is not blank.
    const struct {
        const char* before;
        const char* joint;
    } cases[] = {{"blok 1\r\nnieuwe sessie van: jan de vr", "\r\n"},
                 {"blok 1\r\n", ""},
                 {"blok 1\n", ""},
                 {"", ""}};
    for (const auto& c : cases) {
        // Log and trail get the same start, since both have to follow the rule. Rewriting them
        // removes the text that the previous case appended.
        put_file(s.pupil_log_path, c.before);
        put_file(s.pupil_dat_path, c.before);
        write_pupil_files(s, world.io);
        EXPECT_EQ(file_bytes(s.pupil_log_path),
                  QByteArray(c.before) + c.joint + session_log_block(s).toUtf8())
            << c.before;
        EXPECT_EQ(file_bytes(s.pupil_dat_path), QByteArray(c.before) + c.joint + "kopregel\r\n")
            << c.before;
    }
}

TEST_F(PupilFiles, BlankTrailIsNotWritten) {
    // Spaces alone count as no trail, just like an empty text.
    s.dat_text = QStringLiteral("   ");
    write_pupil_files(s, world.io);
    EXPECT_FALSE(QFile::exists(s.pupil_dat_path));
}

// Tests run as root, where permissions do not stop a write: the log is sent into a "folder"
// that is a regular file instead.
// The progress counts only once the session's record is written: a log that cannot take its
// block keeps the stored progress as it was (the pupil works those sums again), and both files
// are named.
TEST_F(PupilFiles, AFailedLogKeepsTheStoredProgressAndIsNamed) {
    put_file(s.pupil_ini_path, "[sommen]\r\nvolgende_som=3\r\n");
    // A path below a regular file cannot be opened by any user, root included.
    put_file(dir.filePath(QStringLiteral("geen_map")), "x");
    s.pupil_log_path = dir.filePath(QStringLiteral("geen_map/janVri.log"));
    s.dat_text = QStringLiteral("kopregel");
    // Would be stored as volgende_som if the log had been written; the check below expects the old
    // 3.
    s.sum_index = 4;

    write_pupil_files(s, world.io);

    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_EQ(world.dialogs.shown[0].icon, Icon::warning);
    // The INI file itself could have been written, but it is named as well, because its progress
    // was held back. It comes before the log in the text.
    EXPECT_EQ(world.dialogs.shown[0].text,
              QStringLiteral("De resultaten konden niet bewaard worden in:\r\n") +
                  QDir::toNativeSeparators(s.pupil_ini_path) + QStringLiteral("\r\n") +
                  QDir::toNativeSeparators(s.pupil_log_path) +
                  QStringLiteral("\r\nRoep de begeleider!"));
    EXPECT_EQ(
        read_ini_int(QStringLiteral("sommen"), QStringLiteral("volgende_som"), s.pupil_ini_path),
        3);
    // The trail does not depend on the log and is still written.
    EXPECT_EQ(file_bytes(s.pupil_dat_path), QByteArray("kopregel\r\n"));
    // The same number of calls as in a session that saves without trouble, so the failure path
    // does not skip one.
    EXPECT_EQ(world.shell.busy_calls, 2);
}

TEST_F(PupilFiles, EveryFailedFileIsNamed) {
    put_file(dir.filePath(QStringLiteral("geen_map")), "x");
    const QString bad = dir.filePath(QStringLiteral("geen_map/"));
    // All three paths go below the regular file, so none of the writes can succeed.
    s.pupil_ini_path = bad + QStringLiteral("janVri.ini");
    s.pupil_log_path = bad + QStringLiteral("janVri.log");
    s.pupil_dat_path = bad + QStringLiteral("janVri.dat");
    s.dat_text = QStringLiteral("kopregel");

    write_pupil_files(s, world.io);

    // One dialog for all failures together, naming the files in the order INI, log, dat.
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    const QString n = QStringLiteral("\r\n");
    EXPECT_EQ(world.dialogs.shown[0].text,
              QStringLiteral("De resultaten konden niet bewaard worden in:") + n +
                  QDir::toNativeSeparators(s.pupil_ini_path) + n +
                  QDir::toNativeSeparators(s.pupil_log_path) + n +
                  QDir::toNativeSeparators(s.pupil_dat_path) + n +
                  QStringLiteral("Roep de begeleider!"));
    // Creating the file reports failure through its return value, for the caller to act on.
    EXPECT_FALSE(create_new_pupil_file(s));
}

// Past nine hours the working time no longer fits 16 bits; it must still come back whole.
TEST_F(PupilFiles, LongWorkingTimeSurvivesTheRoundTrip) {
    ASSERT_TRUE(create_new_pupil_file(s));
    s.machine.total_work_time = 40000;
    write_pupil_files(s, world.io);
    // Written as plain digits, so neither an exponent nor a wrapped negative number gets into the
    // file.
    EXPECT_TRUE(file_bytes(s.pupil_ini_path).contains("tot.tijd=40000"));

    // A fresh Session with nothing but the path, so the time it ends up with can only have come
    // from the file.
    Session back;
    back.pupil_ini_path = s.pupil_ini_path;
    read_returning_pupil(back);
    EXPECT_EQ(back.stored_work_time, 40000);
}

TEST_F(PupilFiles, ReturningPupilIsReadAsStored) {
    // The values differ from those of a new pupil where possible, and some are unusual:
    // constraints is 5, two switches are on as 1 instead of -1, and scores have leading spaces.
    // They are to be read as they stand, without being limited or turned into -1.
    put_file(s.pupil_ini_path,
             "[instellingen]\r\n"
             "hele_naam=jan de vries\r\n"
             "constraints=5\r\n"
             "quotient_weergave=1\r\n"
             "somweergave=0\r\n"
             "tijdslimiet=600\r\n"
             "aanvang_beperkingen=3\r\n"
             "klassiek_algoritme=-1\r\n"
             "lijst_links=0\r\n"
             "div_buttons=1\r\n"
             "vermenigvuldigbalk=0\r\n"
             "defaultoverwrite=0\r\n"
             "[sommen]\r\n"
             "volgende_som=7\r\n"
             "maxsomeff=36\r\n"
             "somcnteff=7\r\n"
             "tot.tijd=1150\r\n"
             "sommenbestand=andere.hpm\r\n"
             "[score]\r\n"
             "accscore= 83\r\n"
             "eff1score=-12\r\n"
             "eff2score=100\r\n"
             "tijdscore=  7\r\n");
    // Set beforehand to show that reading leaves it alone, even though the file names another set
    // in sommenbestand.
    s.problem_set_path = QStringLiteral("blijft.hpm");
    read_returning_pupil(s);

    const Settings& st = s.settings;
    EXPECT_EQ(st.constraints, 5);
    EXPECT_EQ(st.quotient_weergave, 1);
    EXPECT_EQ(st.somweergave, 0);
    EXPECT_EQ(st.tijdslimiet, 600);
    EXPECT_EQ(st.aanvang_beperkingen, 3);
    EXPECT_EQ(st.klassiek_algoritme, -1);
    EXPECT_EQ(st.lijst_links, 0);
    EXPECT_EQ(st.div_buttons, 1);
    EXPECT_EQ(st.vermenigvuldigbalk, 0);
    EXPECT_EQ(st.demo_snelheid, 0);  // missing: 0, not the default
    EXPECT_EQ(st.defaultoverwrite, 0);
    EXPECT_EQ(st.sommenbestand, QStringLiteral("andere.hpm"));
    // volgende_som becomes the current sum, so the pupil goes on where the last session stopped.
    EXPECT_EQ(s.sum_index, 7);
    EXPECT_EQ(s.maxsomeff, 36);
    EXPECT_EQ(s.somcnteff, 7);
    EXPECT_EQ(s.stored_work_time, 1150);
    // " 83" in the file reads as 83: the padding that score_text adds does no harm to the number.
    EXPECT_EQ(s.scores.accscore, 83);
    EXPECT_EQ(s.scores.eff1score, -12);
    EXPECT_EQ(s.scores.eff2score, 100);
    EXPECT_EQ(s.scores.tijdscore, 7);
    EXPECT_EQ(s.problem_set_path, QStringLiteral("blijft.hpm"));
}

}  // namespace
}  // namespace hpm
