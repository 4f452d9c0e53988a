// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/start_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/ini_file.h"
#include "pupil/pupil_files.h"
#include "support/fake_ports.h"
#include "support/write_faults.h"

namespace hpm {
namespace {

using namespace Qt::StringLiterals;

using testing::FakeWorld;

// The program's messages break their lines with CR LF; the expected texts below are joined with it
// so that they match to the byte.
const QString n = QStringLiteral("\r\n");

// WriteOnly empties an existing file first, so a test may put the same path again to replace it.
// The bytes are on disk on return, as the QFile closes when it goes out of scope. A failed open
// ends this helper but not the test that called it.
void put_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing file and an empty one both read as empty bytes, so a comparison with text that isn't
// empty also proves that the file is there.
QByteArray file_bytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Each key that init.ini in SetUp also has carries another value here (tijdslimiet 900 against
// 1200, demo_snelheid 15 against 1), so a test can tell whether a setting came from the pupil's
// file or from the defaults. The blank after 345 and those before the scores must not disturb the
// numbers read.
const char* const returning_file =
    "[instellingen]\r\nhele_naam=jan de vries\r\nconstraints=2\r\nquotient_weergave=1\r\n"
    "somweergave=0\r\ntijdslimiet=900\r\naanvang_beperkingen=-5\r\nklassiek_algoritme=7\r\n"
    "lijst_links=0\r\ndiv_buttons=1\r\nvermenigvuldigbalk=0\r\ndemo_snelheid=15\r\n"
    "defaultoverwrite=0\r\n"
    "[sommen]\r\nvolgende_som=12\r\nmaxsomeff=38\r\nsomcnteff=14\r\ntot.tijd=345 \r\n"
    "sommenbestand=eigen.hpm\r\n"
    "[score]\r\naccscore= 80\r\neff1score= 70\r\neff2score= 60\r\ntijdscore= 50\r\n";

// The start window on its model with fake ports, clicked and typed into the way the program's
// wiring does it: focus first, then the ribbon's new state, then the handler.
class StartWindowTest : public ::testing::Test {
  protected:
    // loaded() comes last, so that the load handler finds the session's folder set and its files
    // complete. The sum file holds a single sum: a pupil whose volgende_som is 2 has therefore
    // finished, which the tests of the start button rely on.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        s.program_folder = dir.path();
        put_file(dir.filePath(u"init.ini"_s),
                 "[instellingen]\r\nquotient_weergave=-1\r\nsomweergave=-1\r\n"
                 "tijdslimiet=1200\r\naanvang_beperkingen=9\r\nlijst_links=-1\r\n"
                 "vermenigvuldigbalk=-1\r\ndemo_snelheid=1\r\nsommenbestand=sommen.hpm\r\n"
                 "defaultoverwrite=1\r\n");
        put_file(dir.filePath(u"sommen.hpm"_s), "100,7\r\n");
        logic.loaded();
    }

    // The focus handler runs when the focus really moves, not when the control already has it. The
    // new focus is set before the call, so a handler that sends the focus elsewhere has the last
    // word.
    void focus(Control& c) {
        if (w.focus != c.name) {
            w.focus = c.name;
            logic.focused(c);
        }
    }
    // The text replaces what was in the box and typed() runs once for the whole of it, not once
    // for each key. Nothing checks whether the box is enabled, so a test must check that itself
    // where it matters.
    void type(Control& c, const char* text) {
        focus(c);
        c.text = QString::fromUtf8(text);
        logic.typed(c);
    }
    // False when the pupil could not have clicked it.
    bool press(Control& c) {
        // Tested before the focus moves: a press that is refused runs no handler and changes
        // nothing.
        if (!c.enabled || !c.visible)
            return false;
        focus(c);
        // A ribbon flips after the focus handler and before its own, so the handler sees the state
        // the click gave it. A handler that refuses the sign-in puts down back to false, and the
        // next press then pushes the ribbon in again.
        if (c.kind == ControlKind::ribbon)
            c.down = !c.down;
        logic.pressed(c);
        return true;
    }
    // Opening the menu lets the logic decide afresh which items are available, so enabled means
    // something only after menu_opened(). False tells that the item was not offered, and then
    // nothing is chosen.
    bool menu(Control& item) {
        logic.menu_opened(item.group);
        if (!item.enabled)
            return false;
        logic.menu_chosen(item);
        return true;
    }
    // Checks that both buttons could be clicked, not that the names were accepted: a refused name
    // still counts as a press. An assertion that fails here ends the helper alone, and the test
    // goes on.
    void enter_names(const char* first, const char* surname) {
        type(w.vnaamtxt, first);
        ASSERT_TRUE(press(w.vnaamklaarbut));
        type(w.anaamtxt, surname);
        ASSERT_TRUE(press(w.anaamklaarbut));
    }
    // The texts of all dialogs since the start or since the test last cleared them, questions
    // included, in the order shown.
    QStringList messages() const { return world.dialogs.texts(); }
    // Leaves out init.ini, which SetUp made. An unfinished save such as janVri.ini.aB3xYz matches
    // none of the patterns, so tests that look for such remains list the folder themselves.
    QStringList pupil_files() const {
        QStringList files =
            QDir(dir.path())
                .entryList({u"*.ini"_s, u"*.log"_s, u"*.dat"_s}, QDir::Files, QDir::Name);
        files.removeAll(QStringLiteral("init.ini"));
        return files;
    }

    // The order of these members matters: they are initialised from top to bottom, and world needs
    // s, while logic needs s, w and world.
    QTemporaryDir dir;
    Session s;
    FakeWorld world{s};
    StartWindow w;
    StartWindowLogic logic{s, w, world.io};
};

TEST_F(StartWindowTest, LoadHandlerPreparesTheWindow) {
    // A window with remains in it: names, a ribbon that is down and buttons that are on. Loading
    // has to clear them, which a window in its first state could not show. It shares the session
    // and the fake ports with the fixture.
    StartWindow fresh;
    fresh.vnaamtxt.text = QStringLiteral("oud");
    fresh.anaamtxt.text = QStringLiteral("oud");
    fresh.result.enabled = fresh.instel.enabled = fresh.startbut.enabled = true;
    fresh.bestaandbut.down = true;
    // Set before loaded(), which puts the time of that moment in the caption of the panel.
    world.clock.time = QStringLiteral("13:14:15");
    StartWindowLogic l(s, fresh, world.io);
    l.loaded();

    EXPECT_EQ(fresh.caption, QStringLiteral("Welkom bij de Hapmolen (8.0)"));
    EXPECT_EQ(fresh.Panel3D_date.text, QStringLiteral("Gestart: 13:14:15"));
    EXPECT_FALSE(fresh.result.enabled);
    EXPECT_FALSE(fresh.instel.enabled);
    EXPECT_FALSE(fresh.startbut.enabled);
    EXPECT_TRUE(fresh.vnaamtxt.text.isEmpty());
    EXPECT_TRUE(fresh.anaamtxt.text.isEmpty());
    EXPECT_EQ(fresh.focus, QStringLiteral("vnaamtxt"));
    EXPECT_FALSE(fresh.bestaandbut.down);  // the focus handler ran for vnaamtxt
    EXPECT_FALSE(s.help_paths[0].isEmpty());
    EXPECT_TRUE(world.dialogs.shown.empty());
}

TEST_F(StartWindowTest, NamesAreAcceptedOneAfterTheOther) {
    EXPECT_FALSE(w.vnaamklaarbut.enabled);
    type(w.vnaamtxt, "Jan");
    EXPECT_TRUE(w.vnaamklaarbut.enabled);
    // Accepting the first name is what opens the surname box and moves the focus there; accepting
    // the surname opens the two ribbons. The start button stays off, as names alone are no
    // sign-in.
    ASSERT_TRUE(press(w.vnaamklaarbut));
    EXPECT_TRUE(w.anaamtxt.enabled);
    EXPECT_EQ(w.focus, QStringLiteral("anaamtxt"));
    EXPECT_FALSE(w.anaamklaarbut.enabled);
    type(w.anaamtxt, "de Vries");
    ASSERT_TRUE(press(w.anaamklaarbut));
    EXPECT_TRUE(w.bestaandbut.enabled);
    EXPECT_TRUE(w.nieuwbut.enabled);
    EXPECT_FALSE(w.bestaandlab.grey);
    EXPECT_FALSE(w.nieuwlab.grey);
    EXPECT_FALSE(w.startbut.enabled);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(StartWindowTest, EmptyNamesAreRefusedAtTheirButton) {
    // The press succeeds although the text is blank: typing turns the button on whatever was
    // typed, and the refusal follows on the click. It turns the button off again, so the second
    // round also shows that typing turns it back on.
    for (const char* blank : {"", "   "}) {
        type(w.vnaamtxt, blank);
        ASSERT_TRUE(press(w.vnaamklaarbut));
        EXPECT_EQ(w.focus, QStringLiteral("vnaamtxt"));
        EXPECT_FALSE(w.vnaamklaarbut.enabled);
        EXPECT_FALSE(w.anaamtxt.enabled);
    }
    // The first name passes here, so the two rounds above and this surname give the three messages
    // expected below.
    enter_names("Jan", "  ");
    EXPECT_EQ(w.focus, QStringLiteral("anaamtxt"));
    EXPECT_FALSE(w.anaamklaarbut.enabled);
    EXPECT_FALSE(w.nieuwbut.enabled);
    EXPECT_TRUE(w.nieuwlab.grey);
    EXPECT_EQ(messages(), QStringList({u"Je hebt je voornaam niet ingevuld"_s,
                                       u"Je hebt je voornaam niet ingevuld"_s,
                                       u"Je hebt je achternaam niet ingevuld"_s}));
    for (const auto& m : world.dialogs.shown) EXPECT_EQ(m.icon, Icon::warning);
}

TEST_F(StartWindowTest, UnsafeNamesAreRefusedBeforeAnyFileIsTouched) {
    const QString refusal =
        QStringLiteral("Je naam mag deze tekens niet bevatten: / \\ : * ? \" < > |") + n +
        QStringLiteral("Ook twee punten achter elkaar mogen niet.") + n +
        QStringLiteral("Probeer nog eens!");
    // Breaks both rules of the message at once, with its slashes and its double points.
    type(w.vnaamtxt, "../../etc");
    ASSERT_TRUE(press(w.vnaamklaarbut));
    EXPECT_EQ(w.focus, QStringLiteral("vnaamtxt"));
    EXPECT_FALSE(w.anaamtxt.enabled);
    EXPECT_FALSE(w.vnaamklaarbut.enabled);

    enter_names("Jan", "de/Vries");
    EXPECT_EQ(w.focus, QStringLiteral("anaamtxt"));
    EXPECT_FALSE(w.nieuwbut.enabled);

    // A first name changed after its button is caught at the ribbon.
    enter_names("Jan", "de Vries");
    // The ribbons stay on while an accepted name is changed, so the names have to be checked again
    // when a ribbon is pressed. Without that second check "Jan:" would reach the name of a file.
    type(w.vnaamtxt, "Jan:");
    ASSERT_TRUE(press(w.nieuwbut));
    EXPECT_FALSE(w.nieuwbut.down);
    EXPECT_EQ(w.focus, QStringLiteral("vnaamtxt"));
    EXPECT_FALSE(w.startbut.enabled);

    EXPECT_EQ(messages(), QStringList({refusal, refusal, refusal}));
    EXPECT_TRUE(pupil_files().isEmpty());
    // No key was made from a refused name, so the session has no pupil whose files could be
    // written.
    EXPECT_TRUE(s.pupil_key.isEmpty());
}

TEST_F(StartWindowTest, NewPupilGetsAFileAndIsSignedIn) {
    // The blanks around the first name are dropped and the full name is stored in lower case: "
    // Jan " and "de Vries" become "jan de vries", with the key janVri.
    enter_names(" Jan ", "de Vries");
    ASSERT_TRUE(press(w.nieuwbut));

    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(s.pupil_key, QStringLiteral("janVri"));
    // Signing in makes the ini file alone; there is no log or dat file yet.
    EXPECT_EQ(pupil_files(), QStringList({u"janVri.ini"_s}));
    EXPECT_EQ(read_ini_string(u"instellingen"_s, u"hele_naam"_s, s.pupil_ini_path),
              u"jan de vries"_s);
    EXPECT_EQ(read_ini_int(u"sommen"_s, u"volgende_som"_s, s.pupil_ini_path), 1);
    EXPECT_TRUE(w.startbut.enabled);
    EXPECT_EQ(w.focus, QStringLiteral("startbut"));
    // The buttons that could start another sign-in go off, while the two name boxes stay open for
    // typing.
    for (Control* c : {&w.bestaandbut, &w.nieuwbut, &w.vnaamklaarbut, &w.anaamklaarbut})
        EXPECT_FALSE(c->enabled) << c->name.toStdString();
    EXPECT_TRUE(w.nieuwbut.down);
    EXPECT_TRUE(w.vnaamtxt.enabled);
    EXPECT_TRUE(w.anaamtxt.enabled);

    // The sign-in is final: going back into a name box keeps the choice and the buttons.
    type(w.vnaamtxt, "Piet");
    type(w.anaamtxt, "Puk");
    EXPECT_TRUE(w.nieuwbut.down);
    EXPECT_FALSE(w.vnaamklaarbut.enabled);
    EXPECT_FALSE(w.anaamklaarbut.enabled);
    EXPECT_EQ(s.pupil_key, QStringLiteral("janVri"));
}

TEST_F(StartWindowTest, NewPupilWhoseKeyIsTaken) {
    // All three files have the key janVri. The same full name means that the pupil is known
    // already, a mistake the pupil can put right. Another name with that key, or a file without a
    // name, needs the supervisor and is shown as an error.
    const struct {
        const char* stored_name;
        Icon icon;
        QString text;
    } cases[] = {
        {"jan de vries", Icon::warning,
         QStringLiteral("Geen nieuwe leerling!") + n + QStringLiteral("Probeer nog eens!")},
        {"jan vriend", Icon::error,
         QStringLiteral("Probleem met naamgeving bestand nieuwe leerling!") + n +
             QStringLiteral("Roep de begeleider!")},
        {nullptr, Icon::error,
         QStringLiteral("Probleem met naamgeving bestand nieuwe leerling!") + n +
             QStringLiteral("Roep de begeleider!")},
    };
    enter_names("Jan", "de Vries");
    for (const auto& c : cases) {
        // A null name gives a file that has no hele_naam at all, which must not pass for a match.
        const QByteArray text =
            c.stored_name == nullptr
                ? QByteArray("[sommen]\r\nvolgende_som=3\r\n")
                : "[instellingen]\r\nhele_naam=" + QByteArray(c.stored_name) + "\r\n";
        put_file(dir.filePath(u"janVri.ini"_s), text);
        // Emptied in each round, as exactly one message is expected for each press.
        world.dialogs.shown.clear();
        ASSERT_TRUE(press(w.nieuwbut));
        ASSERT_EQ(world.dialogs.shown.size(), 1u);
        EXPECT_EQ(world.dialogs.shown[0].icon, c.icon);
        EXPECT_EQ(world.dialogs.shown[0].text, c.text);
        EXPECT_FALSE(w.nieuwbut.down);
        EXPECT_TRUE(w.nieuwbut.enabled);
        EXPECT_FALSE(w.startbut.enabled);
        // The file may belong to another pupil, so a refusal must leave it byte for byte as it
        // was.
        EXPECT_EQ(file_bytes(dir.filePath(u"janVri.ini"_s)), text);
    }
}

// Tests run as root, where permissions stop nothing: the program folder is a file instead.
// A folder that takes no file is found by the probe, before anything is written; a disk that
// takes the probe but not the pupil file leaves no file behind.
TEST_F(StartWindowTest, NewPupilFileThatCannotBeMadeSignsNobodyIn) {
    // Kept apart because s.program_folder changes below, while the first message names the folder
    // of the first attempt.
    const QString folder = dir.path();
    enter_names("Jan", "de Vries");
    {
        // The probe of the folder makes two writes, a rename and an append, so the third is the
        // first one for the pupil's file. A lower number would fail the probe and give the other
        // message.
        testing::WriteFaults faults(3, WriteFault::short_write);
        ASSERT_TRUE(press(w.nieuwbut));
        EXPECT_TRUE(faults.hit);
    }
    // An ordinary file stands where the folder should be, so no file can be made in it, whoever
    // runs the test. The ribbon came up after the first refusal, and this press pushes it down
    // again.
    put_file(dir.filePath(u"geen_map"_s), "x");
    s.program_folder = dir.filePath(u"geen_map"_s);
    ASSERT_TRUE(press(w.nieuwbut));
    ASSERT_EQ(world.dialogs.shown.size(), 2u);
    EXPECT_EQ(messages()[0], QStringLiteral("Het leerlingbestand kon niet gemaakt worden in:") + n +
                                 QDir::toNativeSeparators(folder + QStringLiteral("/janVri.ini")) +
                                 n + QStringLiteral("Roep de begeleider!"));
    EXPECT_EQ(messages()[1], QStringLiteral("In deze map kan niet geschreven worden:") + n +
                                 QDir::toNativeSeparators(s.program_folder) + n +
                                 QStringLiteral("Roep de begeleider!"));
    for (const auto& m : world.dialogs.shown) EXPECT_EQ(m.icon, Icon::warning);
    EXPECT_TRUE(pupil_files().isEmpty());
    EXPECT_FALSE(w.nieuwbut.down);
    EXPECT_TRUE(w.nieuwbut.enabled);
    EXPECT_FALSE(w.startbut.enabled);
}

TEST_F(StartWindowTest, ReturningPupilIsReadAsStored) {
    put_file(dir.filePath(u"janVri.ini"_s), returning_file);
    // Typed with a capital D while the file has "jan de vries": capitals make no difference when
    // the names are compared.
    enter_names("Jan", "De Vries");
    ASSERT_TRUE(press(w.bestaandbut));

    EXPECT_TRUE(messages().isEmpty());
    const Settings& st = s.settings;
    EXPECT_EQ(st.constraints, 2);
    EXPECT_EQ(st.quotient_weergave, 1);
    EXPECT_EQ(st.klassiek_algoritme, 7);
    EXPECT_EQ(st.aanvang_beperkingen, -5);
    EXPECT_EQ(st.div_buttons, 1);
    EXPECT_EQ(st.demo_snelheid, 15);
    EXPECT_EQ(st.tijdslimiet, 900);
    EXPECT_EQ(st.defaultoverwrite, 0);
    // There is no eigen.hpm in the folder and yet no message was shown: signing in takes over the
    // name of the sum file without needing the file.
    EXPECT_EQ(st.sommenbestand, QStringLiteral("eigen.hpm"));
    EXPECT_EQ(s.sum_index, 12);
    EXPECT_EQ(s.maxsomeff, 38);
    EXPECT_EQ(s.somcnteff, 14);
    EXPECT_EQ(s.stored_work_time, 345);
    EXPECT_EQ(s.scores.accscore, 80);
    EXPECT_EQ(s.scores.tijdscore, 50);
    EXPECT_TRUE(w.startbut.enabled);
    EXPECT_EQ(w.focus, QStringLiteral("startbut"));
    for (Control* c : {&w.bestaandbut, &w.nieuwbut, &w.vnaamklaarbut, &w.anaamklaarbut})
        EXPECT_FALSE(c->enabled) << c->name.toStdString();
    // Signing in reads the pupil's file and writes nothing back to it.
    EXPECT_EQ(file_bytes(s.pupil_ini_path), QByteArray(returning_file));
}

TEST_F(StartWindowTest, ReturningPupilWithoutAFile) {
    enter_names("Jan", "de Vries");
    ASSERT_TRUE(press(w.bestaandbut));
    EXPECT_EQ(messages(),
              QStringList({u"Geen bestaande leerling!"_s + n + u"Probeer nog eens!"_s}));
    EXPECT_EQ(world.dialogs.shown[0].icon, Icon::warning);
    EXPECT_FALSE(w.bestaandbut.down);
    // The ribbons stay on, so a pupil who chose the wrong one can press the other without typing
    // the names again.
    EXPECT_TRUE(w.bestaandbut.enabled);
    EXPECT_FALSE(w.startbut.enabled);
    EXPECT_TRUE(pupil_files().isEmpty());
}

// A link among a pupil's files, dangling or live, to a file or to a folder, stops the sign-in
// of a new and of a returning pupil alike before anything is read or written through it.
TEST_F(StartWindowTest, PupilFilesThatAreLinksAreNeverFollowed) {
    QTemporaryDir elsewhere;
    const QString live = elsewhere.filePath(QStringLiteral("doel"));
    // The target holds the very name that is typed below, so a sign-in that followed the link
    // would find a matching pupil instead of being refused.
    put_file(live, "[instellingen]\r\nhele_naam=jan de vries\r\n");
    // Never made by the test. A new pupil's file written through this link would create it, and
    // the list of the folder at the end would show it.
    const QString dangling = elsewhere.filePath(QStringLiteral("nieuw"));
    const QString folder_target = elsewhere.filePath(QStringLiteral("map"));
    ASSERT_TRUE(QDir().mkpath(folder_target));
    const QString ini = dir.filePath(QStringLiteral("janVri.ini"));
    for (const bool returning : {false, true}) {
        for (const char* ext : {".ini", ".log", ".dat"}) {
            for (const QString& target : {dangling, live, folder_target}) {
                const QString link = dir.filePath(QStringLiteral("janVri") + QLatin1String(ext));
                SCOPED_TRACE(link.toStdString() + " -> " + target.toStdString() +
                             (returning ? " returning" : " new"));
                // A returning pupil gets a real ini file beside a linked log or dat file, so that
                // the link is the one reason left to refuse. Where the link is the ini file itself
                // it takes that place, and a new pupil must have no ini file.
                QFile::remove(ini);
                if (returning && link != ini)
                    put_file(ini, returning_file);
                ASSERT_TRUE(QFile::link(target, link));
                world.dialogs.shown.clear();
                Control& ribbon = returning ? w.bestaandbut : w.nieuwbut;
                // Loading brings the window back to its start, so each of the 18 rounds signs in
                // afresh with the same controls.
                logic.loaded();
                enter_names("Jan", "de Vries");
                ASSERT_TRUE(press(ribbon));
                EXPECT_EQ(messages(), QStringList{pupil_file_out_of_folder_text(link)});
                EXPECT_FALSE(ribbon.down);
                EXPECT_FALSE(w.startbut.enabled);
                // returning_file has constraints=2. With a real ini file and a linked log, an
                // unchanged setting shows that the links are checked before the ini file is read.
                EXPECT_EQ(s.settings.constraints, Settings{}.constraints);
                // The link has to go before the next round, since QFile::link makes none over a
                // name that exists.
                ASSERT_TRUE(QFile::remove(link));
            }
        }
    }
    EXPECT_EQ(file_bytes(live), QByteArray("[instellingen]\r\nhele_naam=jan de vries\r\n"));
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("doel"), QStringLiteral("map")}));
    EXPECT_TRUE(QDir(folder_target).isEmpty());
}

