// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "klas/diagnosis.h"
#include "klas/pupil_record.h"
#include "klas/replay_places.h"
#include "klas/reset_memory.h"

namespace hpm::klas {

// The problem set the trainer would load for a pupil: init.ini's sommenbestand.
struct ProblemSet {
    QString file_name;
    bool found = false;
    int sum_count = 0;
    // The numbers of the sums the trainer works, in order: those its skip rule lets through.
    std::vector<int> valid_sums;
};

ProblemSet read_class_problem_set(const QString& folder);
// A problem set of the class folder by its file name (a pupil's own); not found for a name
// that leaves the folder.
ProblemSet read_problem_set(const QString& folder, const QString& file_name);

// One row of the class overview, worked out from the pupil's files. "Since the reset" is
// everything after the pupil's last "Opnieuw beginnen" (reset_memory.h), or everything.
struct PupilSummary {
    int valid_done = 0;   // valid sums before volgende_som
    int valid_total = 0;  // valid sums of the problem set the pupil works
    int sum_count = 0;    // lines of that problem set
    bool problem_set_found = false;
    bool own_problem_set = false;  // the pupil's sommenbestand is not the class's
    int completed = 0;             // somcnteff - 1, never below 0
    int sessions = 0;
    QString last_session;  // the text after "sessie gestart op: " of the last whole session
    // When the last whole session started, read from its text; the log's file time when the
    // text cannot be read; invalid without a log.
    QDateTime last_session_time;
    // The trail's sums and the log's whole sessions before the reset.
    int trail_sums_before_reset = 0;
    int sessions_before_reset = 0;
    std::optional<int> stuck_at;  // the last three sums of the trail since the reset had it
    bool not_begun = false;       // no sum completed since the reset
    bool finished = false;        // every valid sum of the problem set is done
    bool not_signed_in = false;   // on the class list, without a pupil file
    bool not_on_list = false;     // a class list is there and does not name the pupil
    int wrong_answers = 0;
    int steps = 0;
    int min_bites = 0;
    std::optional<int> mean_seconds_tenths;  // mean sum duration in tenths of a second
    bool long_ago = false;  // the last session started more than 14 days before today
    // Since the reset: accscore or eff1score below each of the two sessions before.
    bool scores_falling = false;
    // What the pupil should practise next, from the sums since the reset.
    Diagnosis advice;
    // The computer a session of the pupil runs on right now, and the sum it is at, from the
    // pupil's lock ("LOKAAL-07, som 5 (3 gemaakt)"); empty when nobody works at the pupil.
    // Filled in by load_class, which reads the folder.
    QString working_now;
};

struct Pupil {
    PupilRecord record;
    PupilSummary summary;
};

struct ClassModel {
    QString folder;
    ProblemSet problem_set;
    bool has_class_list = false;
    // In the order of sort_pupils; with a class list, its names without a pupil file too.
    std::vector<Pupil> pupils;
    // Not read from the folder: where the replays of its pupils stand. The class source hands
    // the same places to every reading of the class, so they last as long as the source.
    std::shared_ptr<ReplayPlaces> replay_places = std::make_shared<ReplayPlaces>();
};

// The pupils' keys: every KEY.ini of the folder except init.ini and this program's own file,
// in name order. Whether a file is a pupil's is decided when it is read (hele_naam).
QStringList candidate_keys(const QString& folder);

// The trail's sums before the pupil's last reset: 0 when there is none, or when it names more
// sums or sessions than the files hold (they were replaced since).
int sums_before_reset(const PupilRecord& pupil, std::optional<ResetPoint> reset);
int sessions_before_reset(const PupilRecord& pupil, std::optional<ResetPoint> reset);

// `set` is the class's problem set; `own_set` the pupil's own one when the pupil works
// another, `reset` the pupil's last reset.
PupilSummary summarise(const PupilRecord& pupil, const ProblemSet& set, const QDateTime& now,
                       std::optional<ResetPoint> reset = std::nullopt,
                       const ProblemSet* own_set = nullptr);

// How much of each pupil the class keeps once it is summarised.
enum class ClassDepth {
    records,    // the pupil's record as read: the tables of a pupil, the moves, the print
    summaries,  // only the INI, the errors and the summary: a row per pupil (--csv klas,
                // --advies), so the class never holds every pupil's log and trail at once
};

// Reads the class in parallel, each pupil summarised as soon as it is read. progress(done,
// total) is called from the reading threads.
ClassModel load_class(const QString& folder, const QDateTime& now,
                      const std::function<void(int, int)>& progress = {},
                      ClassDepth depth = ClassDepth::records);

// Names in Dutch order, then keys.
void sort_pupils(std::vector<Pupil>& pupils);
// The pupils with a file of their own, by key in Dutch order.
std::vector<const Pupil*> pupils_by_key(const ClassModel& model);

// Seconds as hours and minutes: "1 u 05 min".
QString hours_minutes(int64_t seconds);
// "1 leerling", "3 leerlingen".
QString pupils_text(int n);
// Tenths as a number with one decimal and a decimal comma: 125 -> "12,5".
QString tenths_text(int tenths);

// What the class's files look like now (names, sizes, times of every .ini, .log and .dat, of
// the class list and of the problem set; the names and contents of the pupils' locks, so a
// session that starts, moves on to another sum or ends shows under "Nu bezig"): a change means
// reading again. A lock's time, which its session renews every minute, and other files do not
// count.
QString folder_signature(const QString& folder, const QString& problem_set_file = {});

}  // namespace hpm::klas
