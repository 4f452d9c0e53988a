// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/dispatcher.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "machine/answer_phase.h"
#include "machine/checks.h"
#include "machine/rules.h"
#include "machine/setup.h"
#include "machine/trail.h"
#include "machine/worksheet.h"

namespace hpm {

namespace {

// Turns a press of a machine button into a change of the current sum. Factor presses build a bite
// in bite_multiplier; the handlers for taking it off or putting it back run their checks, move
// quotient_so_far by the bite and hand over to apply_step. That function works the rest out anew
// from the dividend and quotient_so_far, refreshes the window, writes the step and clears the
// bite. The quotient therefore has to be updated before apply_step is called.
struct FactorButton {
    Control MachineWindow::*button;
    int StepCounts::*presses;
    ActionCode code;
};

// The order is the place: index p here also selects powers_of_ten[p] and bite_presses[p], so
// moving a row would add one value while counting and recording another.
const std::array<FactorButton, 4> factor_buttons{{
    {&MachineWindow::fac_1, &StepCounts::presses_1, ActionCode::press_1},
    {&MachineWindow::fac_10, &StepCounts::presses_10, ActionCode::press_10},
    {&MachineWindow::fac_100, &StepCounts::presses_100, ActionCode::press_100},
    {&MachineWindow::fac_1000, &StepCounts::presses_1000, ActionCode::press_1000},
}};

void enable_factor_buttons(MachineWindow& w) {
    for (const FactorButton& f : factor_buttons) (w.*f.button).enabled = true;
}

void press_factor(Machine& m, int place) {
    MachineState& st = m.s.machine;
    const auto p = static_cast<size_t>(place);
    // Units, tens and hundreds stop at nine presses per bite: with nine counted, 9 + 1 > 9 and the
    // press is refused. It is still counted first, but bite_multiplier is not raised here.
    // Thousands have no higher button to move on to, so only the range check limits them.
    if (place < 3 && st.bite_presses[p] + 1 > 9) {
        st.bite_presses[p] += 1;
        refuse_tenth_press(m, place);
        return;
    }
    // Enough presses of "1000 x" would take the bite, or the quotient it gives, beyond 32 bits:
    // refuse it before it is built, like any bite far beyond the rest.
    if (!bite_in_range(m.s, int64_t{st.bite_multiplier} + powers_of_ten[p])) {
        refuse_out_of_range(m);
        return;
    }
    st.bite_presses[p] += 1;
    st.last_factor_place = place;
    // Presses add up: "100 x" twice and "1 x" three times give 203. The narrowing cast relies on
    // the range check above, which forms the same sum in 64 bits before anything is stored.
    st.bite_multiplier += static_cast<int32_t>(powers_of_ten[p]);
    const FactorButton& f = factor_buttons[p];
    count_one(st.step_counts.*f.presses);
    m.w.multiplication_bar.text = bite_bar_text(m.s);
    // Without div buttons a bite uses a single place: after "10 x" the other three buttons go off,
    // and "10 x" can be pressed again. apply_step switches them back on.
    if (!div_buttons_on(m.s.settings)) {
        for (const FactorButton& other : factor_buttons) {
            if (&other != &f)
                (m.w.*other.button).enabled = false;
        }
    }
    record_action(m.s, f.code);
}

void take_bite_off(Machine& m) {
    Session& s = m.s;
    const Settings& set = s.settings;
    if (check_empty_bite(m) == EmptyBiteCheck::refused)
        return;
    if (!classic_algorithm_on(set) || div_buttons_on(set)) {
        if (bite_discarded(check_bite_size(m, BiteButton::eraf)))
            return;
    }
    if (classic_view(set) && check_classic_bite(m) != ClassicCheck::fits)
        return;
    // Each check may refuse and end the step, so nothing is counted or added to the quotient until
    // the last one has passed.
    if (constraints_apply(s) && check_constraints(m) != ConstraintCheck::met)
        return;
    MachineState& st = s.machine;
    if (!bite_in_range(s, st.bite_multiplier)) {
        refuse_out_of_range(m);
        return;
    }
    count_both(st, &BiteCounts::bites_off);
    // With dividend 100, divisor 7 and a bite of 10, the quotient goes from 0 to 10, from which
    // apply_step derives the rest 100 - 70 = 30.
    st.quotient_so_far += st.bite_multiplier;
    apply_step(m, StepDirection::off);
}

void put_bite_back(Machine& m) {
    Session& s = m.s;
    const Settings& set = s.settings;
    if (check_empty_bite(m) == EmptyBiteCheck::refused)
        return;
    if (!classic_algorithm_on(set) || div_buttons_on(set)) {
        if (bite_discarded(check_bite_size(m, BiteButton::erbij)))
            return;
    }
    MachineState& st = s.machine;
    if (!bite_in_range(s, st.bite_multiplier)) {
        refuse_out_of_range(m);
        return;
    }
    count_both(st, &BiteCounts::bites_on);
    // The reverse of taking off: with dividend 100 and divisor 7, a quotient of 20 leaves -40;
    // putting back 10 makes it 10 and the rest 30.
    st.quotient_so_far -= st.bite_multiplier;
    apply_step(m, StepDirection::on);
}

void undo_bite(Machine& m) {
    MachineState& st = m.s.machine;
    if (check_empty_bite(m) == EmptyBiteCheck::refused)
        return;
    const SumRecord& sum = current_sum(m.s);
    // Compares the bite with the rest in 64 bits, so the product cannot wrap. With divisor 7 and
    // rest 30, a multiplier of 5 gives 35 and is too large, while 4 gives 28 and is not; a bite
    // equal to the rest is not too large either. This has to be settled before discard_bite drops
    // the bite.
    const bool too_big = int64_t{sum.divisor} * st.bite_multiplier > sum.rest;
    if (too_big) {
        count_one(st.step_counts.undo_too_big);
        record_action(m.s, ActionCode::mend_too_large);
    } else {
        count_one(st.step_counts.undo_other);
        record_action(m.s, ActionCode::mend);
    }
    discard_bite(m);
}

void finish_sum(Machine& m) {
    if (check_sum_finished(m) == SumFinishedCheck::not_yet)
        return;
    MachineWindow& w = m.w;
    w.answer_box.visible = true;
    w.sum_status_panel.text.clear();
    w.OK.visible = true;
    w.OK.enabled = true;
    for (Control* c : w.score_labels()) c->visible = false;
    // From here the sum can no longer be changed by its own buttons; the pupil types an answer and
    // OK leads to confirm_answer.
    for (Control* c : w.sum_buttons()) c->enabled = false;
    w.message_line.text = QStringLiteral("Wat is het quotient?");
    w.answer_box.text.clear();
}

}  // namespace

void dispatch_machine_button(Machine& m, MachineButton button) {
    MachineState& st = m.s.machine;
    // The clock is read twice on purpose, as the timings are defined: the next action is timed
    // from the second reading. Do not fold the two readings into one.
    st.action_time = m.io.clock.seconds();
    // Runs from the second reading of the previous action to the first of this one: 12.0 to 15.5
    // gives 3.5. It is set before the switch so that the handlers find the time of this press.
    st.action_seconds = st.action_time - st.last_action_time;
    st.last_action_time = m.io.clock.seconds();

    switch (button) {
        case MachineButton::fac_1:
            press_factor(m, 0);
            break;
        case MachineButton::fac_10:
            press_factor(m, 1);
            break;
        case MachineButton::fac_100:
            press_factor(m, 2);
            break;
        case MachineButton::fac_1000:
            press_factor(m, 3);
            break;
        case MachineButton::eraf:
            take_bite_off(m);
            break;
        case MachineButton::erbij:
            put_bite_back(m);
            break;
        case MachineButton::somaf:
            finish_sum(m);
            break;
        case MachineButton::OK:
            confirm_answer(m);
            break;
        case MachineButton::herstel:
            undo_bite(m);
            break;
        case MachineButton::stop:
            record_stop(m);
            break;
        case MachineButton::other:
            break;
    }
}

void apply_step(Machine& m, StepDirection direction) {
    Session& s = m.s;
    MachineState& st = s.machine;
    MachineWindow& w = m.w;
    SumRecord& sum = current_sum(s);

    st.bite_presses = {};
    st.step_time.lap(m.io.clock);
    count_one(st.step_count);

    // Saved before the new rest overwrites it.
    sum.rest_before_step = sum.rest;
    // The bite was kept within range when it was built, so the clamp never bites; it only
    // guarantees that no value leaves its width.
    const int64_t rest = int64_t{sum.dividend} - int64_t{sum.divisor} * st.quotient_so_far;
    sum.rest = static_cast<int32_t>(std::clamp<int64_t>(rest, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));

    if (classic_algorithm_on(s.settings))
        st.current_place = leading_place(sum.rest, sum.divisor);
    if (!div_buttons_on(s.settings))
        enable_factor_buttons(w);

    // A kept too-large bite under the constraints would leave no way to finish the sum: "Hap
    // erbij" stays usable for as long as the rest is negative.
    if (sum.rest < 0) {
        w.erbij.enabled = true;
    } else if (direction == StepDirection::on && erbij_disabled_at_set_up(s)) {
        // Once a bite put back has brought the rest to zero or more, the button returns to its
        // set-up state. A bite taken off that leaves no negative rest does not touch it.
        w.erbij.enabled = false;
    }

    w.multiplication_bar.text = no_bite_bar_text(s);
    w.rest_display.text = rest_display_text(s);
    if (s.settings.quotient_weergave != 0)
        show_quotient_heading(m);
    if (s.settings.somweergave != 0) {
        add_bite_lines_colon(m);
    } else {
        add_bite_lines_slash(m);
    }
    write_step_line(s);
    // Cleared after the bite lines and the step line are written, so the bite is still there
    // during those calls; the next one starts from 0.
    st.bite_multiplier = 0;
    record_action(s, direction == StepDirection::off ? ActionCode::bite_off : ActionCode::bite_on);
    flush_trails(m);
}

}  // namespace hpm