// A returning pupil in a folder that takes no file is told at once, and leaves it as it was.
TEST_F(StartWindowTest, ReturningPupilInAFolderThatTakesNoFile) {
    put_file(dir.filePath(u"janVri.ini"_s), returning_file);
    enter_names("Jan", "de Vries");
    // The first write belongs to the probe, so the sign-in stops there. The fault is set after the
    // names are entered and stays in force until the end of the test.
    testing::WriteFaults faults(1, WriteFault::disk_full);
    ASSERT_TRUE(press(w.bestaandbut));
    EXPECT_TRUE(faults.hit);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("In deze map kan niet geschreven worden:") +
                                      n + QDir::toNativeSeparators(dir.path()) + n +
                                      QStringLiteral("Roep de begeleider!")});
    EXPECT_EQ(world.dialogs.shown[0].icon, Icon::warning);
    EXPECT_FALSE(w.bestaandbut.down);
    EXPECT_FALSE(w.startbut.enabled);
    // The file says 12; the session still has its first value, so nothing was taken over from the
    // file.
    EXPECT_EQ(s.sum_index, 1);
    // Lists hidden files as well, so that a probe left behind would be seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("init.ini"), QStringLiteral("janVri.ini"),
                           QStringLiteral("sommen.hpm")}));
}

