// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "machine.h"
#include "machine/action_codes.h"

namespace hpm {

// The trail of a sum: the time and code of every action, a line of counters for every step,
// and the block that the end of the sum appends to the pupil's .dat text.

// Appends the time item of action_seconds to time_trail and the code to code_trail.
void record_action(Session& s, ActionCode code);
// The time item: action seconds rounded (halves to even), "0000" pattern, then "s ".
QString time_item(double seconds);
// Merges the two trails with the last three worksheet lines into sum_trail_text.
void flush_trails(Machine& m);

// Row step_count of step_lines from the step counters and the step's duration; clears the counters.
void write_step_line(Session& s);
// The text of a step line from the counters and a duration (65 characters).
QString step_line_text(const StepCounts& c, double step_duration);
// Filler rows step_count+1 .. 15, each appended to dat_text after CR LF.
void fill_step_lines(Session& s);

// The sum's header record of the .dat text, from the settings, the sum and its counters.
void build_dat_sum_header(Session& s);
// Appends the header, the step lines and (for fewer than 15 steps) the filler rows to dat_text.
void append_trail_block(Session& s);

}  // namespace hpm
