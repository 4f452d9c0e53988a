// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/startup.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/paths.h"
#include "support/fake_ports.h"

namespace hpm {
namespace {

using testing::FakeWorld;

// Runs reset_session on a temporary program folder and checks the three things it leaves behind:
// the session, the dialogs shown and the return value. A test puts an init file, a problem set,
// both or neither in the folder, then resets. The init file decides the settings and through them
// the name of the problem set, and a missing problem set ends the program. FakeWorld collects the
// dialogs, so their order and icons can be checked without a screen. The last test covers the help
// file paths, which need no folder on disk.
class ResetSession : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    Session s;
    // Built from s, so s has to be declared above it.
    FakeWorld world{s};

    void SetUp() override { s.program_folder = dir.path(); }

    void put(const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

const QString no_init =
    QStringLiteral("Geen initbestand gevonden. Default instellingen worden geladen.");
const QString no_set = QStringLiteral("Geen sommenbestand gevonden. HPM wordt afgesloten.");

TEST_F(ResetSession, InitFileReadAndNormalised) {
    // Each value but div_buttons, aanvang_beperkingen and the file name breaks a start-up rule, so
    // the checks below show that the reset normalises after reading: 5 becomes 0, 1 becomes -1, 15
    // becomes 10.
    put("init.ini",
        "[instellingen]\r\nconstraints=5\r\nquotient_weergave=1\r\ndemo_snelheid=15\r\n"
        "tijdslimiet=-5\r\naanvang_beperkingen=-5\r\ndefaultoverwrite=7\r\ndiv_buttons=1\r\n"
        "sommenbestand=tafels.hpm\r\n");
    // The name given in the init file has to exist, or the reset would warn and return false.
    put("tafels.hpm", "1,1\r\n");
    ASSERT_TRUE(reset_session(s, world.io));
    EXPECT_TRUE(world.dialogs.shown.empty());
    EXPECT_FALSE(s.program_ended);
    EXPECT_EQ(s.settings.constraints, 0);
    EXPECT_EQ(s.settings.quotient_weergave, -1);
    EXPECT_EQ(s.settings.demo_snelheid, 10);
    EXPECT_EQ(s.settings.tijdslimiet, 0);
    EXPECT_EQ(s.settings.aanvang_beperkingen, -5);
    EXPECT_EQ(s.settings.defaultoverwrite, 1);
    EXPECT_EQ(s.settings.div_buttons, 1);
    EXPECT_EQ(s.init_path, join_path(dir.path(), QStringLiteral("init.ini")));
    EXPECT_EQ(s.problem_set_path, join_path(dir.path(), QStringLiteral("tafels.hpm")));
}

TEST_F(ResetSession, NoInitFileTakesTheDefaultsWithAWarning) {
    put("sommen.hpm", "1,1\r\n");
    // A leftover from before the reset. The comparison with fresh Settings fails if the defaults
    // are not put over it.
    s.settings.tijdslimiet = 5;
    ASSERT_TRUE(reset_session(s, world.io));
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_EQ(world.dialogs.shown[0].text, no_init);
    EXPECT_EQ(world.dialogs.shown[0].icon, Icon::warning);
    EXPECT_TRUE(s.settings == Settings{});
}

TEST_F(ResetSession, InitWithoutTheSectionReadsZerosAndUnknown) {
    // The file exists, so there is no warning and no fall back to the defaults. Its missing
    // section makes numbers 0 and the name "Unknown", and it is the absence of a file by that name
    // that ends the program.
    put("init.ini", "[iets anders]\r\nconstraints=2\r\n");
    EXPECT_FALSE(reset_session(s, world.io));
    EXPECT_EQ(world.dialogs.texts(), QStringList{no_set});
    EXPECT_TRUE(s.program_ended);
    EXPECT_EQ(s.settings.tijdslimiet, 0);
    EXPECT_EQ(s.settings.demo_snelheid, 0);
    EXPECT_EQ(s.settings.defaultoverwrite, 0);
    EXPECT_EQ(s.settings.quotient_weergave, 0);
    EXPECT_EQ(s.settings.sommenbestand, QStringLiteral("Unknown"));
    EXPECT_EQ(s.problem_set_path, join_path(dir.path(), QStringLiteral("Unknown")));

    // A file named "Unknown" in the program folder is a problem set like any other.
    put("Unknown", "1,1\r\n");
    // Clears what the first call left, so the checks that follow are about the second call alone.
    world.dialogs.shown.clear();
    s.program_ended = false;
    EXPECT_TRUE(reset_session(s, world.io));
    EXPECT_TRUE(world.dialogs.shown.empty());
}

TEST_F(ResetSession, BothMissingWarnsTwiceInOrderAndEnds) {
    EXPECT_FALSE(reset_session(s, world.io));
    // The first warning does not stop the reset: it goes on with the default settings and then
    // looks for the problem set they name.
    EXPECT_EQ(world.dialogs.texts(), (QStringList{no_init, no_set}));
    EXPECT_EQ(world.dialogs.shown[1].icon, Icon::warning);
    EXPECT_TRUE(s.program_ended);
}

TEST_F(ResetSession, AFolderByTheNameIsNoFile) {
    // Both names exist here, so a test for mere existence would accept them. The outcome has to
    // equal that of an empty folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("init.ini")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sommen.hpm")));
    EXPECT_FALSE(reset_session(s, world.io));
    EXPECT_EQ(world.dialogs.texts(), (QStringList{no_init, no_set}));
}

TEST_F(ResetSession, SessionStateBackToItsInitialValues) {
    put("sommen.hpm", "1,1\r\n");
    // Every field gets a value other than its initial one, so a field that the reset skips shows
    // up. Most go back to 0, but sum_index and somcnteff start at 1.
    s.sum_index = 9;
    s.sum_count = 4;
    s.maxsomeff = 3;
    s.somcnteff = 7;
    s.stored_work_time = 12.5;
    s.scores.accscore = 1;
    s.scores.eff2score = 1;
    s.scores.prior_clumsy = 2;
    s.scores.time_norm_total = 3;
    s.scores.difficulty_total = 4;
    s.scores.sums_wrong_rest = 5;
    s.machine.answer_stage = 2;
    s.demo_mode = 1;
    // The pupil's name is not part of what is reset and has to come through unchanged.
    s.hele_naam = QStringLiteral("blijft");
    ASSERT_TRUE(reset_session(s, world.io));
    EXPECT_EQ(s.sum_index, 1);
    EXPECT_EQ(s.sum_count, 0);
    EXPECT_EQ(s.maxsomeff, 0);
    EXPECT_EQ(s.somcnteff, 1);
    EXPECT_EQ(s.stored_work_time, 0);
    EXPECT_EQ(s.scores.accscore, 0);
    EXPECT_EQ(s.scores.eff2score, 0);
    EXPECT_EQ(s.scores.prior_clumsy, 0);
    EXPECT_EQ(s.scores.time_norm_total, 0);
    EXPECT_EQ(s.scores.difficulty_total, 0);
    EXPECT_EQ(s.scores.sums_wrong_rest, 0);
    EXPECT_EQ(s.machine.answer_stage, 0);
    EXPECT_EQ(s.demo_mode, 0);
    EXPECT_EQ(s.hele_naam, QStringLiteral("blijft"));
}

TEST(HelpPaths, BesideTheProgram) {
    Session s;
    s.program_folder = QStringLiteral("/school/hpm");
    set_help_paths(s);
    for (int i = 0; i < 3; ++i) {
        // The array counts from 0 and the file names from 1: entry 0 is help1.hpm and entry 2 is
        // help3.hpm.
        EXPECT_EQ(s.help_paths[static_cast<size_t>(i)],
                  join_path(s.program_folder, QStringLiteral("help%1.hpm").arg(i + 1)));
    }
}

}  // namespace
}  // namespace hpm
