// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session.h"

namespace hpm {

struct Scores {
    float tijdscore = 0;
    float accscore = 0;
    float eff1score = 0;
    float eff2score = 0;
};

// At least one sum completed since the machine window was loaded.
bool scores_due(const Session& s);
// The four scores from the totals; time_so_far in seconds over all sessions.
Scores score_formulas(const Session& s, float time_so_far);
// The carried-over totals from the stored scores (when somcnteff > 1).
void rebuild_prior_totals(Session& s, float work_time);

}  // namespace hpm
