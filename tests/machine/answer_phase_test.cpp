// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/answer_phase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/ini_file.h"
#include "pupil/pupil_files.h"
#include "support/fake_ports.h"
#include "support/pupil_folder.h"

namespace hpm {
namespace {

using testing::FakeWorld;

const QString nee_question =
    QStringLiteral("Goed! Klik op [ja] voor volgende som\r\nanders wordt som herhaald!");

// Dialogs that take a few seconds of the pupil's time, as a real message box does.
class SlowDialogs : public testing::FakeDialogs {
  public:
    // Keeps a reference to the clock. It has to be the same clock the Machine reads through its
    // Ports, or the added seconds would not show in any measured time.
    explicit SlowDialogs(testing::FakeClock& clock) : clock_(clock) {}
    void message(Icon icon, const QString& text) override {
        clock_.now += 5;
        FakeDialogs::message(icon, text);
    }
    bool question(const QString& text, Answer preset) override {
        // The clock moves on before the answer is given, so code that reads it after the call sees
        // the five seconds as spent.
        clock_.now += 5;
        return FakeDialogs::question(text, preset);
    }

  private:
    testing::FakeClock& clock_;
};

// A new pupil at the machine, in the answer phase of a sum of the set.
class AnswerPhase : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        hpm::testing::place_pupil(s, dir.path(), QStringLiteral("testLee"),
                                  QStringLiteral("test leerling"));
        // Zero means no time limit, so in these tests a session can end only by its sums.
        s.settings.tijdslimiet = 0;
        ASSERT_TRUE(create_new_pupil_file(s));
        // Worked out: 100/8 is 12 rest 4, 5000/25 is 200 rest 0 and 305/5 is 61 rest 0. Tests that
        // type 12 and 4 rely on the first.
        set_sums({{100, 8}, {5000, 25}, {305, 5}});
        s.maxsomeff = 3;
    }

    // Replaces the table and keeps sum_count equal to its size. It leaves sum_index and maxsomeff
    // alone; sum_index counts from 1, so a caller must keep it within the new table.
    void set_sums(std::initializer_list<std::pair<int, int>> sums) {
        s.sum_table.clear();
        for (auto [dividend, divisor] : sums) {
            SumRecord r;
            r.dividend = dividend;
            r.divisor = divisor;
            s.sum_table.push_back(r);
        }
        s.sum_count = static_cast<int>(s.sum_table.size());
    }

    // The sum at sum_index, worked to its end in `steps` steps and waiting for its answers.
    void answering(int min_bites, int steps) {
        SumRecord& sum = current_sum(s);
        sum.min_bites = static_cast<int16_t>(min_bites);
        // No steps are really worked here, so the rest and the quotient that confirm_answer checks
        // against come from plain integer division.
        sum.rest = sum.dividend % sum.divisor;
        s.machine.quotient_so_far = sum.dividend / sum.divisor;
        s.machine.step_count = steps;
        s.machine.step_lines.clear();
        // One line per step keeps step_lines as long as step_count says, which matters to the
        // tests that count the lines of the trail.
        for (int i = 1; i <= steps; ++i) s.machine.step_lines << QStringLiteral("stap %1").arg(i);
        // Stage 0 waits for the quotient and stage 1 for the rest. Setting it back lets one test
        // go through several sums or cases.
        s.machine.answer_stage = 0;
        w.answer_box.visible = true;
        w.OK.visible = true;
        w.OK.enabled = true;
        // The work buttons are off while answers are asked, so a test can tell that booking the
        // sum turns them on again.
        for (Control* c : {&w.somaf, &w.eraf, &w.erbij, &w.herstel, &w.fac_1, &w.fac_10, &w.fac_100,
                           &w.fac_1000}) {
            c->enabled = false;
        }
        w.message_line.text = QStringLiteral("Wat is het quotient?");
    }

    // Types and confirms in one go, always through the fixture's own machine. Tests that build
    // another Machine have to do both steps themselves.
    void answer(const QString& typed) {
        w.answer_box.text = typed;
        confirm_answer(m);
    }

