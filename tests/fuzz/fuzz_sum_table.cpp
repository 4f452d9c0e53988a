// The problem-set loader on any file and on the same bytes in memory, and the skip rule over
// every sum it loaded: whatever a supervisor's file holds, only whole sums of at most six and
// four digits that can be finished reach the machine, only sums that fail the rule are
// skipped, and a run of unreadable lines costs one message.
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
    s.problem_set_path = hpm::fuzz::scratch_folder().filePath(QStringLiteral("fuzz.hpm"));
    const QByteArray contents = in.rest();
    {
        QFile file(s.problem_set_path);
        HPM_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        HPM_FUZZ_CHECK(file.write(contents) == contents.size());
    }

    hpm::testing::FakeDialogs dialogs;
    const hpm::SumSetLoad loaded = hpm::load_sum_table(s, dialogs);
    HPM_FUZZ_CHECK(s.sum_count == static_cast<int>(s.sum_table.size()));
    HPM_FUZZ_CHECK(s.sum_count <= hpm::max_sum_lines);

    // The bytes in memory read as the file does, and every unreadable line has its reason.
    const hpm::SumSet set = hpm::read_sum_set(contents);
    HPM_FUZZ_CHECK(set.not_a_problem_set == (loaded == hpm::SumSetLoad::not_a_problem_set));
    HPM_FUZZ_CHECK(set.records.size() == s.sum_table.size());
    HPM_FUZZ_CHECK(!set.not_a_problem_set || (set.records.empty() && dialogs.shown.size() == 1));
    for (size_t i = 0; i < set.records.size(); ++i) {
        const hpm::SumRecord& r = set.records[i];
        HPM_FUZZ_CHECK(r.line_fault == s.sum_table[i].line_fault);
        HPM_FUZZ_CHECK(hpm::line_fault_text(r.line_fault).isEmpty() == !r.bad_line());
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
