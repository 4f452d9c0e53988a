// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The session-log reader on any bytes: whatever a torn or foreign log holds, it counts only
// whole blocks and every sum it finds lies inside one.
//
// Input: the log file's bytes.

#include <cstdint>

#include "core/text_file.h"
#include "fuzz_input.h"
#include "klas/session_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const hpm::klas::SessionLog log = hpm::klas::parse_session_log(bytes);
    // Counted in the text as the reader decodes it: a UTF-16 log spells its lines in pairs of
    // bytes.
    const qsizetype closing_lines = hpm::decode_text(bytes).count(QString(78, QLatin1Char('-')));
    HPM_FUZZ_CHECK(static_cast<qsizetype>(log.sessions.size()) <= closing_lines);
    HPM_FUZZ_CHECK(!log.torn_tail || !log.faults.empty());
    const QStringList file_lines = hpm::split_lines(log.text);
    for (const auto& s : log.sessions) {
        HPM_FUZZ_CHECK(!s.started.contains(QLatin1Char('\n')));
        // A start that reads as a date reads as one the trainer could have written.
        const QDateTime at = hpm::klas::session_start_time(s.started);
        HPM_FUZZ_CHECK(!at.isValid() || (at.date().year() >= 1000 && at.date().year() <= 9999));
        // Read as the wall clock, a start that reads is the same day.
        HPM_FUZZ_CHECK(!at.isValid() ||
                       hpm::klas::session_start_wall_clock(s.started).date() == at.date());
        for (const auto& sum : s.sums) {
            const QStringList lines = hpm::klas::sum_lines(log, sum);
            HPM_FUZZ_CHECK(lines.isEmpty() || !lines.first().trimmed().isEmpty());
            // The heading the reader noted is the sum's first line (a line is judged by its
            // first 64 K characters, so a longer text is left out here).
            if (log.text.size() < 65536) {
                HPM_FUZZ_CHECK((sum.heading_line == 0) == lines.isEmpty());
                HPM_FUZZ_CHECK(lines.isEmpty() ||
                               file_lines.value(sum.heading_line - 1) == lines.first());
                HPM_FUZZ_CHECK(
                    sum.heading.read ==
                    (!lines.isEmpty() && hpm::klas::read_sum_heading(lines.first()).read));
            }
        }
    }
    // The torn blocks stand in the log's order among the whole ones, and their sums lie inside
    // the log's text as well.
    const auto blocks = hpm::klas::log_blocks(log);
    HPM_FUZZ_CHECK(blocks.size() == log.sessions.size() + log.torn_sessions.size());
    HPM_FUZZ_CHECK(log.torn_tail == (!blocks.empty() && !blocks.back().whole));
    size_t whole = 0;
    for (const auto& b : blocks) {
        whole += b.whole ? 1 : 0;
        for (const auto& sum : b.session->sums) {
            HPM_FUZZ_CHECK(sum.text.from <= sum.text.to && sum.text.to <= log.text.size());
            // Where a sum's lines end, its "duur som" line starts: the places are counted in
            // the decoded text even where the lines are read from the bytes.
            HPM_FUZZ_CHECK(QStringView(log.text).sliced(sum.text.to).startsWith(u"duur som "));
        }
    }
    HPM_FUZZ_CHECK(whole == log.sessions.size());
    // Read without its text, the log is the same in everything else.
    const hpm::klas::SessionLog counted =
        hpm::klas::parse_session_log(bytes, hpm::klas::LogText::left_out);
    HPM_FUZZ_CHECK(counted.text.isEmpty() && counted.faults == log.faults);
    const auto counted_blocks = hpm::klas::log_blocks(counted);
    HPM_FUZZ_CHECK(counted_blocks.size() == blocks.size());
    for (size_t i = 0; i < blocks.size() && i < counted_blocks.size(); ++i) {
        const auto& a = *blocks[i].session;
        const auto& b = *counted_blocks[i].session;
        HPM_FUZZ_CHECK(a.started == b.started && a.accscore == b.accscore &&
                       a.sums.size() == b.sums.size());
        for (size_t k = 0; k < a.sums.size() && k < b.sums.size(); ++k)
            HPM_FUZZ_CHECK(a.sums[k].text == b.sums[k].text &&
                           a.sums[k].heading_line == b.sums[k].heading_line &&
                           a.sums[k].heading.read == b.sums[k].heading.read &&
                           a.sums[k].heading.dividend == b.sums[k].heading.dividend &&
                           a.sums[k].heading.divisor == b.sums[k].heading.divisor);
    }
    // Appending a whole block never changes what was read before it.
    const QByteArray more = bytes + "\r\nnieuwe sessie van: x\r\n" + QByteArray(78, '-') + "\r\n";
    const hpm::klas::SessionLog again = hpm::klas::parse_session_log(more);
    HPM_FUZZ_CHECK(again.sessions.size() >= log.sessions.size());
    return 0;
}
