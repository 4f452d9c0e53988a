#pragma once

#include "machine.h"
#include "machine/rules.h"

namespace hpm {

// The worksheet (Label3, List1, Picture1) and the lines of the action trail.

void show_sum_heading(Machine& m);
QString quotient_text(int32_t quotient, bool classic);
void show_quotient_heading(Machine& m);
void add_bite_lines_colon(Machine& m);
void add_bite_lines_slash(Machine& m);
// Row step_count of step_lines from the step counters and step_duration; clears the counters.
void write_step_line(Session& s);
// The text of a step line from the counters and a duration (65 characters).
QString step_line_text(const StepCounts& c, double step_duration);
// Filler rows step_count+1 .. 15, each appended to dat_text after CR LF.
void fill_step_lines(Session& s);
void build_dat_sum_header(Session& s);

}  // namespace hpm
