// The problem-set loader on any bytes, in memory, and the skip rule over every sum it loaded:
// whatever a supervisor's file holds, only whole sums of at most six and four digits reach the
// machine, and only sums that fail the rule are skipped.
//
// Input: the first sum to start from, whether skips lower maxsomeff, a starting maxsomeff, then
// the file.

#include <cstdint>

#include "core/sum_table.h"
#include "fuzz_input.h"
#include "support/fake_ports.h"

namespace {

// The last of the three passes; a sum reached by skipping in a later pass is not looked at
// again by the earlier ones, so this is all that every sum handed on is sure to meet.
bool within_size(const hpm::SumRecord& r) {
    return !r.bad_line && r.dividend < 1000000 && r.divisor < 10000;
}

bool workable(const hpm::SumRecord& r) {
    return !r.bad_line && r.dividend >= 0 && r.dividend < 1000000 && r.divisor >= 1 &&
           r.divisor < 10000 && int64_t{100000} * r.divisor > r.dividend;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hpm::fuzz::ByteReader in(data, size);
    hpm::Session s;
    s.sum_index = 1 + in.byte() % 8;
    const bool lower_maxsomeff = in.flag();
    s.maxsomeff = in.byte() % 4;
    s.problem_set_path = QStringLiteral("fuzz.hpm");

    // A file is read in chunks through the same reader, so the bytes stand for the file.
    hpm::testing::FakeDialogs dialogs;
    hpm::install_sum_table(s, dialogs, hpm::parse_sum_table(in.rest()));
    HPM_FUZZ_CHECK(s.sum_count == static_cast<int>(s.sum_table.size()));
    HPM_FUZZ_CHECK(s.sum_count <= hpm::max_sum_lines);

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
        HPM_FUZZ_CHECK(dialogs.shown.size() >= messages_before + static_cast<size_t>(skipped));
        ++s.sum_index;
    }
    return 0;
}
