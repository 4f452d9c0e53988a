// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The supervisor's problem-set check on any bytes: one verdict per line the trainer counts,
// numbered from 1, a message on every line that is not a valid sum, a report that names exactly
// those lines, and an exit status that says clean only when every line is valid.

#include <cstdint>

#include "fuzz_input.h"
#include "klas/problem_set_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const hpm::klas::ProblemSetCheck check = hpm::klas::check_problem_set(bytes);
    HPM_FUZZ_CHECK(check.readable);
    HPM_FUZZ_CHECK(check.lines.size() <= static_cast<size_t>(hpm::max_sum_lines));
    int not_valid = 0;
    for (size_t i = 0; i < check.lines.size(); ++i) {
        const hpm::klas::LineCheck& line = check.lines[i];
        HPM_FUZZ_CHECK(line.line == static_cast<int>(i + 1));
        const bool valid = line.verdict == hpm::klas::LineVerdict::valid;
        HPM_FUZZ_CHECK(valid == line.message.isEmpty());
        if (valid) {
            HPM_FUZZ_CHECK(line.dividend >= 0 && line.divisor >= 1);
        } else {
            ++not_valid;
        }
    }
    const QString report = hpm::klas::check_report(check);
    const int file_lines = (check.cut_short ? 1 : 0) + (check.not_a_problem_set ? 1 : 0);
    HPM_FUZZ_CHECK(report.count(QLatin1Char('\n')) == not_valid + file_lines + 1);
    HPM_FUZZ_CHECK(report.endsWith(hpm::klas::check_summary(check) + QLatin1Char('\n')));
    HPM_FUZZ_CHECK(check.clean() == (not_valid == 0 && file_lines == 0 && !check.lines.empty()));
    return 0;
}
