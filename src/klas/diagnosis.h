// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "klas/sum_property.h"
#include "klas/trail.h"

namespace hpm::klas {

// What a pupil should practise next, read from the trail: the pupil's last completed sums
// since the last "Opnieuw beginnen", each difficulty with the moves that show it.

// The sums the advice looks at, and the fewest it needs.
inline constexpr int advice_window = 10;
inline constexpr int advice_min_sums = 3;

enum class Difficulty {
    big_bites,     // te-grote-happen
    small_bites,   // kleine-happen
    tenth_press,   // tiende-druk
    early_finish,  // te-vroeg-klaar
    quotient,      // quotient
    rest,          // rest
};

// One row of the table of difficulties: everything the window, the print, the CSV, the
// command line and the personal problem set say about it.
struct DifficultyRow {
    Difficulty difficulty;
    const char* code;      // "te-grote-happen"
    const char* name;      // Dutch, "Neemt te grote happen"
    const char* evidence;  // Dutch, what is counted: "een te grote hap"
    int threshold;         // found when the moves over the sums reach it
    const char* practice;  // Dutch: what every sum of the personal set has
    SumProperty property;  // and the same for the generator
};

// The table, in the order the advice names the difficulties.
const std::vector<DifficultyRow>& difficulty_table();
const DifficultyRow& difficulty_row(Difficulty d);

// A pupil with no difficulty over at least advice_min_sums sums.
inline constexpr const char* good_code = "goed-op-weg";
inline constexpr const char* good_name = "Gaat goed";
inline constexpr const char* too_few_text = "te weinig sommen";
inline constexpr const char* good_practice = "een cijfer meer in het deeltal dan de laatste sommen";

// For small bites the steps are also weighed against the fewest bites: steps at least this
// many halves of the fewest bites.
inline constexpr int small_bites_step_halves = 3;

// How often a difficulty's moves occur in one sum of the trail.
int difficulty_moves(Difficulty d, const TrailSum& sum);

enum class Trend { none, more, less, same };

struct Finding {
    Difficulty difficulty;
    int times = 0;              // its moves over the sums
    int in_sums = 0;            // sums with at least one of them
    int steps = 0;              // small bites: the steps over the sums
    int min_bites = 0;          // and the fewest bites
    Trend trend = Trend::none;  // against the advice_window sums before, when there are as many
    std::vector<int> sums;      // indices into the trail of the sums with the moves
    QString evidence;           // Dutch, one sentence
};

struct Diagnosis {
    int sums = 0;                   // the sums judged
    int first_sum = 0;              // index into the trail of the first of them
    std::vector<Finding> findings;  // in the table's order
    bool too_few() const { return sums < advice_min_sums; }
    bool good() const { return !too_few() && findings.empty(); }
    // "te-grote-happen, rest", "goed-op-weg" or "te weinig sommen".
    QString codes_text() const;
    QStringList codes() const;  // empty when too few
};

// The pupil's advice from the trail's sums after the first `sums_before_reset`.
Diagnosis diagnose(const std::vector<TrailSum>& trail, int sums_before_reset);

// "Gaat goed", "te weinig sommen" or the names joined: for a cell of a table.
QString advice_names(const Diagnosis& d);
// The trend in words: "meer dan in de 10 sommen ervoor", ...; empty without one.
QString trend_text(Trend t);

// What a personal set practises: the first difficulty, or one more digit in the dividend when the
// pupil does well. Nothing when the advice had too few sums.
struct PersonalAim {
    std::optional<Difficulty> difficulty;  // none: the pupil does well
    QString code;                          // "te-grote-happen", "goed-op-weg"
    QString practice;                      // Dutch: what every sum has
};
std::optional<PersonalAim> personal_aim(const Diagnosis& advice);

}  // namespace hpm::klas