// Saves of the pupil's file that a killed program left: the old ones go at sign-in.
TEST_F(StartWindowTest, ReturningPupilsOldUnfinishedSavesAreRemoved) {
    put_file(dir.filePath(u"janVri.ini"_s), returning_file);
    // Taken once, so that all ages count from the same moment. Time that passes before the sign-in
    // makes the files older, and the one of 59 minutes has a minute to spare.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The first two lie on either side of one hour. The others are old enough but are no saves of
    // this file: one has seven characters after the last point instead of six, one belongs to
    // another pupil, and one is a save of the log.
    const struct {
        const char* name;
        int age_minutes;
        bool removed;
    } files[] = {
        {"janVri.ini.aB3xYz", 61, true},    {"janVri.ini.aB3xY0", 59, false},
        {"janVri.ini.aB3xYzz", 120, false}, {"pietJan.ini.aB3xYz", 120, false},
        {"janVri.log.aB3xYz", 120, false},
    };
    for (const auto& f : files) {
        const QString path = dir.filePath(QLatin1String(f.name));
        put_file(path, "half");
        // The time is set after put_file() has closed the file, as writing would stamp it with the
        // present again.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(now.addSecs(-60 * f.age_minutes), QFileDevice::FileModificationTime));
    }
    enter_names("Jan", "de Vries");
    ASSERT_TRUE(press(w.bestaandbut));
    EXPECT_TRUE(w.startbut.enabled);
    for (const auto& f : files)
        EXPECT_EQ(QFile::exists(dir.filePath(QLatin1String(f.name))), !f.removed) << f.name;
}

