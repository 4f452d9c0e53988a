#include "session.h"

namespace hpm {

void reset_score_totals(ScoreState& sc) {
    sc.eff1_total = 0;
    sc.time_norm_total = 0;
    sc.sums_wrong_quotient = 0;
    sc.sums_wrong_rest = 0;
    sc.clumsy_total = 0;
    sc.difficulty_total = 0;
}

void reset_session_state(Session& s) {
    s.sum_index = 1;
    s.sum_count = 0;
    s.maxsomeff = 0;
    s.somcnteff = 1;
    s.stored_work_time = 0;

    ScoreState& sc = s.scores;
    sc.accscore = 0;
    sc.eff1score = 0;
    sc.eff2score = 0;
    sc.tijdscore = 0;
    sc.prior_wrong_answers = 0;
    sc.prior_eff1_total = 0;
    sc.prior_clumsy = 0;
    sc.prior_time_norm = 0;
    reset_score_totals(sc);

    s.machine.answer_stage = 0;
    s.demo_mode = 0;
}

}  // namespace hpm
