// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The problem-set loader on any bytes in memory, now and then on the same bytes in a file, and
// the skip rule over every sum it loaded: whatever a supervisor's file holds, only whole sums
// of at most six and four digits that can be finished reach the machine, only sums that fail
// the rule are skipped, and a run of unreadable lines costs one message.
//
// Input: the first sum to start from, whether skips lower maxsomeff, a starting maxsomeff, then
// the file.

#include <QFile>
#include <cstdint>

#include "core/sum_table.h"
#include "fuzz_input.h"
#include "support/fake_ports.h"

namespace {

// The last of the three passes, and one that can be finished; a sum reached by skipping in a
// later pass is not looked at again by the first, so this is all that every sum handed on is
// sure to meet.
bool within_size(const hpm::SumRecord& r) {
    return !r.bad_line() && r.dividend >= 0 && r.divisor >= 1 && r.dividend < 1000000 &&
           r.divisor < 10000;
}

bool workable(const hpm::SumRecord& r) {
    return !r.bad_line() && r.dividend >= 0 && r.dividend < 1000000 && r.divisor >= 1 &&
           r.divisor < 10000 && int64_t{100000} * r.divisor > r.dividend;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hpm::fuzz::ByteReader in(data, size);
    hpm::Session s;
    s.sum_index = 1 + in.byte() % 8;
    const bool lower_maxsomeff = in.flag();
    s.maxsomeff = in.byte() % 4;
    const int maxsomeff_at_start = s.maxsomeff;
    const QByteArray contents = in.rest();

    // In memory, as the supervisor's tools read a set.
    hpm::testing::FakeDialogs dialogs;
    s.problem_set_path = QStringLiteral("fuzz.hpm");
    const hpm::SumSetLoad loaded = hpm::take_sum_set(s, dialogs, hpm::read_sum_set(contents));
    HPM_FUZZ_CHECK(s.sum_count == static_cast<int>(s.sum_table.size()));
    HPM_FUZZ_CHECK(s.sum_count <= hpm::max_sum_lines);
    HPM_FUZZ_CHECK(loaded == hpm::SumSetLoad::loaded ||
                   (s.sum_table.empty() && dialogs.shown.size() == 1));
    for (const hpm::SumRecord& r : s.sum_table) {
        HPM_FUZZ_CHECK(hpm::line_fault_text(r.line_fault).isEmpty() == !r.bad_line());
    }

    // Now and then the same bytes go through a file: it reads in pieces as the bytes read whole.
    if (hpm::fuzz::also_through_a_file(data, size)) {
        hpm::Session from_file;
        from_file.maxsomeff = maxsomeff_at_start;
        from_file.problem_set_path = hpm::fuzz::scratch_folder().filePath(s.problem_set_path);
        {
            QFile file(from_file.problem_set_path);
            HPM_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            HPM_FUZZ_CHECK(file.write(contents) == contents.size());
        }
        hpm::testing::FakeDialogs file_dialogs;
        HPM_FUZZ_CHECK(hpm::load_sum_table(from_file, file_dialogs) == loaded);
        HPM_FUZZ_CHECK(from_file.sum_table.size() == s.sum_table.size());
        for (size_t i = 0; i < s.sum_table.size(); ++i) {
            const hpm::SumRecord& a = s.sum_table[i];
            const hpm::SumRecord& b = from_file.sum_table[i];
            HPM_FUZZ_CHECK(a.line_fault == b.line_fault && a.dividend == b.dividend &&
                           a.divisor == b.divisor);
        }
        HPM_FUZZ_CHECK(from_file.maxsomeff == s.maxsomeff);
        HPM_FUZZ_CHECK(file_dialogs.texts() == dialogs.texts());
    }

    // Walk the whole table as a session would, one sum after the other.
    while (s.sum_index <= s.sum_count) {
        const int from = s.sum_index;
        const int maxsomeff_before = s.maxsomeff;
        const size_t messages_before = dialogs.shown.size();
        hpm::advance_to_valid_sum(s, dialogs, lower_maxsomeff);
        HPM_FUZZ_CHECK(s.sum_index >= from);
        HPM_FUZZ_CHECK(s.sum_index > s.sum_count || within_size(hpm::current_sum(s)));
        const int skipped = s.sum_index - from;
        for (int n = from; n < s.sum_index; ++n) {
            HPM_FUZZ_CHECK(!workable(s.sum_table[static_cast<size_t>(n - 1)]));
        }
        HPM_FUZZ_CHECK(s.maxsomeff == maxsomeff_before - (lower_maxsomeff ? skipped : 0));
        // A message for every skipped sum, and one for each run of unreadable lines.
        size_t runs_and_sums = 0;
        for (int n = from; n < s.sum_index; ++n) {
            const bool bad = s.sum_table[static_cast<size_t>(n - 1)].bad_line();
            if (!bad || n == from || !s.sum_table[static_cast<size_t>(n - 2)].bad_line())
                ++runs_and_sums;
        }
        HPM_FUZZ_CHECK(dialogs.shown.size() == messages_before + runs_and_sums);
        ++s.sum_index;
    }
    return 0;
}