    // Right quotient and right rest for the sum at sum_index.
    void finish_sum(int min_bites, int steps) {
        // The rest is looked up after the quotient was accepted; sum_index moves on only once the
        // rest is right, so both answers belong to the same sum. A test that keeps the closing
        // question must put its reply in world.dialogs.answers first.
        answering(min_bites, steps);
        answer(QString::number(s.machine.quotient_so_far));
        answer(QString::number(current_sum(s).rest));
    }

    QTemporaryDir dir;
    Session s;
    FakeWorld world{s};
    MachineWindow w;
    // Members are built in the order they are declared, and the machine is given the session, the
    // window and the ports, so it has to come last.
    Machine m{s, w, world.io};
};

// The answer is compared as text once the outer blanks are off: 012 is wrong although it equals
// 12, and so is 1 2. Blanks alone count as an empty answer, which repeats the question without
// booking a wrong try.
TEST_F(AnswerPhase, QuotientIsComparedWithoutTheBlanksAroundIt) {
    const struct {
        const char* typed;
        const char* label8;
        int stage;
        int wrong;
    } cases[] = {
        {"12 ", "Goed! Wat is de rest?", 1, 0},   {" 12", "Goed! Wat is de rest?", 1, 0},
        {"1 2", "Fout. Probeer nog eens!", 0, 1}, {"012", "Fout. Probeer nog eens!", 0, 1},
        {"  ", "Wat is het quotient?", 0, 0},     {"", "Wat is het quotient?", 0, 0},
        {"12", "Goed! Wat is de rest?", 1, 0},
    };
    for (const auto& c : cases) {
        answering(1, 1);
        // The cases share one session, so the counts of the case before would otherwise be added
        // to this one.
        s.machine.sum_counts = SumCounts{};
        answer(QString::fromLatin1(c.typed));
        EXPECT_EQ(w.message_line.text, QString::fromLatin1(c.label8)) << c.typed;
        EXPECT_EQ(s.machine.answer_stage, c.stage) << c.typed;
        EXPECT_EQ(s.machine.sum_counts.wrong_quotient, c.wrong) << c.typed;
        EXPECT_TRUE(w.answer_box.text.isEmpty()) << c.typed;
    }
}

TEST_F(AnswerPhase, WrongAndEmptyRestKeepTheQuestion) {
    answering(1, 1);
    answer(QStringLiteral("12"));
    answer(QStringLiteral("5"));
    EXPECT_EQ(w.message_line.text, QStringLiteral("Fout. Probeer nog eens!"));
    EXPECT_TRUE(w.answer_box.text.isEmpty());
    answer(QString());
    EXPECT_EQ(w.message_line.text, QStringLiteral("Wat is de rest?"));
    // The 5 was a wrong try, the empty answer after it was not. Nothing else is booked yet: the
    // count of sums stands still and no dialog has appeared.
    EXPECT_EQ(s.machine.sum_counts.wrong_rest, 1);
    EXPECT_EQ(s.somcnteff, 1);
    EXPECT_TRUE(world.dialogs.shown.empty());
}

// A sum counts once in the wrong-answer totals, however many wrong tries it had.
TEST_F(AnswerPhase, RightRestBooksTheSum) {
    world.dialogs.answers = {true};
    answering(1, 1);
    // Two wrong quotients, then the right one, then one wrong rest; the totals below must still
    // rise by just one each.
    answer(QStringLiteral("13"));
    answer(QStringLiteral("13 "));
    answer(QStringLiteral("12"));
    answer(QStringLiteral("5"));
    // Has to be set before the right rest is given, because that answer is what adds the counts of
    // the sum to the totals.
    s.machine.sum_counts.over_refused = 2;  // clumsy, as booked before the answers
    answer(QStringLiteral("4"));

    EXPECT_EQ(s.scores.sums_wrong_quotient, 1);
    EXPECT_EQ(s.scores.sums_wrong_rest, 1);
    EXPECT_EQ(s.scores.clumsy_total, 2);
    EXPECT_EQ(s.sum_index, 2);
    EXPECT_EQ(s.somcnteff, 2);
    EXPECT_FALSE(s.program_ended);
    ASSERT_FALSE(world.dialogs.shown.empty());
    EXPECT_EQ(world.dialogs.shown[0].text, nee_question);
    // The answer box and its button disappear and the work buttons return, ready for the next sum.
    EXPECT_FALSE(w.OK.visible);
    EXPECT_FALSE(w.OK.enabled);
    EXPECT_FALSE(w.answer_box.visible);
    EXPECT_TRUE(w.time_score.visible);
    EXPECT_TRUE(w.somaf.enabled);
    EXPECT_TRUE(w.fac_1000.enabled);
    EXPECT_TRUE(s.log_text.contains(QStringLiteral("duur som 1: ")));
}

