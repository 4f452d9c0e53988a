// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/trail.h"

#include <algorithm>

#include "core/text_layout.h"
#include "machine/line_buffer.h"

namespace hpm {

namespace {

constexpr int trail_piece = 48;
constexpr int step_line_rows = 15;

}  // namespace

QString time_item(double seconds) {
    return zero_padded4(seconds) + QStringLiteral("s ");
}

void record_action(Session& s, ActionCode code) {
    MachineState& st = s.machine;
    st.time_trail += time_item(st.action_seconds);
    st.code_trail += action_code_text(code);
}

void flush_trails(Machine& m) {
    MachineState& st = m.s.machine;
    const QStringList& lines = m.w.worksheet_list.items;
    const auto line_from_end = [&lines](int k) {
        const auto n = lines.size();
        return n >= k ? lines[n - k] : QString();
    };
    const int n = static_cast<int>(st.time_trail.size());
    const int k = n == trail_piece ? 0 : n / trail_piece;
    const auto piece = [](const QString& trail, int i) {
        return trail.mid(static_cast<qsizetype>(i) * trail_piece, trail_piece);
    };
    const int bites = st.sum_counts.bites_off + st.sum_counts.bites_on;
    const QString indent(bites == 1 ? 20 : 5, QLatin1Char(' '));
    const QString wide(34, QLatin1Char(' '));

    QString block = line_from_end(3) + QString(8, QLatin1Char(' ')) + piece(st.time_trail, 0) +
                    crlf + line_from_end(2) + indent + piece(st.code_trail, 0) + crlf +
                    line_from_end(1) + crlf;
    for (int i = 1; i <= k; ++i) {
        block += wide + piece(st.time_trail, i) + crlf + wide + piece(st.code_trail, i) + crlf;
    }
    st.sum_trail_text += crlf + block;
    st.time_trail.clear();
    st.code_trail.clear();
}

QString step_line_text(const StepCounts& c, double step_duration) {
    const int printed[] = {c.presses_1,    c.presses_10,   c.presses_100,  c.presses_1000,
                           c.bites_off,    c.bites_on,     c.undo_too_big, c.undo_other,
                           c.early_finish, c.over_undone,  c.over_refused, c.over_kept,
                           c.under_undone, c.under_kept,   c.ten_presses,  c.constraint_4,
                           c.constraint_3, c.constraint_2, c.constraint_1, c.could_be_bigger};
    LineBuffer line;
    for (int count : printed) {
        line.add_right(count, 2);
        line.add(' ');
    }
    line.add(QLatin1String(zero_padded4(step_duration).toLatin1()));
    line.add(' ');
    return line.text();
}

void write_step_line(Session& s) {
    MachineState& st = s.machine;
    // Without a step to hold them the counters stay pending for the next line rather than vanish.
    if (st.step_count < 1)
        return;
    st.step_lines.resize(st.step_count);
    st.step_lines[st.step_count - 1] = step_line_text(st.step_counts, st.step_time.duration);
    st.step_counts = StepCounts{};
}

void fill_step_lines(Session& s) {
    MachineState& st = s.machine;
    // The counters of actions after the last step stay pending: every filler row repeats them.
    const QString row = step_line_text(st.step_counts, st.step_time.duration);
    for (int r = std::max(st.step_count + 1, 1); r <= step_line_rows; ++r) {
        st.step_lines.resize(r);
        st.step_lines[r - 1] = row;
        s.dat_text += crlf;
        s.dat_text += row;
    }
}

void build_dat_sum_header(Session& s) {
    const Settings& st = s.settings;
    const MachineState& ms = s.machine;
    const SumRecord& sum = current_sum(s);
    const QString fields[] = {
        left_aligned(s.pupil_key, 8),
        right_aligned(st.constraints, 2),
        right_aligned(st.quotient_weergave, 2),
        right_aligned(st.somweergave, 2),
        right_aligned(st.klassiek_algoritme, 2),
        right_aligned(st.tijdslimiet, 4),
        right_aligned(st.aanvang_beperkingen, 4),
        right_aligned(st.div_buttons, 2),
        right_aligned(st.vermenigvuldigbalk, 2),
        // quotient_weergave again on purpose, as the tenth field: the record's layout is fixed,
        // and the trail files already written and whoever reads them count its fields so.
        right_aligned(st.quotient_weergave, 2),
        right_aligned(s.sum_index, 2),
        right_aligned(sum.dividend, 7),
        right_aligned(sum.divisor, 6),
        right_aligned(sum.min_bites, 2),
        right_aligned(ms.step_count, 2),
        right_aligned(ms.sum_counts.wrong_quotient, 2),
        right_aligned(ms.sum_counts.wrong_rest, 2),
        right_aligned(round_half_even(ms.sum_time.duration), 4),
    };
    QString t;
    t.reserve(80);
    for (const QString& f : fields) {
        t += f;
        t += QLatin1Char(' ');
    }
    s.machine.dat_sum_header = t;
}

void append_trail_block(Session& s) {
    MachineState& st = s.machine;
    // Every block but the session's first starts on a new line, so the trail keeps one record
    // a line also when the first sum is repeated.
    if (!s.dat_text.isEmpty())
        s.dat_text += crlf;
    s.dat_text += st.dat_sum_header;
    for (int i = 0; i < st.step_count; ++i) {
        s.dat_text += crlf + st.step_lines.value(i);
    }
    if (st.step_count < step_line_rows) {
        st.step_time.duration = 0;
        fill_step_lines(s);
    }
}

}  // namespace hpm
