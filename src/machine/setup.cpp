// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/setup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/paths.h"
#include "core/saturate.h"
#include "core/text_layout.h"
#include "machine/scores.h"
#include "machine/worksheet.h"
#include "pupil/pupil_lock.h"

namespace hpm {

namespace {

// Prepares the session state and the machine window for a sum, and builds the texts for the bite
// and the rest. Loading the window first restores the controls, starts the session clock and
// rebuilds the carried-over totals, because starting the first sum reads all of these. Starting a
// sum fills the labels and timers from the dividend, then puts the dividend in the rest and splits
// it into bites per power of ten. State is shared through the current sum's record and the
// session's machine state, which the text builders only read.
QString blank_led(int64_t value) {
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

// value / 10^places with `places` decimals, no grouping, the locale's separator.
QString scaled_text(int64_t value, int places, QChar separator) {
    const double scaled = static_cast<double>(value) /
                          static_cast<double>(powers_of_ten[static_cast<size_t>(places)]);
    QString text = QString::number(scaled, 'f', places);
    // QString::number writes a dot whatever the locale, so this is the one place where the
    // separator comes in: 1234 with 2 places and a comma gives "12,34".
    text.replace(QLatin1Char('.'), separator);
    return text;
}

int32_t clamp_to_long(int64_t value) {
    return saturate<int32_t>(value);
}

}  // namespace

// Call this only after the finished sum's trail has been appended: append_trail_block still needs
// dat_sum_header and step_count, which are cleared here. The pending step counters and the session
// clock are left alone.
void reset_sum_state(Session& s) {
    MachineState& st = s.machine;
    st.quotient_so_far = 0;
    st.step_count = 0;
    st.bite_multiplier = 0;
    st.bite_presses = {};
    st.sum_counts = SumCounts{};
    st.answer_stage = 0;
    st.time_trail.clear();
    st.code_trail.clear();
    st.sum_trail_text.clear();
    st.dat_sum_header.clear();
}

// Works greedily from thousands down to units on the rest, not the dividend, so rest must be set
// first. Rest 157 with divisor 4 gives 3 tens (120 off, 37 left) and 9 units (1 left). Thousands
// have no higher place to carry into, so that count can pass 9. A rest below the divisor gives
// zeros.
void decompose_quotient(Session& s) {
    MachineState& st = s.machine;
    SumRecord& sum = current_sum(s);
    st.place_counts = {};
    const int64_t d = sum.divisor;
    int64_t r = sum.rest;
    if (d > 0) {
        for (int p = 3; p >= 0; --p) {
            const int64_t u = powers_of_ten[static_cast<size_t>(p)] * d;
            const int64_t c = r / u;
            if (c >= 1) {
                auto& count = st.place_counts[static_cast<size_t>(p)];
                count = clamp_to_long(count + c);
                r -= u * c;
            }
        }
    }
    sum.min_bites = minimum_bites(st.place_counts, s.settings);
}

QString no_bite_bar_text(const Session& s) {
    QString text = QStringLiteral(".. x ") + QString::number(current_sum(s).divisor);
    if (s.settings.vermenigvuldigbalk != 0)
        text += QStringLiteral(" = ..");
    return text;
}

// In the classic view the zeros of the last factor's place become dots. Multiplier 120 at place 1
// with divisor 4 reads "12. x 4 = 48."; the product is taken from the shortened factor, so both
// sides carry the same dots.
QString bite_bar_text(const Session& s) {
    const MachineState& st = s.machine;
    const int64_t d = current_sum(s).divisor;
    // The place is both an index into powers_of_ten and a number of dots, so it is held to 0..3.
    const int p = std::clamp(st.last_factor_place, 0, 3);
    int64_t shown = st.bite_multiplier;
    QString dots;
    if (classic_view(s.settings) && p >= 1) {
        shown /= powers_of_ten[static_cast<size_t>(p)];
        dots = QString(p, QLatin1Char('.'));
    }
    QString text = QString::number(shown) + dots + QStringLiteral(" x ") + QString::number(d);
    if (s.settings.vermenigvuldigbalk != 0)
        text += QStringLiteral(" = ") + QString::number(shown * d) + dots;
    return text;
}

// Classic view at place 1 or higher shifts the rest by that place: 1570 at place 1 reads "157",
// the separator, "0 : 4".
QString rest_display_text(const Session& s) {
    const MachineState& st = s.machine;
    const SumRecord& sum = current_sum(s);
    const int p = std::clamp(st.current_place, 0, 3);
    const QString divisor = QStringLiteral(" : ") + QString::number(sum.divisor);
    if (classic_view(s.settings) && p >= 1)
        return scaled_text(sum.rest, p, s.decimal_separator) + divisor;
    return QString::number(sum.rest) + divisor;
}

void set_up_sum(Machine& m) {
    Session& s = m.s;
    MachineState& st = s.machine;
    MachineWindow& w = m.w;
    SumRecord& sum = current_sum(s);

    // Taken from the dividend, because start_sum fills the rest only after this function returns.
    st.current_place = leading_place(sum.dividend, sum.divisor);
    sum.top_place = static_cast<int16_t>(st.current_place);

    // Needs session_start_time and total_work_time, which load_machine_window sets before the
    // first sum. With 600 seconds stored and 30 elapsed, the scores are computed over 630.
    st.clock_now = m.io.clock.seconds();
    st.session_elapsed = st.clock_now - st.session_start_time;
    const float time_so_far = static_cast<float>(st.total_work_time + st.session_elapsed);

    w.worksheet_list.items.clear();
    w.worksheet_list.selected = 0;
    w.rest_cover.visible = false;

    if (classic_view(s.settings) && st.current_place >= 1) {
        w.rest_display.text = scaled_text(sum.dividend, st.current_place, s.decimal_separator) +
                              QStringLiteral(" : ") + blank_led(sum.divisor);
    } else {
        w.rest_display.text =
            blank_led(sum.dividend) + QStringLiteral(" : ") + blank_led(sum.divisor);
    }
    w.multiplication_bar.text = no_bite_bar_text(s);

    show_sum_heading(m);

    // One reading serves all three timers, so the sum and its first step start together.
    // spoken_changes also uses the start time to tell a repeated sum from the one before.
    const double now = m.io.clock.seconds();
    st.sum_time.start = now;
    st.step_time.start = now;
    st.last_action_time = now;

    w.sum_status_panel.text = QStringLiteral(" Som ") + right_aligned(s.sum_index, 2) +
                              QStringLiteral(", Level ") + QString::number(s.level) +
                              s.quotient_mark + s.bar_mark;

    // In this mode the score labels and the message line are left untouched; the demo uses the
    // time score's label for its answers.
    if (s.demo_mode == 1)
        return;

    // The initialiser is positional and must follow the field order of Scores. The stored scores
    // stay on show until a sum is completed after loading: loaded with somcnteff 6, the formulas
    // take over at 7.
    Scores shown{s.scores.tijdscore, s.scores.accscore, s.scores.eff1score, s.scores.eff2score};
    if (scores_due(s))
        shown = score_formulas(s, time_so_far);

    // This only switches the button off; within these functions it is load_machine_window that
    // switches it on again.
    if (erbij_disabled_at_set_up(s))
        w.erbij.enabled = false;

    // spoken.cpp recognises the score display by these words, spacing aside. Changed here alone,
    // they would be read out as a prompt.
    w.message_line.text = QStringLiteral(" Tijd   Acc   Eff1   Eff2");
    w.time_score.text = right_aligned(round_half_even(shown.tijdscore), 3);
    w.accuracy_score.text = right_aligned(round_half_even(shown.accscore), 3);
    w.efficiency1_score.text = right_aligned(round_half_even(shown.eff1score), 3);
    w.efficiency2_score.text = right_aligned(round_half_even(shown.eff2score), 3);
}

// The order matters: decompose_quotient reads the rest that is set just before it.
void start_sum(Machine& m) {
    set_up_sum(m);
    SumRecord& sum = current_sum(m.s);
    sum.rest_before_step = sum.dividend;
    sum.rest = sum.dividend;
    decompose_quotient(m.s);
}

void load_machine_window(Machine& m) {
    Session& s = m.s;
    MachineState& st = s.machine;
    MachineWindow& w = m.w;

    // A window loaded again after the demo closed it starts as designed, not as the demo left it.
    for (Control* c : w.sum_buttons()) {
        c->enabled = true;
        c->visible = true;
    }
    for (Control* c : w.score_labels()) c->visible = true;
    w.answer_box.visible = false;
    w.OK.visible = false;
    w.OK.enabled = false;
    // Busy stays on until the last line, so an early return added in between would have to switch
    // it off.
    m.io.shell.set_busy(true);

    w.caption =
        QStringLiteral("Hapmolen ") + program_version() + QStringLiteral(" - ") + s.hele_naam;
    w.has_close_item = false;

    st.session_date = m.io.clock.date_time_text();
    st.session_start_time = m.io.clock.seconds();
    st.total_work_time = s.stored_work_time;

    const bool list_left = s.settings.lijst_links != 0;
    w.worksheet_panel.value = list_left ? 200 : 4845;
    w.control_panel.value = list_left ? 4845 : 200;
    w.column_rule.visible = s.settings.somweergave != 0;

    // Widened before subtracting so the lowest value cannot wrap. It must be set before
    // rebuild_prior_totals, which divides by it, and before start_sum, where scores_due compares
    // against it.
    s.scores.sums_counted_at_load = static_cast<int>(
        std::max<int64_t>(int64_t{s.somcnteff} - 1, std::numeric_limits<int>::min()));
    if (s.somcnteff > 1)
        rebuild_prior_totals(s, static_cast<float>(st.total_work_time));

    start_sum(m);
    show_progress_in_lock(s);
    m.io.shell.set_busy(false);
}

}  // namespace hpm
