// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The action-trail reader on any bytes: it never guesses, so every line is either a header,
// a step row that belongs to one, skipped, or empty; and a torn last line costs nothing
// before it.
//
// Input: a cut position (two bytes), then the trail file's bytes.

#include <cstdint>

#include "fuzz_input.h"
#include "klas/trail.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hpm::fuzz::ByteReader in(data, size);
    const uint32_t cut_at = in.number(2);
    const QByteArray bytes = in.rest();
    const hpm::klas::Trail t = hpm::klas::parse_trail(bytes);
    const qsizetype lines = bytes.count('\n') + 1;
    int rows = 0;
    for (const auto& sum : t.sums) {
        HPM_FUZZ_CHECK(sum.rows_read >= 0 && sum.rows_read <= std::max(sum.steps, 15));
        rows += sum.rows_read;
    }
    HPM_FUZZ_CHECK(static_cast<qsizetype>(t.sums.size()) + rows + t.skipped_lines <= lines);
    HPM_FUZZ_CHECK(t.faults.size() <= static_cast<size_t>(t.skipped_lines));

    // The bytes up to a line break, then a torn rest: the whole lines read as before.
    const qsizetype cut = bytes.isEmpty() ? 0 : static_cast<qsizetype>(cut_at) % bytes.size();
    const qsizetype line_end = bytes.lastIndexOf('\n', cut);
    if (line_end >= 0) {
        const hpm::klas::Trail head = hpm::klas::parse_trail(bytes.left(line_end + 1));
        HPM_FUZZ_CHECK(head.sums.size() <= t.sums.size());
        for (size_t i = 0; i < head.sums.size(); ++i) {
            HPM_FUZZ_CHECK(head.sums[i].sum_number == t.sums[i].sum_number);
            HPM_FUZZ_CHECK(head.sums[i].steps == t.sums[i].steps);
            HPM_FUZZ_CHECK(head.sums[i].rows_read <= t.sums[i].rows_read);
        }
    }
    return 0;
}