// Bites over steps as a whole percentage: 2/3 becomes 67, while the exact half of 1/8, 12.5,
// becomes 12. With no steps there is nothing to divide by and the score is 100.
TEST_F(AnswerPhase, EfficiencyOfTheSum) {
    const struct {
        int min_bites;
        int steps;
        int efficiency;
    } cases[] = {{2, 3, 67}, {1, 8, 12}, {3, 3, 100}, {0, 0, 100}, {3, 0, 100}};
    for (const auto& c : cases) {
        world.dialogs.answers = {false};  // the same sum again, so the set never runs out
        // The total keeps growing through the cases, so only the difference belongs to this sum.
        const float before = s.scores.eff1_total;
        finish_sum(c.min_bites, c.steps);
        EXPECT_FLOAT_EQ(s.scores.eff1_total - before, static_cast<float>(c.efficiency))
            << c.min_bites << "/" << c.steps;
        // QString::arg replaces only a percent sign followed by a digit, so the last one stays in
        // the text as it is.
        EXPECT_TRUE(s.log_text.endsWith(QStringLiteral("score som : %1/%2=%3 %\r\n\r\n")
                                            .arg(c.min_bites)
                                            .arg(c.steps)
                                            .arg(c.efficiency)));
    }
}

TEST_F(AnswerPhase, DifficultyAndTimeNorm) {
    // The third sum is never worked. It keeps the second from being the last, so the session
    // doesn't end in the middle of the test.
    set_sums({{1000, 7}, {5000, 25}, {1, 2}});
    s.settings.div_buttons = 0;
    world.dialogs.answers = {true, true};
    finish_sum(3, 3);  // 1 + divisor size 0 + 3 bites
    EXPECT_EQ(s.scores.difficulty_total, 4);
    // The time norm is 20 for each point of difficulty: 4 points give 80, and the 5 points of the
    // second sum bring it to 180.
    EXPECT_FLOAT_EQ(s.scores.time_norm_total, 80);

    // With this setting the bites no longer count and the size of the quotient does: 2 + 1 + 2
    // makes 5, on top of the 4 booked before. Size here is one less than the number of digits.
    s.settings.div_buttons = -1;
    finish_sum(1, 1);  // quotient 200: size 2, divisor size 1, plus 2
    EXPECT_EQ(s.scores.difficulty_total, 9);
    EXPECT_FLOAT_EQ(s.scores.time_norm_total, 180);
}

TEST_F(AnswerPhase, NeeRepeatsTheSum) {
    world.dialogs.answers = {false};
    finish_sum(1, 1);
    EXPECT_EQ(s.sum_index, 1);
    // A repeat is an extra sum to work, so the expected number goes from 3 to 4 while sum_index
    // stays where it was. Both tries count as worked.
    EXPECT_EQ(s.maxsomeff, 4);
    EXPECT_EQ(s.somcnteff, 2);

    // With zero the pupil isn't asked: a plain message replaces the question and the next sum
    // follows, so no reply has to be put ready.
    s.settings.defaultoverwrite = 0;
    finish_sum(1, 1);
    EXPECT_EQ(s.sum_index, 2);
    EXPECT_EQ(s.maxsomeff, 4);
    EXPECT_EQ(s.somcnteff, 3);
    EXPECT_EQ(world.dialogs.shown.back().text, QStringLiteral("Goed! Je krijgt nog een som!"));
    EXPECT_EQ(world.dialogs.shown.back().icon, Icon::info);
    EXPECT_FALSE(world.dialogs.shown.back().question);
}

