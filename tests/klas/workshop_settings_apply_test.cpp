// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_file.h"
#include "klas/class_model.h"
#include "klas/reset_memory.h"
#include "workshop/settings_apply.h"
#include "workshop/workshop_lock_gate.h"
#include "workshop/workshop_settings_model.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

namespace hpm::klas {
namespace {

// A file that is missing or cannot be opened reads as empty, so a test that must tell the two
// apart asks QFile::exists.
QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the path held, and the file is closed on return, so the code under test finds all
// the bytes. The function returns nothing because ASSERT_TRUE needs that; a failed open ends only
// this function, and the test goes on.
void write_all(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A pupil's file as the trainer leaves it after some work.
const QByteArray pupil_file =
    "[instellingen]\r\nhele_naam=anna smit\r\nconstraints=0\r\nquotient_weergave=-1\r\n"
    "somweergave=-1\r\ntijdslimiet=1200\r\naanvang_beperkingen=9\r\nklassiek_algoritme=0\r\n"
    "lijst_links=-1\r\ndiv_buttons=0\r\nvermenigvuldigbalk=-1\r\ndemo_snelheid=1\r\n"
    "defaultoverwrite=1\r\n[sommen]\r\nvolgende_som=14\r\nmaxsomeff=58\r\nsomcnteff=15\r\n"
    "tot.tijd=1187\r\nsommenbestand=sommen.hpm\r\n"
    "[score]\r\naccscore=93\r\neff1score=81\r\neff2score=77\r\ntijdscore=64\r\n";

// Builds the expected file from the old one, so a test names only the lines that may change and
// every other byte has to stay. The line ends on both sides make a change match whole lines:
// "constraints=0" does not match "constraints=01". The first line of a file has none before it and
// cannot be changed this way. A line that is not found is a test failure, not a silent no-op.
QByteArray with_lines(QByteArray bytes, const std::map<QByteArray, QByteArray>& changes) {
    for (const auto& [from, to] : changes) {
        const QByteArray old_line = "\r\n" + from + "\r\n";
        const QByteArray new_line = "\r\n" + to + "\r\n";
        EXPECT_TRUE(bytes.contains(old_line)) << from.toStdString();
        bytes.replace(old_line, new_line);
    }
    return bytes;
}

// Makes the tests independent of the order of the fields. Looking up a missing key with [] adds an
// empty field, so a lost setting shows up as empty texts, and `count` is the way to ask whether a
// key is there.
std::map<QString, SettingField> by_key(const std::vector<SettingField>& fields) {
    std::map<QString, SettingField> m;
    for (const SettingField& f : fields) m[f.key] = f;
    return m;
}

// A gate without lock files: it lets every pupil in except `busy_key` and keeps a list of who was
// entered and who was left. The two lists should match, because only a pupil who was let in has
// something to give back.
class FakeGate : public PupilGate {
  public:
    // A busy pupil is not added to `entered`, and `why` gets the name of the machine, which the
    // report puts behind the pupil's key.
    Entry enter(const QString& key, QString* why) override {
        if (key == busy_key) {
            *why = QStringLiteral("LOKAAL-02");
            return Entry::busy;
        }
        entered << key;
        return Entry::open;
    }
    void leave(const QString& key) override { left << key; }
    QString busy_key;
    QStringList entered, left;
};

// Puts side by side what the file says and what the trainer makes of it. Bad values are not all
// handled alike, so each setting needs its own row.
TEST(SettingsApply, TheFormShowsWhatTheTrainerWillUse) {
    QTemporaryDir dir;
    const QString init = dir.filePath(QStringLiteral("init.ini"));
    write_all(init,
              "; van juf Els\r\n[instellingen]\r\nconstraints=7\r\ntijdslimiet=-5\r\n"
              "div_buttons=1\r\ndemo_snelheid=15\r\nquotient_weergave= 2\r\nkleur=blauw\r\n"
              "sommenbestand=tafels.hpm\r\n");
    // 7 for constraints falls back to 0 and is not cut to 3, while 15 for demo_snelheid is cut to
    // 10. Any number but 0 in a -1 or 0 setting counts as -1, so the 2 is used as -1, and the
    // blank before it is not shown.
    const struct {
        const char* key;
        const char* typed;
        const char* used;
        const char* allowed;
    } expected[] = {
        {"constraints", "7", "0", "0 tot en met 3"},
        {"tijdslimiet", "-5", "0", "0 tot en met 32767"},
        {"div_buttons", "1", "1", "-32768 tot en met 32767"},  // taken as read
        {"demo_snelheid", "15", "10", "0 tot en met 10"},
        {"quotient_weergave", "2", "-1", "-1 of 0"},
        {"defaultoverwrite", "", "0", "0 of 1"},  // missing reads 0
        {"somweergave", "", "0", "-1 of 0"},
        {"sommenbestand", "tafels.hpm", "tafels.hpm", "een bestand in de klasmap"},
    };
    const std::vector<SettingField> fields = default_settings_form(init);
    // The unknown key kleur in the file adds no field, and settings the file lacks are still
    // there, so the number does not depend on the file.
    EXPECT_EQ(fields.size(), 12u);
    auto m = by_key(fields);
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key);
        const SettingField& f = m[QString::fromLatin1(e.key)];
        EXPECT_EQ(f.typed, QString::fromLatin1(e.typed));
        EXPECT_EQ(f.used, QString::fromLatin1(e.used));
        EXPECT_EQ(f.allowed, QString::fromLatin1(e.allowed));
        EXPECT_FALSE(f.meaning.isEmpty());
    }
    // The name belongs to one pupil and is no default for a class, so the form must not offer it.
    EXPECT_EQ(m.count(QStringLiteral("hele_naam")), 0u);

