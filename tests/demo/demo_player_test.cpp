// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The demo player on the whole program without a screen: which buttons it points at and presses,
// how long it waits, what it shows as the answers, and that it leaves the pupil's state and
// files as they were.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/program.h"
#include "machine/machine_window.h"
#include "pupil/start_window.h"
#include "support/fake_ports.h"

namespace hpm {
namespace {

using testing::FakeClock;
using testing::FakeDialogs;

// Plays the demo in a complete Program that works in a temporary folder, with a fake clock, fake
// dialogs and a pacer that notes each wait instead of sleeping. DemoWorld writes the settings and
// sum files, builds the Program and presses the buttons that start the demo, which then runs to
// its end inside the last press. At each wait the pacer records what the machine window shows and
// calls on_wait, so a test can press a button halfway. Afterwards the tests compare that trace,
// the dialogs and the window events kept by the host.
class NullHost : public Host {
  public:
    void window_opened(WindowModel& w) override { events << QStringLiteral("opens ") + w.name; }
    void window_closed(WindowModel& w) override { events << QStringLiteral("closes ") + w.name; }
    void program_ended() override { events << QStringLiteral("program ends"); }
    void not_pressed(const Control& c, bool) override {
        events << QStringLiteral("not pressed ") + c.name;
    }
    void set_busy(bool) override {}
    void refresh() override {}
    QStringList events;
};

// Writes down every wait with what the machine window shows at that moment, and lets a click
// happen at a chosen moment of the demo.
class TracingPacer : public Pacer {
  public:
    explicit TracingPacer(FakeClock& clock) : clock_(clock) {}
    void wait_seconds(double seconds) override {
        // The window pointer must be set before the first wait; DemoWorld does so as soon as the
        // Program exists.
        const MachineWindow& w_ = *window;
        QStringList shown;
        for (Control* c : w_.controls()) {
            // The highlights around the buttons are shape controls, so the visible ones tell which
            // button is pointed at.
            if (c->kind == ControlKind::shape && c->visible)
                shown << c->name;
        }
        // One line holds the seconds, the focus, the visible shapes in brackets, the message and,
        // after the bar, the answer field: "5 somaf [Shape8] Hoe groot is de rest?|    2". The
        // four texts go in with a single arg call, so a percent sign in one of them is not taken
        // for a place marker.
        trace << QStringLiteral("%1 %2 [%3] %4|%5")
                     .arg(seconds)
                     .arg(w_.focus, shown.join(QLatin1Char(',')), w_.message_line.text,
                          w_.time_score.text);
        // Time passes only on the fake clock, and before on_wait runs, so a click made there
        // happens at the end of the wait.
        clock_.now += seconds;
        if (on_wait)
            on_wait(static_cast<int>(trace.size()));
    }
    MachineWindow* window = nullptr;
    QStringList trace;
    // Gets the number of waits so far, this one included: the first call passes 1.
    std::function<void(int)> on_wait;

