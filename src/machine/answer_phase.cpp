// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/answer_phase.h"

#include <algorithm>
#include <cstdint>

#include "core/saturate.h"
#include "core/sum_table.h"
#include "core/text_layout.h"
#include "machine/checks.h"
#include "machine/rules.h"
#include "machine/scores.h"
#include "machine/setup.h"
#include "machine/trail.h"
#include "machine/worksheet.h"
#include "pupil/pupil_files.h"
#include "pupil/pupil_lock.h"

namespace hpm {

namespace {

// Counters only ever grow by small steps, but a session left running for days must not wrap.
void add_to(int& total, int64_t amount) {
    // Added in 64 bits, since two ints can pass the int range before the result is brought back
    // into it.
    const int64_t sum = static_cast<int64_t>(total) + amount;
    total = saturate<int>(sum);
}

// Reads the heading, trails, duration and sum_index from the live state, so it must run before the
// index moves on and the sum is reset. With min_bites 2, 4 steps and an efficiency of 50 the last
// line reads "score som : 2/4=50 %".
QString sum_log_block(const Machine& m, int min_bites, int sum_efficiency) {
    const Session& s = m.s;
    const MachineState& st = s.machine;
    const QString indent(34, QLatin1Char(' '));
    return crlf + m.w.sum_heading.text + crlf + st.sum_trail_text + crlf + indent + st.time_trail +
           crlf + indent + st.code_trail + crlf + crlf + QStringLiteral("duur som ") +
           QString::number(s.sum_index) + QStringLiteral(": ") +
           left_aligned(round_half_even(st.sum_time.duration), 4) + QStringLiteral(" sec. ") +
           crlf + QStringLiteral("score som : ") + QString::number(min_bites) +
           QStringLiteral("/") + QString::number(st.step_count) + QStringLiteral("=") +
           QString::number(sum_efficiency) + QStringLiteral(" %") + crlf + crlf;
}

void show_working_state(MachineWindow& w) {
    w.answer_box.visible = false;
    w.message_line.text.clear();
    w.OK.visible = false;
    w.OK.enabled = false;
    for (Control* c : w.score_labels()) c->visible = true;
    for (Control* c : w.sum_buttons()) c->enabled = true;
}

// The session's times and the pupil's files; every ending from the machine window runs this.
// The message, when there is one, comes between the times and the date, as the pupil sees it.
void end_session(Machine& m, const QString& message) {
    Session& s = m.s;
    MachineState& st = s.machine;
    // Read before the message opens, so the time the pupil leaves it standing is not counted as
    // work.
    st.clock_now = m.io.clock.seconds();
    st.session_duration = st.clock_now - st.session_start_time;
    // Adds the whole span since session_start_time, so a second call in the same session would
    // count that span twice.
    st.total_work_time += st.session_duration;
    if (!message.isEmpty())
        m.io.dialogs.message(Icon::info, message);
    st.session_end_date = m.io.clock.date_time_text();
    // Comes after the addition above because the scores are worked out from the total including
    // this session. When none are due, the stored scores stay as they were.
    if (scores_due(s)) {
        const Scores sc = score_formulas(s, static_cast<float>(st.total_work_time));
        s.scores.tijdscore = sc.tijdscore;
        s.scores.accscore = sc.accscore;
        s.scores.eff1score = sc.eff1score;
        s.scores.eff2score = sc.eff2score;
    }
    write_pupil_files(s, m.io);
}

}  // namespace

void confirm_answer(Machine& m) {
    MachineState& st = m.s.machine;
    MachineWindow& w = m.w;
    // Stage 0 judges the quotient; only a right one moves to stage 1, and the rest is then judged
    // at the next press of OK.
    if (st.answer_stage == 0) {
        switch (check_quotient_answer(m)) {
            case AnswerCheck::right:
                st.answer_stage = 1;
                w.message_line.text = QStringLiteral("Goed! Wat is de rest?");
                break;
            case AnswerCheck::wrong:
                w.message_line.text = QStringLiteral("Fout. Probeer nog eens!");
                break;
            case AnswerCheck::empty:
                w.message_line.text = QStringLiteral("Wat is het quotient?");
                break;
        }
        w.answer_box.text.clear();
        return;
    }
    switch (check_rest_answer(m)) {
        case AnswerCheck::right:
            complete_sum(m);
            return;
        case AnswerCheck::wrong:
            w.message_line.text = QStringLiteral("Fout. Probeer nog eens!");
            break;
        case AnswerCheck::empty:
            w.message_line.text = QStringLiteral("Wat is de rest?");
            break;
    }
    w.answer_box.text.clear();
}

void complete_sum(Machine& m) {
    Session& s = m.s;
    MachineState& st = s.machine;
    ScoreState& sc = s.scores;
    const Settings& set = s.settings;
    const SumCounts& c = st.sum_counts;

    // Counts sums, not mistakes: three wrong quotients in one sum still add 1.
    if (c.wrong_quotient >= 1)
        add_to(sc.sums_wrong_quotient, 1);
    if (c.wrong_rest >= 1)
        add_to(sc.sums_wrong_rest, 1);
    // The first term is widened so that the whole addition is done in 64 bits.
    add_to(sc.clumsy_total, int64_t{c.over_refused} + c.early_finish + c.could_be_bigger +
                                c.constraint_4 + c.constraint_3 + c.constraint_2 + c.constraint_1 +
                                c.ten_presses);

    bool next_sum = true;
    if (set.defaultoverwrite == 1) {
        // Answering no leaves next_sum false, so sum_index stays and the same sum comes back.
        next_sum = m.io.dialogs.ask(QStringLiteral("Goed! Klik op [ja] voor volgende som") + crlf +
                                    QStringLiteral("anders wordt som herhaald!"));
    } else {
        m.io.dialogs.message(Icon::info, QStringLiteral("Goed! Je krijgt nog een som!"));
    }

    // Read after the message is closed: the sum's time includes it.
    const double now = m.io.clock.seconds();
    st.sum_time.stop(now);
    st.session_elapsed = now - st.session_start_time;

    // A copy, taken while sum_index still names the finished sum.
    const SumRecord sum = current_sum(s);
    const int sum_efficiency = sum_efficiency_of(sum.min_bites, st.step_count);
    sc.eff1_total += static_cast<float>(sum_efficiency);

    const int sum_difficulty = difficulty_of(sum, set);
    // Each point of difficulty adds 20 to the norm, so a difficulty of 3 adds 60.
    sc.time_norm_total += 20.0f * static_cast<float>(sum_difficulty);
    add_to(sc.difficulty_total, sum_difficulty);

    show_working_state(m.w);
    // Recorded before the log block is built, because that block copies the code trail.
    record_action(s, ActionCode::sum_done);

    s.log_text += sum_log_block(m, sum.min_bites, sum_efficiency);
    build_dat_sum_header(s);
    append_trail_block(s);

    // A repeated sum raises maxsomeff instead of sum_index; somcnteff goes up either way.
    if (!next_sum)
        add_to(s.maxsomeff, 1);
    if (next_sum)
        add_to(s.sum_index, 1);
    add_to(s.somcnteff, 1);

    advance_to_valid_sum(s, m.io.dialogs);

    const QString last = QStringLiteral("Dit was de laatste som.") + crlf;
    // Tested after advance_to_valid_sum, so it sees the index that call leaves. With 10 sums,
    // index 11 ends the session.
    if (s.sum_index > s.sum_count) {
        end_session(m, last + QStringLiteral("HPM wordt nu afgesloten !"));
        m.io.shell.end_program();
        return;
    }
    // total_work_time does not hold this session until end_session adds it, hence the sum: with a
    // limit of 600, 400 from before and 200 now is enough to end. A limit of 0 switches the test
    // off.
    if (set.tijdslimiet > 0 && st.total_work_time + st.session_elapsed >= set.tijdslimiet) {
        end_session(m, last + QStringLiteral("Je tijd is om !"));
        m.io.shell.end_program();
        return;
    }
    show_progress_in_lock(s);
    // The finished sum's state must be cleared before start_sum, and only after the log and trail
    // have taken what they need from it.
    reset_sum_state(s);
    start_sum(m);
}

// Nothing of the sum in progress is booked: sum_index still names it, so the pupil starts it
// afresh next time.
void record_stop(Machine& m) {
    end_session(m, QString());
}

// Ends just as record_stop does: the empty text means no message, and the sum in progress is not
// booked.
void end_session_from_menu(Machine& m) {
    end_session(m, QString());
}

}  // namespace hpm
