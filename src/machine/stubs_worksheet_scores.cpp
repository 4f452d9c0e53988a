// Temporary stand-ins so that the whole program links while its parts are written. The owner
// of these functions deletes this file once they are implemented.
#include "machine/worksheet.h"
#include "machine/scores.h"

namespace hpm {
bool classic_view(const Settings&) { return false; }
void show_sum_heading(Machine&) {}
QString quotient_text(int32_t, bool) { return {}; }
void show_quotient_heading(Machine&) {}
void add_bite_lines_colon(Machine&) {}
void add_bite_lines_slash(Machine&) {}
void write_step_line(Session&) {}
QString step_line_text(const StepCounts&, double) { return {}; }
void fill_step_lines(Session&) {}
void build_dat_sum_header(Session&) {}
bool scores_due(const Session&) { return false; }
Scores score_formulas(const Session&, float) { return {}; }
void rebuild_prior_totals(Session&, float) {}
}  // namespace hpm
