// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/checks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/text_layout.h"
#include "machine/rules.h"
#include "machine/setup.h"
#include "machine/trail.h"
#include "machine/worksheet.h"

namespace hpm {

namespace {

// Judges a pupil's bite, tenth press, claim to be finished or answer against the current sum, and
// records an action code for each refusal. A bite that is taken back goes through discard_bite,
// which removes its presses from the step and leaves the step open; one that could have been
// larger goes through close_refused_step, which keeps the presses and writes the step as a line.
// bite_multiplier, bite_presses and the press counts in step_counts describe the same bite and
// must change together. Products are formed in 64 bits and held against long_max, the largest
// value let through.
constexpr int64_t long_max = std::numeric_limits<int32_t>::max();

// Symmetric, so that a value that fits can also be negated.
bool fits_long(int64_t value) {
    return value >= -long_max && value <= long_max;
}

void hint(Machine& m, const QString& text) {
    m.io.dialogs.message(Icon::info, text);
}

QString herstel_question(const char* first_line) {
    return QLatin1String(first_line) + crlf + QStringLiteral("Wil je deze hap herstellen ?") +
           crlf + QStringLiteral("Klik dan op [ja].");
}

void reset_bite_display(Machine& m) {
    // With the div buttons on, the factor buttons are left as they are; otherwise dropping the
    // bite makes all of them available again.
    if (!div_buttons_on(m.s.settings)) {
        for (Control* c : m.w.factor_buttons()) c->enabled = true;
    }
    m.w.multiplication_bar.text = no_bite_bar_text(m.s);
}

void count_over_refused(MachineState& st) {
    count_both(st, &BiteCounts::over_refused);
}

}  // namespace

void count_one(int& counter) {
    if (counter < std::numeric_limits<int>::max())
        ++counter;
}

// Works for both because SumCounts and StepCounts each contain the BiteCounts members. The step's
// share ends up in its line, the sum's share in the totals of complete_sum.
void count_both(MachineState& st, int BiteCounts::*counter) {
    count_one(st.sum_counts.*counter);
    count_one(st.step_counts.*counter);
}

bool bite_in_range(const Session& s, int64_t multiplier) {
    // Bounding the multiplier first keeps the products below within 64 bits.
    if (multiplier < 0 || multiplier > long_max)
        return false;
    const SumRecord& sum = current_sum(s);
    const int64_t d = sum.divisor;
    if (!fits_long(d * multiplier))
        return false;
    const int64_t q = s.machine.quotient_so_far;
    // The bite may still be taken off or put back, so the quotient is tried in both directions.
    // With divisor 1000, quotient 2000000 and multiplier 200000 the bite itself fits, but 2200000
    // times 1000 passes 2147483647 and the bite is refused.
    for (const int64_t quotient : {q + multiplier, q - multiplier}) {
        if (!fits_long(quotient) || !fits_long(d * quotient) ||
            !fits_long(sum.dividend - d * quotient)) {
            return false;
        }
    }
    return true;
}

void refuse_out_of_range(Machine& m) {
    hint(m, QStringLiteral("Je wilt er te veel afdoen !"));
    discard_bite(m);
    count_over_refused(m.s.machine);
    record_action(m.s, ActionCode::too_large_refused);
}

// Undoes the bite as if its buttons had not been pressed: after three presses of 10 and two of 1,
// presses_10 drops by 3 and presses_1 by 2. The subtraction must come before bite_presses is
// cleared. No step is counted.
void discard_bite(Machine& m) {
    MachineState& st = m.s.machine;
    reset_bite_display(m);
    StepCounts& c = st.step_counts;
    c.presses_1 -= st.bite_presses[0];
    c.presses_10 -= st.bite_presses[1];
    c.presses_100 -= st.bite_presses[2];
    c.presses_1000 -= st.bite_presses[3];
    st.bite_presses = {};
    st.bite_multiplier = 0;
}

// Closes the refused attempt as a step of its own, which lowers the sum's efficiency. The presses
// stay in step_counts, so only bite_presses is cleared.
void close_refused_step(Machine& m, ActionCode code) {
    MachineState& st = m.s.machine;
    st.bite_presses = {};
    count_one(st.step_count);
    st.step_time.lap(m.io.clock);
    write_step_line(m.s);
    reset_bite_display(m);
    // Cleared only after write_step_line, so the bite is still in the state while its line is
    // written.
    st.bite_multiplier = 0;
    record_action(m.s, code);
}

EmptyBiteCheck check_empty_bite(Machine& m) {
    if (m.s.machine.bite_multiplier != 0)
        return EmptyBiteCheck::has_bite;
    // An empty bite is recorded in the trail but raises no counter.
    record_action(m.s, ActionCode::empty_bite);
    hint(m, QStringLiteral("Je hebt nog geen hap gemaakt !"));
    return EmptyBiteCheck::refused;
}

BiteSizeCheck check_bite_size(Machine& m, BiteButton button) {
    MachineState& st = m.s.machine;
    const SumRecord& sum = current_sum(m.s);
    const int64_t bite = int64_t{sum.divisor} * st.bite_multiplier;
    if (button == BiteButton::eraf) {
        // How far the bite goes past the rest: with rest 50, divisor 7 and multiplier 10 it is 70
        // - 50 = 20, so the pupil is asked. From 1000000 on the bite is refused without a
        // question.
        const int64_t excess = bite - sum.rest;
        if (excess <= 0)
            return BiteSizeCheck::fits;
        if (excess < 1000000) {
            if (m.io.dialogs.ask(herstel_question("Je wilt er te veel afhalen !"))) {
                discard_bite(m);
                count_one(st.step_counts.over_undone);
                record_action(m.s, ActionCode::too_large_mended);
                return BiteSizeCheck::too_large_undone;
            }
            // The bite is kept, but no more can be taken off until a bite put back brings the rest
            // between 0 and the dividend.
            m.w.eraf.enabled = false;
            count_one(st.step_counts.over_kept);
            record_action(m.s, ActionCode::too_large_kept);
            return BiteSizeCheck::too_large_kept;
        }
        hint(m, QStringLiteral("Je wilt er te veel afdoen !"));
        discard_bite(m);
        count_over_refused(st);
        record_action(m.s, ActionCode::too_large_refused);
        return BiteSizeCheck::far_too_large;
    }
    // Putting back is judged by the rest it would leave: from -20, two times 7 gives -6, which is
    // still too little.
    const int64_t new_rest = sum.rest + bite;
    if (new_rest < 0) {
        if (m.io.dialogs.ask(herstel_question("Je wilt er te weinig bij doen !"))) {
            discard_bite(m);
            count_one(st.step_counts.under_undone);
            record_action(m.s, ActionCode::too_little_mended);
            return BiteSizeCheck::too_small_undone;
        }
        count_one(st.step_counts.under_kept);
        record_action(m.s, ActionCode::too_little_kept);
        return BiteSizeCheck::too_small_kept;
    }
    // More than the dividend would mean putting back more than was ever taken off.
    if (new_rest <= sum.dividend) {
        m.w.eraf.enabled = true;
        return BiteSizeCheck::fits;
    }
    hint(m, QStringLiteral("Je wilt er te veel bijdoen !"));
    discard_bite(m);
    count_over_refused(st);
    record_action(m.s, ActionCode::too_large_refused);
    return BiteSizeCheck::too_much_on;
}

// Tells whether check_bite_size has already cleared the bite; after a false result it is still
// there to be carried out.
bool bite_discarded(BiteSizeCheck result) {
    switch (result) {
        case BiteSizeCheck::too_large_undone:
        case BiteSizeCheck::too_small_undone:
        case BiteSizeCheck::too_much_on:
        case BiteSizeCheck::far_too_large:
            return true;
        case BiteSizeCheck::fits:
        case BiteSizeCheck::too_large_kept:
        case BiteSizeCheck::too_small_kept:
            return false;
    }
    return false;
}

ClassicCheck check_classic_bite(Machine& m) {
    MachineState& st = m.s.machine;
    const SumRecord& sum = current_sum(m.s);
    const int64_t d = sum.divisor;
    // Too small is tested first and costs a step; too large, further down, only drops the bite and
    // leaves the step open. Neither offers the pupil a choice.
    if (classic_bite_limit(sum.rest, sum.divisor, st.current_place) > st.bite_multiplier) {
        hint(m, QStringLiteral("Je kan een grotere hap maken !"));
        count_both(st, &BiteCounts::could_be_bigger);
        close_refused_step(m, ActionCode::could_be_larger);
        return ClassicCheck::could_be_bigger;
    }
    if (sum.rest >= d * st.bite_multiplier)
        return ClassicCheck::fits;
    hint(m, QStringLiteral("Je wilt er te veel afhalen !"));
    discard_bite(m);
    count_over_refused(st);
    record_action(m.s, ActionCode::too_large_classic);
    return ClassicCheck::too_large;
}

ConstraintCheck check_constraints(Machine& m) {
    MachineState& st = m.s.machine;
    const SumRecord& sum = current_sum(m.s);
    // Must stay ahead of the division below.
    if (sum.divisor == 0)
        return ConstraintCheck::met;
    const double ratio = static_cast<double>(sum.rest) / static_cast<double>(sum.divisor);
    const int strength = m.s.settings.constraints;
    const int32_t n = st.bite_multiplier;
    struct Rule {
        bool applies;
        int BiteCounts::*counter;
        ActionCode code;
        ConstraintCheck result;
    };
    // Strictest first, and only the first match is counted: with rest 20, divisor 4 and multiplier
    // 1 the ratio is 5, so rules 2 and 1 both apply and rule 2 is booked. Rules 4 and 3 each need
    // their own strength; 2 and 1 do not look at it.
    const std::array<Rule, 4> rules{{
        {ratio >= 200 && n <= 100 && strength == 3, &BiteCounts::constraint_4,
         ActionCode::constraint_4, ConstraintCheck::rule_4},
        {ratio >= 20 && n <= 10 && strength == 2, &BiteCounts::constraint_3,
         ActionCode::constraint_3, ConstraintCheck::rule_3},
        {ratio >= 4 && n <= 2, &BiteCounts::constraint_2, ActionCode::constraint_2,
         ConstraintCheck::rule_2},
        {ratio >= 2 && n <= 1, &BiteCounts::constraint_1, ActionCode::constraint_1,
         ConstraintCheck::rule_1},
    }};
    for (const Rule& rule : rules) {
        if (!rule.applies)
            continue;
        hint(m, QStringLiteral("Je kan een grotere hap maken !"));
        count_both(st, rule.counter);
        close_refused_step(m, rule.code);
        return rule.result;
    }
    return ConstraintCheck::met;
}

void refuse_tenth_press(Machine& m, int place) {
    MachineState& st = m.s.machine;
    MachineWindow& w = m.w;
    // At most 2, because the button one place higher is named in the message and the thousands
    // have none above them.
    const int p = std::clamp(place, 0, 2);
    const std::array<Control*, 4> buttons = w.factor_buttons();
    const std::array<int StepCounts::*, 3> presses{&StepCounts::presses_1, &StepCounts::presses_10,
                                                   &StepCounts::presses_100};
    count_both(st, &BiteCounts::ten_presses);
    const auto value = static_cast<int32_t>(powers_of_ten[static_cast<size_t>(p)]);
    // Takes back the nine presses already counted, so the tenth must not have been added yet. At
    // place 1 a multiplier of 93 becomes 3, and the presses of the other buttons remain.
    st.bite_multiplier = std::max(0, st.bite_multiplier - 9 * value);
    st.bite_presses[static_cast<size_t>(p)] = 0;
    st.step_counts.*presses[static_cast<size_t>(p)] -= 9;
    if (!div_buttons_on(m.s.settings)) {
        for (Control* c : buttons) c->enabled = true;
    }
    if (div_buttons_on(m.s.settings) && st.bite_multiplier != 0) {
        w.multiplication_bar.text = bite_bar_text(m.s);
    } else {
        w.multiplication_bar.text = no_bite_bar_text(m.s);
    }
    const QString& pressed = buttons[static_cast<size_t>(p)]->text;
    const QString& larger = buttons[static_cast<size_t>(p) + 1]->text;
    hint(m, QStringLiteral("10 Keer de ") + pressed + QStringLiteral(" button") +
                QStringLiteral(" is hetzelfde als 1 keer de ") + larger +
                QStringLiteral(" button.") + crlf +
                QStringLiteral("Probeer het nog eens en klik dan op de ") + larger +
                QStringLiteral(" button !"));
    record_action(m.s, ActionCode::tenth_press);
}

SumFinishedCheck check_sum_finished(Machine& m) {
    MachineState& st = m.s.machine;
    const SumRecord& sum = current_sum(m.s);
    // A sum with divisor 0 is only ever on the demo's board; it counts as having quotient 0.
    const int64_t quotient = sum.divisor == 0 ? 0 : int64_t{sum.dividend} / sum.divisor;
    // Only the quotient is compared: for 100 divided by 7, 14 is finished, while 13 and 15 are
    // both refused.
    if (quotient == st.quotient_so_far)
        return SumFinishedCheck::finished;
    count_both(st, &BiteCounts::early_finish);
    record_action(m.s, ActionCode::not_finished);
    hint(m, QStringLiteral("Som is nog niet af !"));
    return SumFinishedCheck::not_yet;
}

namespace {

AnswerCheck check_answer(Machine& m, int32_t expected, int SumCounts::*wrong, ActionCode code) {
    // Blanks around the number are no part of it: " 16 " is the right answer for 16. Blanks
    // inside it are ("1 6"), and so are other ways of writing it ("016").
    const QString typed = m.w.answer_box.text.trimmed();
    if (typed == QString::number(expected))
        return AnswerCheck::right;
    // An empty box is neither counted as a mistake nor recorded.
    if (typed.isEmpty())
        return AnswerCheck::empty;
    count_one(m.s.machine.sum_counts.*wrong);
    record_action(m.s, code);
    return AnswerCheck::wrong;
}

}  // namespace

AnswerCheck check_quotient_answer(Machine& m) {
    // quotient_so_far equals the sum's true quotient once check_sum_finished has returned
    // finished, so that check has to come first.
    return check_answer(m, m.s.machine.quotient_so_far, &SumCounts::wrong_quotient,
                        ActionCode::wrong_quotient);
}

AnswerCheck check_rest_answer(Machine& m) {
    return check_answer(m, current_sum(m.s).rest, &SumCounts::wrong_rest, ActionCode::wrong_rest);
}

}  // namespace hpm