// The sum's time includes the message that closes it.
TEST_F(AnswerPhase, SumTimeIsReadAfterTheMessage) {
    SlowDialogs slow(world.clock);
    Ports io{world.clock, slow, world.pacer, world.shell};
    // A second machine on the same session and window, differing only in its dialogs. The answers
    // must go to this one and not through answer().
    Machine slow_machine{s, w, io};
    s.machine.sum_time.start = 10;
    world.clock.now = 30;
    answering(1, 1);
    w.answer_box.text = QStringLiteral("12");
    confirm_answer(slow_machine);
    w.answer_box.text = QStringLiteral("4");
    slow.answers = {true};
    confirm_answer(slow_machine);
    // Started at 10 and confirmed at 30, the question then takes the clock to 35, which makes 25.
    // Read before the message, the time would be 20.
    EXPECT_TRUE(s.log_text.contains(QStringLiteral("duur som 1: 25   sec. \r\n")));
}

TEST_F(AnswerPhase, LastSumEndsTheSession) {
    s.sum_index = 3;
    s.machine.session_start_time = 0;
    world.clock.now = 90;
    world.clock.date_time = QStringLiteral("22-12-2026 09:01:30");
    world.dialogs.answers = {true};
    finish_sum(2, 2);

    // First the question about going on, then the message that closes the session.
    ASSERT_EQ(world.dialogs.shown.size(), 2u);
    EXPECT_EQ(world.dialogs.shown[1].text,
              QStringLiteral("Dit was de laatste som.\r\nHPM wordt nu afgesloten !"));
    EXPECT_EQ(world.dialogs.shown[1].icon, Icon::info);
    EXPECT_TRUE(s.program_ended);
    EXPECT_EQ(s.machine.session_end_date, QStringLiteral("22-12-2026 09:01:30"));
    EXPECT_DOUBLE_EQ(s.machine.total_work_time, 90);
    // One past the three sums, which marks the set as finished in the pupil's file.
    EXPECT_EQ(
        read_ini_int(QStringLiteral("sommen"), QStringLiteral("volgende_som"), s.pupil_ini_path),
        4);
    EXPECT_TRUE(QFile::exists(s.pupil_log_path));
    EXPECT_TRUE(QFile::exists(s.pupil_dat_path));
}

TEST_F(AnswerPhase, NeeOnTheLastSumWorksItAgain) {
    s.sum_index = 3;
    world.dialogs.answers = {false};
    finish_sum(2, 2);
    // The reply nee comes before the end of the set: the last sum is done again and the closing
    // message stays away.
    EXPECT_FALSE(s.program_ended);
    EXPECT_EQ(s.sum_index, 3);
}

// Stored time and this session's time are added: 1150 + 60 is 1210 and passes the limit of 1200,
// 1150 + 49 is 1199 and does not. With a limit of 0 even 99999 seconds end nothing.
TEST_F(AnswerPhase, TimeLimit) {
    const struct {
        int limit;
        double stored;
        double completed_at;
        int sum_index;
        const char* second_line;  // nullptr: work goes on
    } cases[] = {
        {1200, 1150, 60, 1, "Je tijd is om !"},
        {1200, 1150, 49, 1, nullptr},
        {0, 99999, 60, 1, nullptr},
        {1200, 1150, 60, 3, "HPM wordt nu afgesloten !"},  // both: the end of the set wins
    };
    for (const auto& c : cases) {
        // An ended session can't go on, so each case gets its own session, window and machine.
        // Only the sums and the pupil's file paths are taken from the fixture.
        Session t;
        FakeWorld tw{t};
        MachineWindow tw_window;
        t.pupil_ini_path = s.pupil_ini_path;
        t.pupil_log_path = s.pupil_log_path;
        t.pupil_dat_path = s.pupil_dat_path;
        t.sum_table = s.sum_table;
        t.sum_count = s.sum_count;
        t.maxsomeff = 3;
        t.sum_index = c.sum_index;
        t.settings.tijdslimiet = static_cast<int16_t>(c.limit);
        // Leaves out the question, so no reply is needed and the last dialog shown is the one that
        // closes the session.
        t.settings.defaultoverwrite = 0;
        t.machine.total_work_time = c.stored;
        tw.clock.now = c.completed_at;
        Machine tm{t, tw_window, tw.io};

        SumRecord& sum = current_sum(t);
        sum.rest = sum.dividend % sum.divisor;
        t.machine.quotient_so_far = sum.dividend / sum.divisor;
        tw_window.answer_box.text = QString::number(t.machine.quotient_so_far);
        confirm_answer(tm);
        tw_window.answer_box.text = QString::number(sum.rest);
        confirm_answer(tm);

        EXPECT_EQ(t.program_ended, c.second_line != nullptr) << c.limit << " " << c.completed_at;
        if (c.second_line) {
            EXPECT_EQ(tw.dialogs.shown.back().text, QStringLiteral("Dit was de laatste som.\r\n") +
                                                        QString::fromLatin1(c.second_line));
        }
    }
}

