// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "machine.h"
#include "machine/rules.h"

namespace hpm {

// The per-sum reset before every following sum (and before each demo sum).
void reset_sum_state(Session& s);
// Fills place_counts from the current sum's rest and divisor, and sets its min_bites. A divisor
// of 0 (an invalid sum on the demo's board) gives all counts 0.
void decompose_quotient(Session& s);
// Prepares the window for the current sum: labels, captions, running scores, "Hap erbij".
void set_up_sum(Machine& m);
// set_up_sum, then rest and rest_before_step = dividend, then decompose_quotient.
void start_sum(Machine& m);
// The machine window's load handler: caption, session clock and date, layout, carried-over
// score totals, and the first sum.
void load_machine_window(Machine& m);

// Texts of the multiplication bar and the rest display, shared by the events and the checks.
QString no_bite_bar_text(const Session& s);
QString bite_bar_text(const Session& s);      // for the bite being built, after a factor press
QString rest_display_text(const Session& s);  // Label1 after a step

}  // namespace hpm