TEST_F(StartWindowTest, MisspelledReturningNameStartsOverFromTheFirstName) {
    // "de Vriesch" gives the same key as "de Vries", so janVri.ini is found but the full name
    // doesn't match. A file without a name counts as misspelled too: a returning pupil is not let
    // in on the key alone.
    for (const char* stored :
         {"[instellingen]\r\nhele_naam=jan de vries\r\n", "[instellingen]\r\nconstraints=1\r\n"}) {
        put_file(dir.filePath(u"janVri.ini"_s), stored);
        world.dialogs.shown.clear();
        // Cleared so that the comparison at the end of the round is exact; constraints=1 from the
        // second file would show there if it had been read.
        s.settings = Settings{};
        enter_names("Jan", "de Vriesch");
        ASSERT_TRUE(press(w.bestaandbut));
        EXPECT_EQ(messages(), QStringList({u"Je hebt je naam verkeerd gespeld!"_s}));
        EXPECT_EQ(world.dialogs.shown[0].icon, Icon::warning);
        EXPECT_FALSE(w.bestaandbut.down);
        for (Control* c : {&w.bestaandbut, &w.nieuwbut, &w.anaamtxt, &w.anaamklaarbut})
            EXPECT_FALSE(c->enabled) << c->name.toStdString();
        // Back to the first step: the first name still stands in its box and can be accepted
        // again, while the surname box and the ribbons stay shut until then. The second round
        // begins from this state.
        EXPECT_TRUE(w.vnaamklaarbut.enabled);
        EXPECT_EQ(w.focus, QStringLiteral("vnaamtxt"));
        EXPECT_FALSE(w.startbut.enabled);
        EXPECT_EQ(s.settings, Settings{});
    }
}