  private:
    FakeClock& clock_;
};

struct DemoWorld {
    explicit DemoWorld(const QStringList& demo_lines, int speed, int div_buttons = 0) {
        s.program_folder = dir.path();
        // The first arg fills the lowest marker, %1, although it stands after %2 in the text:
        // speed goes to demo_snelheid and div_buttons to the line of that name. The files are
        // written before the Program is built, so it finds them whenever it reads them.
        write(QStringLiteral("init.ini"),
              QStringLiteral("[instellingen]\r\nconstraints=0\r\nquotient_weergave=-1\r\n"
                             "somweergave=-1\r\nklassiek_algoritme=0\r\ntijdslimiet=1200\r\n"
                             "aanvang_beperkingen=9\r\nlijst_links=-1\r\ndiv_buttons=%2\r\n"
                             "vermenigvuldigbalk=-1\r\ndemo_snelheid=%1\r\n"
                             "sommenbestand=sommen.hpm\r\ndefaultoverwrite=1\r\n")
                  .arg(speed)
                  .arg(div_buttons));
        write(QStringLiteral("sommen.hpm"), QStringLiteral("10,2\r\n"));
        // An empty list leaves the demo set out altogether, while a list with one empty string
        // makes a file with just a line break.
        if (!demo_lines.isEmpty()) {
            write(QStringLiteral("demosom.hpm"),
                  demo_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        }
        program = std::make_unique<Program>(s, clock, dialogs, pacer, host);
        pacer.window = &machine();
    }

    // The cast is not checked: it holds only as long as this id belongs to a MachineWindow. The
    // same goes for start() and its id.
    MachineWindow& machine() { return static_cast<MachineWindow&>(program->model(WindowId::hpm1)); }
    StartWindow& start() { return static_cast<StartWindow&>(program->model(WindowId::aanmeldfrm)); }

    // The first button turns startbut into the start of the demo, the second runs it. When play
    // returns, the trace is complete.
    void play() {
        program->launch();
        program->press(QStringLiteral("demobut"));
        program->press(QStringLiteral("startbut"));
    }

    void write(const QString& name, const QString& text) {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    QTemporaryDir dir;
    Session s;
    FakeClock clock;
    FakeDialogs dialogs;
    NullHost host;
    // Keeps a reference to clock, so it has to be declared after it.
    TracingPacer pacer{clock};
    // Declared last and so destroyed first, while the session, clock, dialogs, pacer and host it
    // was built with still exist.
    std::unique_ptr<Program> program;
};

QStringList pressed_highlights(const QStringList& trace) {
    // A highlight is shown once before its button is pressed: the waits with a shape are the
    // moments the demo points at a button.
    QStringList shapes;
    for (const QString& line : trace) {
        const qsizetype open = line.indexOf(QLatin1Char('['));
        const qsizetype close = line.indexOf(QLatin1Char(']'));
        // Takes what stands between the brackets: "2.5 fac_1 [Shape2] |" gives Shape2, and "10
        // eraf [] |" gives an empty text, which is left out.
        const QString shown = line.mid(open + 1, close - open - 1);
        if (!shown.isEmpty())
            shapes << shown;
    }
    return shapes;
}

TEST(DemoPlayer, PointsPressesAndPausesAsTheTimingTableSays) {
    // With a speed of 10 the whole, half and quarter pauses are 10, 5 and 2.5 seconds.
    DemoWorld world({QStringLiteral("12,5"), QStringLiteral("1,1")}, 10);
    // The expected list has 23 lines, so a stop at wait 31 comes after the part that is compared
    // and cannot disturb it.
    world.pacer.on_wait = [&](int n) {
        // Only the first sum is traced here.
        if (n == 31)
            world.program->press(QStringLiteral("demostop"));
    };
    world.play();
    const QString q = QStringLiteral("Hoe groot is het quotient?");
    const QString r = QStringLiteral("Hoe groot is de rest?");
    const QString good = QStringLiteral("Dat is goed!");
    // 12 : 5 is 2, rest 2. That is why "1 x" is pressed twice and why both answers are a 2 padded
    // to five characters. Each question stands for two waits before its answer appears, then
    // Shape8 is shown, and the verdict follows.
    const QStringList expected = {
        // Before the first press, then two presses of "1 x" with a quarter pause around each.
        QStringLiteral("10  [] |"),
        QStringLiteral("2.5 fac_1 [Shape2] |"),
        QStringLiteral("2.5 fac_1 [] |"),
        QStringLiteral("2.5 fac_1 [Shape2] |"),
        QStringLiteral("2.5 fac_1 [] |"),
        // "Hap eraf": a pause, the highlight, the press, a pause.
        QStringLiteral("10 fac_1 [] |"),
        QStringLiteral("2.5 eraf [Shape6] |"),
        QStringLiteral("10 eraf [] |"),
        // "Som klaar" is pointed at only.
        QStringLiteral("5 somaf [Shape7] |"),
        // The quotient, acted out.
        QStringLiteral("10 somaf [] %1|").arg(q),
        QStringLiteral("10 somaf [] %1|").arg(q),
        QStringLiteral("10 somaf [] %1|    2").arg(q),
        QStringLiteral("5 somaf [Shape8] %1|    2").arg(q),
        QStringLiteral("2.5 somaf [] %1|    2").arg(q),
        QStringLiteral("10 somaf [] %1|    2").arg(good),
        QStringLiteral("10 somaf [] |"),
        // The rest, acted out.
        QStringLiteral("10 somaf [] %1|").arg(r),
        QStringLiteral("10 somaf [] %1|").arg(r),
        QStringLiteral("10 somaf [] %1|    2").arg(r),
        QStringLiteral("5 somaf [Shape8] %1|    2").arg(r),
        QStringLiteral("2.5 somaf [] %1|    2").arg(r),
        QStringLiteral("10 somaf [] %1|    2").arg(good),
        // After the sum, before the next turn.
        QStringLiteral("10 somaf [] |"),
    };
    // The trace runs on into the next sum, so only its beginning is compared. A shorter trace
    // stops the test here, as mid would simply return fewer lines.
    ASSERT_GE(world.pacer.trace.size(), expected.size());
    EXPECT_EQ(world.pacer.trace.mid(0, expected.size()), expected);
}

TEST(DemoPlayer, MakesOneBiteOrOneBitePerPlace) {
    struct Case {
        int div_buttons;
        // Shape5 down to Shape2 belong to the thousands, hundreds, tens and ones, each shown as
        // often as its digit in 1522: 1, 5, 2 and 2 times. Shape6 marks a bite, Shape7 the end of
        // the sum, and Shape8 comes once for the quotient and once for the rest.
        QStringList highlights;
    };
    const QString eraf = QStringLiteral("Shape6");
    const Case cases[] = {
        // 4567 : 3 is 1522: one bite from all four buttons, or a bite of 1000, 500, 20 and 2.
        {-1, QStringList{QStringLiteral("Shape5")} + QStringList(5, QStringLiteral("Shape4")) +
                 QStringList(2, QStringLiteral("Shape3")) +
                 QStringList(2, QStringLiteral("Shape2")) +
                 QStringList{eraf, QStringLiteral("Shape7"), QStringLiteral("Shape8"),
                             QStringLiteral("Shape8")}},
        {0, QStringList{QStringLiteral("Shape5"), eraf} + QStringList(5, QStringLiteral("Shape4")) +
                QStringList{eraf} + QStringList(2, QStringLiteral("Shape3")) + QStringList{eraf} +
                QStringList(2, QStringLiteral("Shape2")) +
                QStringList{eraf, QStringLiteral("Shape7"), QStringLiteral("Shape8"),
                            QStringLiteral("Shape8")}},
    };
    for (const Case& c : cases) {
        DemoWorld world({QStringLiteral("4567,3"), QStringLiteral("1,1")}, 1, c.div_buttons);
        world.pacer.on_wait = [&](int n) {
            // A stop during the first wait still lets the current sum finish but keeps the second
            // one from being played, so the highlights belong to 4567 : 3 alone.
            if (n == 1)
                world.program->press(QStringLiteral("demostop"));
        };
        world.play();
        EXPECT_EQ(pressed_highlights(world.pacer.trace), c.highlights) << c.div_buttons;
        // The board of the one sum played: the quotient and rest the demo acted out.
        EXPECT_TRUE(world.pacer.trace.join(QLatin1Char('\n')).contains(QStringLiteral("| 1522")));
    }
}

TEST(DemoPlayer, PlaysEverySumOfTheSetAndTheEndMessageFollows) {
    // At speed 0 the waits are still made and recorded, so the trace can be used as usual.
    DemoWorld world({QStringLiteral("12,5"), QStringLiteral("20,4"), QStringLiteral("9,3")}, 0);
    world.play();
    EXPECT_EQ(world.dialogs.texts(),
              (QStringList{QStringLiteral("Dit is een DEMO !\r\nJe hoeft zelf dus niets te doen."),
                           QStringLiteral("Dit is het einde van de DEMO")}));
    // Shape7 is pointed at once in each sum, so its count is the number of sums played.
    EXPECT_EQ(pressed_highlights(world.pacer.trace).count(QStringLiteral("Shape7")), 3);
    // The start window closes before the machine opens and comes back after it has closed. The
    // order in the list is part of the check.
    EXPECT_EQ(world.host.events,
              (QStringList{QStringLiteral("opens aanmeldfrm"), QStringLiteral("closes aanmeldfrm"),
                           QStringLiteral("opens hpm1"), QStringLiteral("closes hpm1"),
                           QStringLiteral("opens aanmeldfrm")}));
}

TEST(DemoPlayer, AOneSumSetShowsItsSumButPlaysNothing) {
    DemoWorld world({QStringLiteral("12,5")}, 1);
    world.play();
    // No recorded wait means that no button was pointed at, yet the heading below shows that the
    // sum was put on the machine.
    EXPECT_TRUE(world.pacer.trace.isEmpty());
    EXPECT_EQ(world.machine().sum_heading.text, QStringLiteral("       12 :    5 =           "));
    EXPECT_EQ(world.dialogs.shown.size(), 2u);
}

TEST(DemoPlayer, ADividendBelowItsDivisorIsAnsweredWithZeroAndTheDividend) {
    DemoWorld world({QStringLiteral("3,7"), QStringLiteral("1,1")}, 1);
    world.pacer.on_wait = [&](int n) {
        if (n == 1)
            world.program->press(QStringLiteral("demostop"));
    };
    world.play();
    const QString all = world.pacer.trace.join(QLatin1Char('\n'));
    // 3 : 7 is 0, rest 3: there is nothing to bite off, so the demo goes straight to "Som klaar"
    // and the two answers.
    EXPECT_EQ(pressed_highlights(world.pacer.trace),
              (QStringList{QStringLiteral("Shape7"), QStringLiteral("Shape8"),
                           QStringLiteral("Shape8")}));
    // The text searched for runs across the bar, from the end of the question into the answer
    // field, so it ties the 0 to the quotient and, below, the 3 to the rest.
    EXPECT_TRUE(all.contains(QStringLiteral("quotient?|    0")));
    EXPECT_TRUE(all.contains(QStringLiteral("rest?|    3")));
}

TEST(DemoPlayer, SurvivesAnInvalidFirstSumAndSkipsItWithItsMessage) {
    // The divisor 0 makes the first sum invalid. The message about it is the second dialog, after
    // the one that opens the demo, and the sums behind it must not keep the end message from
    // coming.
    DemoWorld world({QStringLiteral("5,0"), QStringLiteral("12,5"), QStringLiteral("1,1")}, 0);
    world.play();
    ASSERT_GE(world.dialogs.shown.size(), 3u);
    EXPECT_EQ(world.dialogs.shown[1].text,
              QStringLiteral("Deeltal te groot vergeleken bij deler.\r\nSom 1 overgeslagen."));
    EXPECT_EQ(world.dialogs.shown.back().text, QStringLiteral("Dit is het einde van de DEMO"));
}

TEST(DemoPlayer, DemoStopFinishesTheSumBeingPlayedThenEnds) {
    DemoWorld world({QStringLiteral("12,5"), QStringLiteral("20,4"), QStringLiteral("9,3")}, 1);
    bool panel_shown = false;
    world.pacer.on_wait = [&](int n) {
        if (n == 2) {
            world.program->press(QStringLiteral("demostop"));
            // Has to be read inside the wait: the notice shows right after the press, while the
            // sum goes on, and is gone again once the demo has ended.
            panel_shown = world.machine().finish_notice.visible &&
                          world.machine().sum_status_panel.text.isEmpty();
        }
    };
    world.play();
    EXPECT_TRUE(panel_shown);
    const QString all = world.pacer.trace.join(QLatin1Char('\n'));
    // The stop came at wait 2, long before the questions, so the rest of 12 : 5 in the trace
    // proves that the sum was played out.
    EXPECT_TRUE(all.contains(QStringLiteral("Hoe groot is de rest?|    2")))
        << "the first sum ends";
    EXPECT_EQ(pressed_highlights(world.pacer.trace).count(QStringLiteral("Shape7")), 1)
        << "the second sum is not played";
    EXPECT_FALSE(world.machine().finish_notice.visible);
    EXPECT_TRUE(world.machine().stop.visible);
}

TEST(DemoPlayer, APupilsClickOnAMachineButtonLeavesTheDemoAlone) {
    DemoWorld clicked({QStringLiteral("4567,3"), QStringLiteral("1,1")}, 1);
    clicked.pacer.on_wait = [&](int n) {
        // Wait 3 falls within the first sum, while the demo itself is still pressing buttons.
        if (n == 3) {
            clicked.program->press(QStringLiteral("fac_1"));
            clicked.program->press(QStringLiteral("eraf"));
        }
    };
    clicked.play();
    DemoWorld plain({QStringLiteral("4567,3"), QStringLiteral("1,1")}, 1);
    plain.play();
    // The click moves the focus, as any click does; the bites, the captions and the answers are
    // the demo's own.
    const auto shown = [](const QStringList& trace) {
        QStringList captions;
        // Keeps each line from the closing bracket on, which drops the focus that the clicks may
        // change and leaves the message and the answer. The highlights are compared separately.
        for (const QString& line : trace) captions << line.mid(line.indexOf(QLatin1Char(']')));
        return captions.join(QLatin1Char('\n')).toStdString();
    };
    EXPECT_EQ(pressed_highlights(clicked.pacer.trace), pressed_highlights(plain.pacer.trace));
    EXPECT_EQ(shown(clicked.pacer.trace), shown(plain.pacer.trace));
    EXPECT_EQ(clicked.dialogs.texts(), plain.dialogs.texts());
}

TEST(DemoPlayer, WaitsWhileAWindowFromTheHelpMenuIsOpen) {
    DemoWorld world({QStringLiteral("12,5"), QStringLiteral("1,1")}, 1);
    QStringList held;
    world.pacer.on_wait = [&](int n) {
        if (n == 2)
            world.program->choose_menu(QStringLiteral("info"));
        // The window opens during wait 2, so waits 3 to 7 are the ones made while it is open.
        if (n >= 3 && n < 8)
            held << world.pacer.trace.back();
        // The demo goes on only after the window has closed, and nobody else closes it here, so
        // without this press play would not return.
        if (n == 8)
            world.program->press(QStringLiteral("aboutok"));
    };
    world.play();
    // While the about window is open, the demo only waits, in short steps.
    for (const QString& wait : held)
        EXPECT_TRUE(wait.startsWith(QStringLiteral("0.1 "))) << wait.toStdString();
    EXPECT_FALSE(world.program->is_open(WindowId::aboutfrm));
    EXPECT_TRUE(world.program->is_open(WindowId::aanmeldfrm));
    EXPECT_EQ(world.dialogs.shown.back().text, QStringLiteral("Dit is het einde van de DEMO"));
}

TEST(DemoPlayer, AMissingOrEmptyDemoSetReturnsToTheStartWindowWithANotice) {
    // The first case has no demo file at all, the second has one with only an empty line; both
    // must end the same way.
    for (const QStringList& lines : {QStringList{}, QStringList{QString()}}) {
        DemoWorld world(lines, 1);
        world.play();
        // The notice is the only dialog: neither the opening nor the end message of the demo
        // appears.
        ASSERT_EQ(world.dialogs.shown.size(), 1u);
        EXPECT_TRUE(world.dialogs.shown[0].text.startsWith(QStringLiteral("Er is geen demo")));
        EXPECT_FALSE(world.program->is_open(WindowId::hpm1));
        EXPECT_TRUE(world.program->is_open(WindowId::aanmeldfrm));
        // The demo button has to come up again and the mode return to 0, or the next start would
        // still be for a demo.
        EXPECT_FALSE(world.start().demobut.down);
        EXPECT_EQ(world.s.demo_mode, 0);
    }
}

TEST(DemoPlayer, LeavesThePupilsStateAndWritesNoFile) {
    DemoWorld world({QStringLiteral("12,5"), QStringLiteral("20,4")}, 0);
    // The next sum 4 and the 7 differ from anything this two-sum demo set contains, so they show
    // afterwards whether the pupil's values survived.
    world.write(QStringLiteral("janVri.ini"),
                QStringLiteral("[instellingen]\r\nhele_naam=jan de vries\r\n[sommen]\r\n"
                               "volgende_som=4\r\nmaxsomeff=7\r\nsomcnteff=3\r\n"));
    // Listed once the pupil's file is there and before the launch, so a file that is added or
    // removed from then on makes the lists differ.
    const QStringList before = QDir(world.dir.path()).entryList(QDir::Files);
    world.program->launch();
    // The pupil signs in as an existing one first, so that the session holds values the demo could
    // overwrite.
    world.program->type(QStringLiteral("vnaamtxt"), QStringLiteral("Jan"));
    world.program->press(QStringLiteral("vnaamklaarbut"));
    world.program->type(QStringLiteral("anaamtxt"), QStringLiteral("de Vries"));
    world.program->press(QStringLiteral("anaamklaarbut"));
    world.program->press(QStringLiteral("bestaandbut"));
    world.program->press(QStringLiteral("demobut"));
    // The caption proves that the demo was chosen; otherwise the next press would start the
    // pupil's own sums.
    ASSERT_EQ(world.start().startbut.text, QStringLiteral("Start Demo !"));
    world.program->press(QStringLiteral("startbut"));

    // The position read from the pupil's file is still in the session, and the demo's sums have
    // not been added to sum_count.
    EXPECT_EQ(world.s.sum_index, 4);
    EXPECT_EQ(world.s.maxsomeff, 7);
    EXPECT_EQ(world.s.sum_count, 0);
    EXPECT_EQ(world.s.demo_mode, 0);
    // With the demo over, the start button has its usual caption again and can be pressed, so the
    // pupil can go on without signing in anew.
    EXPECT_EQ(world.start().startbut.text, QStringLiteral("Start de Hapmolen !"));
    EXPECT_TRUE(world.start().startbut.enabled);
    EXPECT_EQ(QDir(world.dir.path()).entryList(QDir::Files), before);
}

}  // namespace
}  // namespace hpm