// Every block of the trail but the session's first starts on a new line, also when the first
// sum is repeated.
TEST_F(AnswerPhase, TrailBlocksStartOnTheirOwnLine) {
    world.dialogs.answers = {false, true};
    finish_sum(1, 1);
    EXPECT_FALSE(s.dat_text.startsWith(QStringLiteral("\r\n")));
    // Marks where the second block will begin, so the separator can be looked up at exactly that
    // place.
    const qsizetype first_block = s.dat_text.size();
    finish_sum(1, 1);
    EXPECT_EQ(s.dat_text.mid(first_block, 2), QStringLiteral("\r\n"));
    // One header and fifteen step lines per block, one record a line.
    EXPECT_EQ(s.dat_text.split(QStringLiteral("\r\n")).size(), 32);
}

TEST_F(AnswerPhase, FirstBlockReachedBySkippingHasNoSeparator) {
    s.sum_index = 2;  // the stored volgende_som is 1: the session began by skipping
    finish_sum(1, 20);
    EXPECT_FALSE(s.dat_text.startsWith(QStringLiteral("\r\n")));
    // One header and twenty steps: fifteen is the least number of step lines in a block, not the
    // most.
    EXPECT_EQ(s.dat_text.split(QStringLiteral("\r\n")).size(), 21);  // no fillers past 15
}

// Stopping books nothing of the sum in progress; the pupil starts it afresh next time.
TEST_F(AnswerPhase, StopWritesTheSessionOnly) {
    s.sum_index = 2;
    answering(1, 1);
    s.machine.sum_counts.wrong_quotient = 3;
    s.machine.session_start_time = 5;
    world.clock.now = 65;
    s.machine.total_work_time = 100;
    // The session ran from 5 to 65, so 60 seconds are added to the 100 stored before. The three
    // wrong quotients stay out of the totals.
    record_stop(m);

    EXPECT_DOUBLE_EQ(s.machine.session_duration, 60);
    EXPECT_DOUBLE_EQ(s.machine.total_work_time, 160);
    EXPECT_EQ(s.scores.sums_wrong_quotient, 0);
    EXPECT_TRUE(s.log_text.isEmpty());
    // The stored number is that of the sum in progress, not the one after it.
    EXPECT_EQ(
        read_ini_int(QStringLiteral("sommen"), QStringLiteral("volgende_som"), s.pupil_ini_path),
        2);
    EXPECT_EQ(read_ini_int(QStringLiteral("sommen"), QStringLiteral("tot.tijd"), s.pupil_ini_path),
              160);
    // Only the ini file is brought up to date; without a finished sum there is no trail to write.
    EXPECT_FALSE(QFile::exists(s.pupil_dat_path));
    EXPECT_TRUE(world.dialogs.shown.empty());
    EXPECT_FALSE(s.program_ended);  // the caller ends the program
}

}  // namespace
}  // namespace hpm