TEST_F(StartWindowTest, RibbonWithABlankNameReadsNothing) {
    enter_names("Jan", "de Vries");
    type(w.vnaamtxt, "   ");
    // Unlike the buttons beside the name boxes, a ribbon pressed with a blank name gives no
    // message. It stays down and no pupil is signed in.
    ASSERT_TRUE(press(w.nieuwbut));
    EXPECT_TRUE(w.nieuwbut.down);
    EXPECT_FALSE(w.startbut.enabled);
    ASSERT_TRUE(press(w.bestaandbut));
    EXPECT_FALSE(w.startbut.enabled);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(pupil_files().isEmpty());

    // With the demo ribbon down the start button stays available for the demo.
    ASSERT_TRUE(press(w.demobut));
    // The demo ribbon left the focus on startbut, so this is a real move and the handler of
    // vnaamtxt runs before the ribbon is pressed again.
    focus(w.vnaamtxt);
    ASSERT_TRUE(press(w.nieuwbut));
    EXPECT_TRUE(w.startbut.enabled);
    EXPECT_EQ(w.focus, QStringLiteral("startbut"));
    EXPECT_FALSE(w.nieuwbut.enabled);
    EXPECT_FALSE(w.bestaandbut.enabled);
    // The start button is on for the demo alone: the blank name still made no pupil.
    EXPECT_TRUE(pupil_files().isEmpty());
}