    // Typing updates what the trainer would use.
    std::vector<SettingField> typed = fields;
    for (SettingField& f : typed)
        if (f.key == QLatin1String("constraints"))
            f.typed = QStringLiteral("3");
    // Works in place: `used` is worked out again from `typed`. The 7 that was used as 0 is now a 3
    // that is used as 3.
    update_used_values(typed);
    EXPECT_EQ(by_key(typed)[QStringLiteral("constraints")].used, QStringLiteral("3"));

    // Without init.ini the built-in defaults are shown, and saving writes every one of them.
    const QString none = dir.filePath(QStringLiteral("nieuw/init.ini"));
    // A missing file differs from a missing key: defaultoverwrite reads 0 when init.ini exists
    // without it, as above, but 1 when there is no init.ini at all.
    m = by_key(default_settings_form(none));
    EXPECT_EQ(m[QStringLiteral("tijdslimiet")].typed, QStringLiteral("1200"));
    EXPECT_EQ(m[QStringLiteral("defaultoverwrite")].used, QStringLiteral("1"));
}

// The form is loaded from the file, changed in one field and saved over the same file. All other
// bytes have to come back as they were, the comment, the foreign key and the foreign section
// included.
TEST(SettingsApply, SavingInitIniKeepsCommentsAndUnknownKeys) {
    QTemporaryDir dir;
    const QString init = dir.filePath(QStringLiteral("init.ini"));
    const QByteArray before =
        "; van juf Els\r\n[instellingen]\r\nconstraints=7\r\nkleur=blauw\r\n"
        "tijdslimiet=900\r\n[ander]\r\nx=1\r\n";
    write_all(init, before);
    std::vector<SettingField> fields = default_settings_form(init);
    for (SettingField& f : fields)
        if (f.key == QLatin1String("constraints"))
            f.typed = QStringLiteral("2");
    EXPECT_EQ(save_default_settings(init, fields), QString());
    // The file has only two of the form's settings. The others have nothing typed, and the save
    // must not add lines for them.
    EXPECT_EQ(read_all(init), with_lines(before, {{"constraints=7", "constraints=2"}}));
}

// Two pupils with equal files, of whom one is busy, show both sides at once: what a write changes,
// and that a skipped file stays as it was.
TEST(SettingsApply, OnlyTheTickedKeysAreWrittenToThePupils) {
    QTemporaryDir dir;
    const QString anna = dir.filePath(QStringLiteral("annaSmi.ini"));
    const QString piet = dir.filePath(QStringLiteral("pietJan.ini"));
    write_all(anna, pupil_file);
    write_all(piet, pupil_file);
    FakeGate gate;
    gate.busy_key = QStringLiteral("pietJan");
    // The third change is a trap: hele_naam is passed along like the others but must not reach the
    // file, or every pupil in the list would get the same name.
    const PupilWrites w =
        apply_settings(dir.path(), {QStringLiteral("annaSmi"), QStringLiteral("pietJan")},
                       {{QString(), QStringLiteral("constraints"), QStringLiteral("2")},
                        {QString(), QStringLiteral("tijdslimiet"), QStringLiteral("600")},
                        {QString(), QStringLiteral("hele_naam"), QStringLiteral("iemand anders")}},
                       &gate);
    EXPECT_EQ(w.written, QStringList{QStringLiteral("annaSmi")});
    EXPECT_EQ(w.busy, QStringList{QStringLiteral("pietJan (op LOKAAL-02)")});
    // Leaving pietJan as well would give back a lock that belongs to the machine where the pupil
    // is working.
    EXPECT_EQ(gate.left, QStringList{QStringLiteral("annaSmi")});
    // Exactly two lines differ, so neither the name nor any of the progress was touched.
    EXPECT_EQ(read_all(anna), with_lines(pupil_file, {{"constraints=0", "constraints=2"},
                                                      {"tijdslimiet=1200", "tijdslimiet=600"}}));
    EXPECT_EQ(read_all(piet), pupil_file);
    EXPECT_TRUE(w.report().contains(QStringLiteral("pietJan (op LOKAAL-02)")));
}

// Compares the two resets on the same starting file. The work time reset changes one line, while
// starting over also clears the scores and the place in the set.
TEST(SettingsApply, WorkTimeAndStartingOverWriteOnlyProgress) {
    QTemporaryDir dir;
    const QString anna = dir.filePath(QStringLiteral("annaSmi.ini"));
    write_all(anna, pupil_file);
    // Without a gate no lock is asked for and the file is written straight away.
    EXPECT_EQ(reset_work_time(dir.path(), {QStringLiteral("annaSmi")}, nullptr).written.size(), 1);
    EXPECT_EQ(read_all(anna), with_lines(pupil_file, {{"tot.tijd=1187", "tot.tijd=0"}}));

    // Put back first, so that the second reset also has a time other than 0 to clear.
    write_all(anna, pupil_file);
    EXPECT_EQ(start_over(dir.path(), {QStringLiteral("annaSmi")}, nullptr).written.size(), 1);
    // The next sum and somcnteff go back to 1, the other counters and scores to 0. The settings
    // and the name of the set file stay, so the pupil begins the same work again.
    EXPECT_EQ(read_all(anna), with_lines(pupil_file, {{"volgende_som=14", "volgende_som=1"},
                                                      {"maxsomeff=58", "maxsomeff=0"},
                                                      {"somcnteff=15", "somcnteff=1"},
                                                      {"accscore=93", "accscore=0"},
                                                      {"eff1score=81", "eff1score=0"},
                                                      {"eff2score=77", "eff2score=0"},
                                                      {"tijdscore=64", "tijdscore=0"},
                                                      {"tot.tijd=1187", "tot.tijd=0"}}));
}

// The reset is remembered while the pupil's lock is still held, with what the trail and the
// log held before it; a memory that cannot be written is said, the pupil's reset stays.
TEST(SettingsApply, StartingOverIsRememberedUnderThePupilsLock) {
    QTemporaryDir dir;
    write_all(dir.filePath(QStringLiteral("annaSmi.ini")), pupil_file);
    // A log with one session: its two opening lines and a rule of 78 dashes. It gives the reset a
    // number other than 0 to remember.
    write_all(dir.filePath(QStringLiteral("annaSmi.log")),
              "nieuwe sessie van: anna smit\r\nsessie gestart op: 1-12-2026 9:00:00\r\n" +
                  QByteArray(78, '-') + "\r\n");
    const QString memory = dir.filePath(reset_memory_file_name());
    // Looks for the memory file at the moment the pupil is given back. Once start_over has
    // returned it would be too late to tell whether the file was written before or after that.
    struct Watching : FakeGate {
        QString memory;
        bool remembered_inside = false;
        void leave(const QString& key) override {
            remembered_inside = QFile::exists(memory);
            FakeGate::leave(key);
        }
    } gate;
    gate.memory = memory;
    EXPECT_TRUE(start_over(dir.path(), {QStringLiteral("annaSmi")}, &gate).failed.isEmpty());
    EXPECT_TRUE(gate.remembered_inside);
    const auto point = read_reset_memory(dir.path()).point(QStringLiteral("annaSmi"));
    ASSERT_TRUE(point.has_value());
    // There is no trail file in the folder, which counts as 0 sums and not as a failure. The one
    // session comes from the log written above.
    EXPECT_EQ(point->trail_sums, 0);
    EXPECT_EQ(point->sessions, 1);
    // The memory is no pupil.
    EXPECT_EQ(candidate_keys(dir.path()), QStringList{QStringLiteral("annaSmi")});

    // Clears away the result of the first half, so the failing run below starts with no memory and
    // with a pupil who has progress to reset.
    QFile::remove(memory);
    write_all(dir.filePath(QStringLiteral("annaSmi.ini")), pupil_file);
    // The replaces: a new pupil's file in a scratch folder, the pupil's file, the memory.
    int replaces = 0;
    // Only replaces are counted, because the right side of && is not evaluated for other kinds.
    // The first two pass and the third reports a full disk. If start_over gains or loses a
    // replace, the 3 has to move with it.
    set_write_fault_hook([&](WriteKind kind) {
        return kind == WriteKind::replace && ++replaces == 3 ? WriteFault::disk_full
                                                             : WriteFault::none;
    });
    const PupilWrites w = start_over(dir.path(), {QStringLiteral("annaSmi")}, nullptr);
    // The hook is not tied to this folder or call, so it is cleared before the checks; left in
    // place, it would go on seeing later writes through captured locals that are gone.
    set_write_fault_hook({});
    // The pupil stands in both lists: the reset itself was done, and only remembering it failed.
    EXPECT_EQ(w.written, QStringList{QStringLiteral("annaSmi")});
    ASSERT_EQ(w.failed.size(), 1);
    EXPECT_TRUE(w.failed[0].contains(QStringLiteral("hapmolen-begeleider.ini")))
        << w.report().toStdString();
    EXPECT_TRUE(
        read_all(dir.filePath(QStringLiteral("annaSmi.ini"))).contains("volgende_som=1\r\n"));
}

// Uses real lock files where the tests above use the fake gate: one lock is held as if the pupil
// were at work, and the gate has to find it.
TEST(SettingsApply, APupilWhoIsSignedInIsSkippedAndNamed) {
    QTemporaryDir dir;
    write_all(dir.filePath(QStringLiteral("annaSmi.ini")), pupil_file);
    write_all(dir.filePath(QStringLiteral("pietJan.ini")), pupil_file);
    // Answers yes whatever it is asked, so the lock held below cannot be taken for one left behind
    // by a program that has ended.
    const auto alive = [](qint64) { return true; };
    PupilLock working(dir.path(), QStringLiteral("pietJan"), LockOwner::fixed_for_runner(), alive);
    // Without this lock in place the rest of the test would prove nothing, so it stops here if the
    // lock was not taken.
    ASSERT_EQ(working.take().outcome, LockOutcome::taken);
    LockGate gate(dir.path(), alive);
    const PupilWrites w =
        reset_work_time(dir.path(), {QStringLiteral("annaSmi"), QStringLiteral("pietJan")}, &gate);
    EXPECT_EQ(w.written, QStringList{QStringLiteral("annaSmi")});
    // LOKAAL-01 comes from the fixed owner the lock was taken with, so the gate has read the name
    // from the lock and not from the machine the test runs on.
    EXPECT_EQ(w.busy, QStringList{QStringLiteral("pietJan (op LOKAAL-01)")});
    EXPECT_EQ(read_all(dir.filePath(QStringLiteral("pietJan.ini"))), pupil_file);
    // Being refused must not disturb the holder: the pupil at work still has the lock after the
    // gate has tried for it.
    EXPECT_TRUE(working.held());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("annaSmi.lock"))));  // given back
}

