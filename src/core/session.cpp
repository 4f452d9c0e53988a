// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "session.h"

#include "ports.h"

namespace hpm {

void Stretch::lap(Clock& clock) {
    stop(clock.seconds());
    start = clock.seconds();
}

void reset_score_totals(ScoreState& sc) {
    static_cast<ScoreTotals&>(sc) = ScoreTotals{};
}

void reset_session_state(Session& s) {
    s.sum_index = 1;
    s.sum_count = 0;
    s.maxsomeff = 0;
    s.somcnteff = 1;
    s.stored_work_time = 0;

    // The scores and every total start afresh; only the count of sums that the stored scores
    // stand for is left for the next sign-in to set.
    const int counted = s.scores.sums_counted_at_load;
    s.scores = ScoreState{};
    s.scores.sums_counted_at_load = counted;

    s.machine.answer_stage = 0;
    s.demo_mode = 0;
}

}  // namespace hpm