TEST_F(StartWindowTest, DemoRibbonSwitchesTheStartButton) {
    ASSERT_TRUE(press(w.demobut));
    EXPECT_EQ(w.startbut.text, QStringLiteral("Start Demo !"));
    EXPECT_TRUE(w.startbut.enabled);
    EXPECT_EQ(w.focus, QStringLiteral("startbut"));
    ASSERT_TRUE(press(w.demobut));
    EXPECT_EQ(w.startbut.text, QStringLiteral("Start de Hapmolen !"));
    // With the demo ribbon up again, the button falls back on whether a pupil has signed in: off
    // here, and on at the end of the test, where Jan has.
    EXPECT_FALSE(w.startbut.enabled);

    enter_names("Jan", "de Vries");
    ASSERT_TRUE(press(w.nieuwbut));
    ASSERT_TRUE(press(w.demobut));
    ASSERT_TRUE(press(w.demobut));
    EXPECT_EQ(w.startbut.text, QStringLiteral("Start de Hapmolen !"));
    EXPECT_TRUE(w.startbut.enabled);
}

TEST_F(StartWindowTest, StartButtonHandsTheDemoOver) {
    // Set by hand, as no pupil signs in for the demo; the level and the marks below have to follow
    // from the settings in the session.
    s.settings.constraints = 2;
    s.settings.klassiek_algoritme = -1;
    s.settings.vermenigvuldigbalk = 0;
    ASSERT_TRUE(press(w.demobut));
    ASSERT_TRUE(press(w.startbut));
    EXPECT_TRUE(world.shell.demo_started);
    EXPECT_EQ(s.level, 5);
    EXPECT_EQ(s.quotient_mark + s.bar_mark, QStringLiteral("+-"));
    // The demo is started through a call of its own on the shell and opens or closes no window
    // there.
    EXPECT_TRUE(world.shell.opened.empty());
    EXPECT_TRUE(world.shell.closed.empty());
}