// A disk so full that not even a pupil's lock fits: the pupil is not written, and the report
// says so and why, instead of calling the pupil signed in somewhere. A small file system of its
// own is mounted for it, which only root may do (as CI does).
TEST(SettingsApply, AFullDiskIsReportedAsAWriteThatFailed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The result is also other than 0 when the mount program cannot be started, so a machine
    // without it skips the test too.
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=64k"), QStringLiteral("tmpfs"), dir.path()}) != 0)
        GTEST_SKIP() << "a full disk needs a small tmpfs, and mounting one needs root";
    // Declared after `dir` and therefore destroyed before it: the file system is unmounted first,
    // and the temporary folder can then be removed. This also happens when an ASSERT leaves the
    // test early.
    struct Unmount {
        QString path;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {path}); }
    } unmount{dir.path()};
    const QString anna = dir.filePath(QStringLiteral("annaSmi.ini"));
    // Has to come before the filler, since afterwards there is no room left for the pupil's file.
    write_all(anna, pupil_file);
    {
        // Unbuffered, so that each write goes to the disk and reports at once that it is full; a
        // buffer would accept bytes that do not fit. The 64k hold at most 16 blocks of 4096 bytes,
        // so the loop is short.
        QFile filler(dir.filePath(QStringLiteral("vol")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
    }
    LockGate gate(dir.path(), [](qint64) { return true; });
    const PupilWrites w = reset_work_time(dir.path(), {QStringLiteral("annaSmi")}, &gate);
    EXPECT_TRUE(w.written.isEmpty());
    // The lock could not be made, which is not the same as being held by someone else. Only the
    // second belongs in `busy`.
    EXPECT_TRUE(w.busy.isEmpty());
    EXPECT_EQ(w.failed, QStringList{QStringLiteral(
                            "annaSmi: kon niet schrijven, want de schijf van de klasmap is vol.")});
    EXPECT_EQ(read_all(anna), pupil_file);
    // Nothing is left behind by the attempt: no empty lock that would keep the pupil out later,
    // and no half-written copy.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("annaSmi.ini"), QStringLiteral("vol")}));
}

// Two keys that are no pupils: one names an ini file with other contents, the other names no file.
// Both are reported as failed, the first file keeps its bytes and the second is not created.
TEST(SettingsApply, NoFileIsMadeOrTakenForAPupilsOne) {
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("kleuren.ini"));
    write_all(other, "[kleuren]\r\nrood=1\r\n");
    const PupilWrites w =
        reset_work_time(dir.path(), {QStringLiteral("kleuren"), QStringLiteral("weg")}, nullptr);
    EXPECT_TRUE(w.written.isEmpty());
    EXPECT_EQ(w.failed.size(), 2);
    EXPECT_EQ(read_all(other), QByteArray("[kleuren]\r\nrood=1\r\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("weg.ini"))));
}

// Drives the table model as a view would, through data and setData, and reads the result back
// through the cells and through `ticked`.
TEST(SettingsApply, TheTableTicksKeysAndShowsTheUsedValueAsYouType) {
    QTemporaryDir dir;
    SettingsFormModel m(true);
    m.set_fields(applicable_settings(dir.filePath(QStringLiteral("init.ini"))));
    // Stays -1 when the key is not found, and the ASSERT below then stops the test before a wrong
    // row is used.
    int constraints = -1;
    for (int r = 0; r < m.rowCount(); ++r) {
        // Each row is checked on the way: the set file is in the defaults form but must not be
        // offered among the settings to apply to pupils.
        EXPECT_NE(m.data(m.index(r, SettingsFormModel::key_column), Qt::DisplayRole),
                  QStringLiteral("sommenbestand"));
        if (m.data(m.index(r, SettingsFormModel::key_column), Qt::DisplayRole) ==
            QStringLiteral("constraints"))
            constraints = r;
    }
    ASSERT_GE(constraints, 0);
    // Nothing is chosen until the user ticks it, so applying an untouched form would change no
    // pupil.
    EXPECT_TRUE(m.ticked().empty());
    EXPECT_TRUE(m.setData(m.index(constraints, SettingsFormModel::typed_column),
                          QStringLiteral("2"), Qt::EditRole));
    // The used column follows the typed one within setData, with no separate call to update it.
    EXPECT_EQ(m.data(m.index(constraints, SettingsFormModel::used_column), Qt::DisplayRole),
              QStringLiteral("2"));
    EXPECT_TRUE(m.setData(m.index(constraints, SettingsFormModel::tick_column), Qt::Checked,
                          Qt::CheckStateRole));
    ASSERT_EQ(m.ticked().size(), 1u);
    // A ticked row gives the key with the value as typed, ready to be handed to apply_settings.
    EXPECT_EQ(m.ticked()[0].key, QStringLiteral("constraints"));
    EXPECT_EQ(m.ticked()[0].value, QStringLiteral("2"));
}

// Each setting takes only what the trainer keeps as it is; anything else is refused with the
// setting's name and what it allows (the allowed texts are the form's own).
TEST(SettingsApply, AValueOutsideItsSettingIsRefused) {
    QTemporaryDir dir;
    // There is no init.ini in the folder, so the fields are the built-in ones. The rows need only
    // their key and what they allow, because each case types its own value.
    auto fields = by_key(default_settings_form(dir.filePath(QStringLiteral("init.ini"))));
    // Stricter than reading: the trainer would make something of a 7 or an 11, but the form
    // refuses to save a value that would be used as another one. The short texts in the last rows
    // are only parts of the message, which is why the check uses `contains`.
    const struct {
        const char* key;
        const char* typed;
        const char* problem;  // empty: it will do
    } cases[] = {
        {"constraints", "3", ""},
        {"constraints", "7",
         "\"Beperkingen\" (constraints) mag alleen 0 tot en met 3 zijn, niet \"7\"."},
        {"demo_snelheid", "10", ""},
        {"demo_snelheid", "ja",
         "\"Snelheid demo\" (demo_snelheid) mag alleen 0 tot en met 10 zijn, niet \"ja\"."},
        {"demo_snelheid", "11",
         "\"Snelheid demo\" (demo_snelheid) mag alleen 0 tot en met 10 zijn, niet \"11\"."},
        {"tijdslimiet", "-5", "mag alleen 0 tot en met 32767 zijn"},
        {"tijdslimiet", "40000", "mag alleen 0 tot en met 32767 zijn"},
        {"quotient_weergave", "-1", ""},
        {"quotient_weergave", "1", "mag alleen -1 of 0 zijn"},
        {"defaultoverwrite", "1", ""},
        {"defaultoverwrite", "-1", "mag alleen 0 of 1 zijn"},
        {"div_buttons", "1", ""},  // the trainer takes it as read
        {"constraints", "", ""},   // the key stays as the file has it
        {"constraints", "2.5", "niet \"2.5\""},
        {"sommenbestand", "tafels van 7.hpm", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.typed);
        // A copy, so what one case types does not carry over to the next case with the same key.
        SettingField f = fields[QString::fromLatin1(c.key)];
        f.typed = QString::fromUtf8(c.typed);
        const QString problem = value_problem(f);
        // An empty text is contained in every string, so the accepted rows need their own, exact
        // comparison.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, QString());
        else
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
        // A form holding it is not saved, and says so.
        EXPECT_EQ(form_problem({f}).endsWith(QStringLiteral("Er is niets opgeslagen.")),
                  *c.problem != '\0');
    }
}

// The form offers only what a setting allows: a check box for yes or no, a range for a number;
// a number typed outside its range is refused there and the field keeps its value.
TEST(SettingsApply, TheFormOffersOnlyAllowedValues) {
    // `on` is the number written for yes. It differs by setting, -1 here and 1 for
    // defaultoverwrite, so a check box cannot write one fixed value for all of them.
    EXPECT_EQ(setting_choice(QStringLiteral("quotient_weergave")).kind,
              SettingChoice::Kind::yes_no);
    EXPECT_EQ(setting_choice(QStringLiteral("quotient_weergave")).on, -1);
    EXPECT_EQ(setting_choice(QStringLiteral("defaultoverwrite")).kind, SettingChoice::Kind::yes_no);
    EXPECT_EQ(setting_choice(QStringLiteral("defaultoverwrite")).on, 1);
    const SettingChoice speed = setting_choice(QStringLiteral("demo_snelheid"));
    EXPECT_EQ(speed.kind, SettingChoice::Kind::number);
    EXPECT_EQ(speed.low, 0);
    EXPECT_EQ(speed.high, 10);
    EXPECT_EQ(setting_choice(QStringLiteral("sommenbestand")).kind, SettingChoice::Kind::text);

    QTemporaryDir dir;
    SettingsFormModel m(false);
    m.set_fields(default_settings_form(dir.filePath(QStringLiteral("init.ini"))));
    // Finds the typed cell by its key, so the order of the rows may change. An unknown key gives
    // an invalid index, on which the checks below fail.
    auto row = [&](const char* key) {
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.index(r, SettingsFormModel::key_column).data() == QLatin1String(key))
                return m.index(r, SettingsFormModel::typed_column);
        return QModelIndex();
    };
    // The model tells why it refused a value through a signal. The texts are collected here to
    // count them.
    QStringList refused;
    QObject::connect(&m, &SettingsFormModel::refused,
                     [&refused](const QString& why) { refused << why; });
    const QModelIndex demo = row("demo_snelheid");
    EXPECT_EQ(demo.data(SettingsFormModel::maximum_role), 10);
    // Refused for different reasons, as no number and as a number above 10. Each has to return
    // false and send one signal.
    EXPECT_FALSE(m.setData(demo, QStringLiteral("ja"), Qt::EditRole));
    EXPECT_FALSE(m.setData(demo, 11, Qt::EditRole));
    EXPECT_EQ(refused.size(), 2);
    EXPECT_EQ(demo.data(Qt::EditRole), 1);  // the built-in default, kept
    EXPECT_TRUE(m.setData(demo, 4, Qt::EditRole));
    // The cell gives back a number and not text, so an editor for numbers can take it as it is.
    EXPECT_EQ(demo.data(Qt::EditRole), 4);

    const QModelIndex flag = row("lijst_links");
    // A yes or no cell can be ticked but not typed in, and so the text "ja" is refused below even
    // though that is what the cell shows when ticked.
    EXPECT_TRUE(m.flags(flag) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.flags(flag) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(flag, QStringLiteral("ja"), Qt::EditRole));
    EXPECT_TRUE(m.setData(flag, Qt::Checked, Qt::CheckStateRole));
    // The fields are in the order of the rows, so a row number can serve as the index. The tick is
    // stored as -1, the yes of this setting, while the cell shows "ja".
    EXPECT_EQ(m.fields()[static_cast<size_t>(flag.row())].typed, QStringLiteral("-1"));
    EXPECT_EQ(flag.data(Qt::DisplayRole), QStringLiteral("ja"));
    // Its built-in default is 1, so taking the tick away is a real change, and it has to be stored
    // as "0" and not as an empty text, which would leave the key as the file has it.
    EXPECT_TRUE(m.setData(row("defaultoverwrite"), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(m.fields()[static_cast<size_t>(row("defaultoverwrite").row())].typed,
              QStringLiteral("0"));
}

}  // namespace
}  // namespace hpm::klas
