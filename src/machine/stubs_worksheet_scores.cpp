// Temporary stand-ins so that the whole program links while its parts are written. The owner
// of these functions deletes this file once they are implemented.
#include "machine/scores.h"

namespace hpm {
bool scores_due(const Session&) { return false; }
Scores score_formulas(const Session&, float) { return {}; }
void rebuild_prior_totals(Session&, float) {}
}  // namespace hpm
