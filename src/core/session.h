// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "settings.h"

namespace hpm {

class Clock;
class SessionLock;

// All state of one run of the program, owned by main and handed to whatever needs it. No
// globals: a test makes as many sessions as it likes. Counters and products that the original
// design held in 16 or 32 bits are held wider here where they could overflow; they are written
// in plain decimal, so the files look the same.

inline const QString crlf = QStringLiteral("\r\n");

enum class LineFault : uint8_t {
    none,
    blank,          // nothing but blanks
    no_number,      // something that is not a whole number where one should be
    one_number,     // a number and nothing after it (but a separator)
    more_than_two,  // a third number after the two
    out_of_range,   // a number outside the 32-bit range
    too_long,       // more than a sum's line could ever hold
};

struct SumRecord {
    int32_t dividend = 0;
    int32_t divisor = 0;
    int32_t rest = 0;
    int32_t rest_before_step = 0;
    int16_t min_bites = 0;
    int16_t top_place = 0;
    // Why a line of the problem-set file holds no sum (see read_sum_set); such a line keeps its
    // number and is skipped like an invalid sum, with a message naming the line.
    LineFault line_fault = LineFault::none;
    bool bad_line() const { return line_fault != LineFault::none; }
};

// The counters that the sum in progress and the current step both keep.
struct BiteCounts {
    int bites_off = 0;
    int bites_on = 0;
    int early_finish = 0;
    int over_refused = 0;
    int ten_presses = 0;
    int constraint_4 = 0;
    int constraint_3 = 0;
    int constraint_2 = 0;
    int constraint_1 = 0;
    int could_be_bigger = 0;
};

// Counters of the sum in progress.
struct SumCounts : BiteCounts {
    int wrong_quotient = 0;
    int wrong_rest = 0;
};

// Counters since the last step line (the step line prints them in an order of its own).
struct StepCounts : BiteCounts {
    int presses_1 = 0;
    int presses_10 = 0;
    int presses_100 = 0;
    int presses_1000 = 0;
    int undo_too_big = 0;
    int undo_other = 0;
    int over_undone = 0;
    int over_kept = 0;
    int under_undone = 0;
    int under_kept = 0;
};

// A stretch of time on the monotonic Clock: when it started and ended, and how long it took.
struct Stretch {
    double start = 0;
    double end = 0;
    double duration = 0;

    void stop(double at) {
        end = at;
        duration = end - start;
    }
    // Stops at the clock's time and starts the next stretch at a second reading, on purpose (as
    // for an action): the recorded durations depend on it.
    void lap(Clock& clock);
};

// The sum in progress and the session at the machine. Times are seconds on the monotonic Clock.
struct MachineState {
    int32_t quotient_so_far = 0;
    int32_t bite_multiplier = 0;
    std::array<int, 4> bite_presses{};  // by place: 0 "1 x", 1 "10 x", 2 "100 x", 3 "1000 x"
    int last_factor_place = 0;
    int current_place = 0;
    int step_count = 0;
    int answer_stage = 0;
    std::array<int32_t, 4> place_counts{};  // by place, as bite_presses
    QString time_trail;
    QString code_trail;
    QString sum_trail_text;
    QString dat_sum_header;
    SumCounts sum_counts;
    StepCounts step_counts;
    QStringList step_lines;  // row i-1 is step line i

    double session_start_time = 0;
    QString session_date;
    double clock_now = 0;
    double session_elapsed = 0;
    double session_duration = 0;
    QString session_end_date;
    double total_work_time = 0;
    Stretch sum_time;
    Stretch step_time;  // a step ends at every step line
    double last_action_time = 0;
    double action_time = 0;
    double action_seconds = 0;
};

// What the completed sums of a session add up; reset_score_totals zeroes all of it at once.
struct ScoreTotals {
    int clumsy_total = 0;
    float eff1_total = 0;
    int sums_wrong_quotient = 0;
    int sums_wrong_rest = 0;
    int difficulty_total = 0;
    float time_norm_total = 0;
};

// The four scores and their totals. Single precision, as the formulas are defined.
struct ScoreState : ScoreTotals {
    float tijdscore = 0;
    float accscore = 0;
    float eff1score = 0;
    float eff2score = 0;
    int sums_counted_at_load = 0;
    float prior_clumsy = 0;
    float prior_eff1_total = 0;
    float prior_wrong_answers = 0;
    float prior_time_norm = 0;
};

struct Session {
    // Where everything lives; set once by main (the runner: its temporary folder).
    QString program_folder;
    QString init_path;
    QString problem_set_path;
    std::array<QString, 3> help_paths;
    QChar decimal_separator = QLatin1Char(',');  // the locale's, for the classic rest display
    // How the log and the trail are made durable once appended; main hands in the platform's
    // own, so a power cut after the end message never loses a session reported as saved.
    bool (*sync_to_disk)(const QString& path) = nullptr;
    // The class folder's lock on the signed-in pupil, which every writer of the pupil's files
    // holds; main and the scenario runner hand one in. Without one nothing is locked.
    SessionLock* pupil_lock = nullptr;

    Settings settings;

    std::vector<SumRecord> sum_table;  // sum n is sum_table[n - 1]
    int sum_count = 0;
    int sum_index = 1;
    int maxsomeff = 0;
    int somcnteff = 1;
    double stored_work_time = 0;  // seconds, as read from the pupil file at sign-in

    QString pupil_key;
    QString hele_naam;
    QString pupil_ini_path;
    QString pupil_log_path;
    QString pupil_dat_path;

    int16_t level = 0;
    QString quotient_mark;
    QString bar_mark;
    int demo_mode = 0;
    int demo_stop_requested = 0;

    MachineState machine;
    ScoreState scores;

    QString log_text;
    QString dat_text;

    // Which help text (1, 2 or 3) the help window shows when it opens next.
    int help_file = 1;

    bool program_ended = false;

    // A zeroed record that stands in when sum_index points at no sum, so that nothing ever
    // reads outside the table.
    SumRecord no_sum;
};

// Whether sum_index points at a sum of the table.
inline bool has_current_sum(const Session& s) {
    return s.sum_index >= 1 && s.sum_index <= static_cast<int>(s.sum_table.size());
}

// The sum at sum_index, or the zeroed stand-in when there is none.
inline SumRecord& current_sum(Session& s) {
    if (has_current_sum(s)) {
        return s.sum_table[static_cast<size_t>(s.sum_index - 1)];
    }
    s.no_sum = SumRecord{};
    return s.no_sum;
}

// The same for reading only: a zeroed record of its own, which no writer can have touched.
inline const SumRecord& current_sum(const Session& s) {
    static const SumRecord none;
    if (has_current_sum(s)) {
        return s.sum_table[static_cast<size_t>(s.sum_index - 1)];
    }
    return none;
}

// Zeroes the totals that the completed sums of a session add up (not the scores themselves).
void reset_score_totals(ScoreState& sc);

// Puts the session state into its initial values (the first step of reset_session).
void reset_session_state(Session& s);

}  // namespace hpm
