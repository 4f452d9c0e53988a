// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The code-trail reader and the replay on any bytes: a block is either taken apart whole, with
// every action on a line of its own block, or refused at one of its lines; a replay always ends,
// and says where it differs only at a line the block has.
//
// Input: eight bytes of settings (constraints, quotient shown, colon style, classic algorithm,
// start of the constraints, several factor buttons a bite, the bar, the sum's number), then the
// bytes of one sum's block from the heading to the code trail.

#include <cstdint>

#include "core/text_file.h"
#include "fuzz_input.h"
#include "machine/action_codes.h"
#include "replay/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hpm::klas;
    hpm::fuzz::ByteReader in(data, size);
    const auto flag = [&in] { return in.flag() ? -1 : 0; };
    TrailSum h;
    h.constraints = in.byte() % 4;
    h.quotient_weergave = flag();
    h.somweergave = flag();
    h.klassiek_algoritme = flag();
    h.aanvang_beperkingen = in.byte() % 4;
    h.div_buttons = flag();
    h.vermenigvuldigbalk = flag();
    h.sum_number = 1 + in.byte() % 8;
    const QStringList lines = hpm::split_lines(hpm::decode_text(in.rest()));

    const LoggedSum t = read_logged_sum(lines);
    if (t.fault) {
        HPM_FUZZ_CHECK(t.actions.empty());
        HPM_FUZZ_CHECK(t.fault->line >= 0 && t.fault->line < std::max<qsizetype>(1, lines.size()));
        HPM_FUZZ_CHECK(!sum_fault_text(*t.fault).isEmpty());
        return 0;
    }
    HPM_FUZZ_CHECK(!t.actions.empty());
    HPM_FUZZ_CHECK(t.actions.back().action == hpm::ActionCode::sum_done);
    int previous = 0;
    for (const LoggedAction& a : t.actions) {
        HPM_FUZZ_CHECK(hpm::action_code_named(a.code) == a.action);
        HPM_FUZZ_CHECK(a.line > 0 && a.line < lines.size() && a.line >= previous);
        HPM_FUZZ_CHECK(lines[a.line].contains(a.code));
        previous = a.line;
    }

    h.dividend = t.dividend;
    h.divisor = t.divisor;
    SumReplayer r(lines, h);
    r.run();
    HPM_FUZZ_CHECK(r.finished());
    HPM_FUZZ_CHECK(r.position() <= static_cast<int>(t.actions.size()));
    switch (r.verdict()) {
        case ReplayVerdict::equal:
            HPM_FUZZ_CHECK(r.position() == static_cast<int>(t.actions.size()));
            break;
        case ReplayVerdict::differs:
            HPM_FUZZ_CHECK(r.differing_line() >= 1 && r.differing_line() <= lines.size());
            HPM_FUZZ_CHECK(!r.reason().isEmpty());
            break;
        case ReplayVerdict::not_replayable:
            HPM_FUZZ_CHECK(!r.reason().isEmpty());
            break;
    }
    return 0;
}
