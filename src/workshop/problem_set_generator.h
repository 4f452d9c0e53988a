// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "core/writes_class_folder.h"
#include "klas/sum_property.h"

namespace hpm::klas {

// Graded problem sets: distinct sums drawn from digit ranges, every one a sum the trainer
// works, ordered from easy to hard. The same request gives the same set on every platform.

// How many digits the numbers drawn may have, from low to high.
struct DigitRange {
    int low = 1;
    int high = 1;
    // Whether the range is one to draw from, with at most `most` digits.
    bool drawable(int most) const { return low >= 1 && low <= high && high <= most; }
};

struct ProblemSetRequest {
    enum class Rest { either, always, never };

    int count = 0;
    DigitRange dividend_digits{2, 3};
    DigitRange divisor_digits{1, 1};
    Rest rest = Rest::either;
    SumProperty property = SumProperty::none;
    quint32 seed = 1;
};

// The digit counts the generator accepts: what the machine's worksheet has room for.
inline constexpr int max_dividend_digits = 6;
inline constexpr int max_divisor_digits = 4;

struct Sum {
    int32_t dividend = 0;
    int32_t divisor = 0;
    friend bool operator==(const Sum&, const Sum&) = default;
};

struct GeneratedSet {
    std::vector<Sum> sums;
    QString problem;  // in Dutch, when the request cannot be met; then sums is empty
};

// Every sum has a quotient of at least 1. Ordered by the least number of bites the trainer
// expects (factor buttons one kind per bite), then by the quotient.
GeneratedSet generate_problem_set(const ProblemSetRequest& request);

// The least number of bites the trainer expects for a sum with `div_buttons` off.
int trainer_min_bites(int32_t dividend, int32_t divisor);

// True when the trainer works the sum as the first of a set.
bool trainer_works_sum(int32_t dividend, int32_t divisor);

// --maak N [--deeltal MIN-MAX] [--deler MIN-MAX] [--rest ja|nee] [--zaad S] FILE, or
// --maak N --voor KEY [--zaad S] FILE: the values after --maak.
struct MakeCommand {
    ProblemSetRequest request;
    QString for_pupil;  // --voor: the set follows from the pupil's advice
    QString file;
    QString error;  // in Dutch, when the values will not do
};
MakeCommand parse_make_command(const QStringList& values);

// Makes the set of a request, or says in Dutch why it cannot.
QString save_generated_set(const ProblemSetRequest& request, const QString& file);

// Runs --maak without --voor: 0 when the file is written, 2 when the request cannot be met or
// the file not written (the reason in *message).
int run_make(const QStringList& values, QString* message);

}  // namespace hpm::klas