TEST_F(StartWindowTest, StartButtonOpensTheMachine) {
    enter_names("Jan", "de Vries");
    ASSERT_TRUE(press(w.nieuwbut));
    ASSERT_TRUE(press(w.startbut));
    EXPECT_FALSE(world.shell.demo_started);
    // The one line of sommen.hpm, counted when work starts.
    EXPECT_EQ(s.sum_count, 1);
    EXPECT_EQ(world.shell.closed, std::vector<WindowId>{WindowId::aanmeldfrm});
    EXPECT_EQ(world.shell.opened, std::vector<WindowId>{WindowId::hpm1});
    EXPECT_FALSE(s.program_ended);
}

TEST_F(StartWindowTest, StartButtonEndingsWriteNothing) {
    // The sum file has one sum, so volgende_som 2 means that all are done. That goes before the
    // time: the second case has run out of both and still gets the line about closing. Time is up
    // at the limit itself, 1200 of 1200, while 1199 may still start. A limit of 0 is no limit, so
    // even 30000 starts.
    const struct {
        int volgende_som;
        int tijdslimiet;
        int tot_tijd;
        const char* last_line;  // empty: work starts
    } cases[] = {
        {2, 0, 0, "HPM wordt nu afgesloten !"},
        {2, 1200, 1200, "HPM wordt nu afgesloten !"},
        {1, 1200, 1200, "Je tijd is om !"},
        {1, 1200, 1500, "Je tijd is om !"},
        {1, 1200, 1199, ""},
        {1, 0, 30000, ""},
    };
    for (const auto& c : cases) {
        // Each case needs a session, ports and a window of its own, because an ended program and
        // the windows opened would carry over to the next one.
        Session run;
        run.program_folder = dir.path();
        FakeWorld io(run);
        StartWindow model;
        StartWindowLogic l(run, model, io.io);
        l.loaded();
        const QByteArray pupil =
            "[instellingen]\r\nhele_naam=jan de vries\r\ntijdslimiet=" +
            QByteArray::number(c.tijdslimiet) +
            "\r\n[sommen]\r\nvolgende_som=" + QByteArray::number(c.volgende_som) +
            "\r\ntot.tijd=" + QByteArray::number(c.tot_tijd) + "\r\n";
        put_file(dir.filePath(u"janVri.ini"_s), pupil);
        // The helpers of the fixture work on its own window, so the steps are done by hand here in
        // the same order: focus, text, the ribbon down, then the handler.
        for (Control* box : {&model.vnaamtxt, &model.anaamtxt}) {
            model.focus = box->name;
            l.focused(*box);
        }
        model.vnaamtxt.text = QStringLiteral("Jan");
        model.anaamtxt.text = QStringLiteral("de Vries");
        model.bestaandbut.down = true;
        l.pressed(model.bestaandbut);
        // Signing in succeeds even when the work is finished; whether there is anything left to do
        // is decided at the click on the start button.
        ASSERT_TRUE(model.startbut.enabled);
        l.pressed(model.startbut);

        if (*c.last_line == 0) {
            EXPECT_TRUE(io.dialogs.shown.empty());
            EXPECT_FALSE(run.program_ended);
            EXPECT_EQ(io.shell.opened, std::vector<WindowId>{WindowId::hpm1});
        } else {
            ASSERT_EQ(io.dialogs.shown.size(), 1u) << c.last_line;
            EXPECT_EQ(io.dialogs.shown[0].icon, Icon::info);
            EXPECT_EQ(io.dialogs.shown[0].text,
                      u"Er zijn geen sommen meer."_s + n + QString::fromUtf8(c.last_line));
            EXPECT_TRUE(run.program_ended);
            EXPECT_TRUE(io.shell.opened.empty());
        }
        EXPECT_EQ(file_bytes(dir.filePath(u"janVri.ini"_s)), pupil);
        // init.ini, sommen.hpm and janVri.ini: no log or dat file was made, whether work started
        // or the program ended.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    }
}

TEST_F(StartWindowTest, OptiesMenuOffersThePupilsWindows) {
    // The results need a returning pupil, whatever the setting says. The settings window needs a
    // sign-in of either kind and a defaultoverwrite that isn't 0.
    const struct {
        const char* who;  // "", "new" or "returning"
        int defaultoverwrite;
        bool result, instel;
    } cases[] = {
        {"", 1, false, false},        {"new", 1, false, true},       {"new", 0, false, false},
        {"returning", 1, true, true}, {"returning", 0, true, false},
    };
    for (const auto& c : cases) {
        Session run;
        run.program_folder = dir.path();
        FakeWorld io(run);
        StartWindow model;
        StartWindowLogic l(run, model, io.io);
        l.loaded();
        // The file of an earlier round would make a new pupil's key a taken one.
        QFile::remove(dir.filePath(u"janVri.ini"_s));
        const QString who = QString::fromLatin1(c.who);
        if (who == u"returning"_s)
            put_file(dir.filePath(u"janVri.ini"_s),
                     "[instellingen]\r\nhele_naam=jan de vries\r\ndefaultoverwrite=" +
                         QByteArray::number(c.defaultoverwrite) + "\r\n");
        // A new pupil has no file to bring the value, so it goes straight into the session, after
        // loaded(). For a returning pupil the file says the same.
        run.settings.defaultoverwrite = static_cast<int16_t>(c.defaultoverwrite);
        model.vnaamtxt.text = QStringLiteral("Jan");
        model.anaamtxt.text = QStringLiteral("de Vries");
        Control& ribbon = who == u"returning"_s ? model.bestaandbut : model.nieuwbut;
        if (!who.isEmpty()) {
            ribbon.down = true;
            l.pressed(ribbon);
        }
        l.menu_opened(QStringLiteral("opties"));
        EXPECT_EQ(model.result.enabled, c.result) << c.who << c.defaultoverwrite;
        EXPECT_EQ(model.instel.enabled, c.instel) << c.who << c.defaultoverwrite;
    }
}

TEST_F(StartWindowTest, OptiesMenuTakesTheNamesAsTyped) {
    put_file(dir.filePath(u"janVri.ini"_s), returning_file);
    enter_names("Jan", "de Vries");
    ASSERT_TRUE(press(w.bestaandbut));
    // The file read at sign-in has 0, which would keep the settings window shut by itself; with 1
    // the names decide.
    s.settings.defaultoverwrite = 1;
    // Put in the box without typed(), so the menu has to look at the text when it opens. A single
    // blank still counts as a name there, and an empty box doesn't.
    w.anaamtxt.text = QStringLiteral(" ");
    EXPECT_TRUE(menu(w.result));
    w.anaamtxt.text.clear();
    EXPECT_FALSE(menu(w.result));
    EXPECT_FALSE(w.instel.enabled);

    // A ribbon held down beside names of blanks is no sign-in.
    StartWindow model;
    // Shares the session in which a pupil has already signed in through the other window; that
    // must not open the settings in this one.
    StartWindowLogic l(s, model, world.io);
    l.loaded();
    model.vnaamtxt.text = model.anaamtxt.text = QStringLiteral(" ");
    model.nieuwbut.down = true;
    l.pressed(model.nieuwbut);
    l.menu_opened(QStringLiteral("opties"));
    EXPECT_FALSE(model.instel.enabled);
}

TEST_F(StartWindowTest, MenuItemsOpenTheirWindows) {
    put_file(dir.filePath(u"janVri.ini"_s), returning_file);
    enter_names("Jan", "de Vries");
    ASSERT_TRUE(press(w.bestaandbut));
    // returning_file has 0, with which instel would not be offered and menu() would return false.
    s.settings.defaultoverwrite = 1;
    // Any number but 1 will do: choosing the help item has to set it back to 1.
    s.help_file = 3;
    for (Control* item : {&w.result, &w.instel, &w.subhelp, &w.info}) ASSERT_TRUE(menu(*item));
    EXPECT_EQ(world.shell.opened, (std::vector<WindowId>{WindowId::resfrm, WindowId::instfrm,
                                                         WindowId::helpfrm, WindowId::aboutfrm}));
    EXPECT_EQ(s.help_file, 1);
}

TEST_F(StartWindowTest, StopQuestionEndsOnlyOnJa) {
    put_file(dir.filePath(u"janVri.ini"_s), returning_file);
    enter_names("Jan", "de Vries");
    ASSERT_TRUE(press(w.bestaandbut));
    const QString question = QStringLiteral("Wil je echt stoppen met de Hapmolen ?");
    // One answer for each of the two questions that follow, the button's and the menu's, which
    // share the same text.
    world.dialogs.answers = {false, false};
    ASSERT_TRUE(press(w.stopbut));
    ASSERT_TRUE(menu(w.einde));
    EXPECT_FALSE(s.program_ended);
    world.dialogs.answers = {true};
    ASSERT_TRUE(menu(w.einde));
    EXPECT_TRUE(s.program_ended);
    EXPECT_EQ(messages(), QStringList({question, question, question}));
    for (const auto& m : world.dialogs.shown) EXPECT_TRUE(m.question);
    // Stopping from the start window writes nothing: the pupil's file is unchanged, and no log or
    // dat file appears beside it.
    EXPECT_EQ(file_bytes(s.pupil_ini_path), QByteArray(returning_file));
    EXPECT_EQ(pupil_files(), QStringList({u"janVri.ini"_s}));
}

}  // namespace
}  // namespace hpm
