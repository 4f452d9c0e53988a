// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/session_control.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/sum_table.h"

namespace hpm {

int16_t compute_level(const Settings& st) {
    // A returning pupil's file is taken as read, so the flags can hold any 16-bit value and
    // 4 x k alone can leave the range. Worked out wide, the level is saturated at the ends of
    // the 16-bit range; the normal values stay well inside it.
    const int32_t c = st.constraints;
    const int32_t k = st.klassiek_algoritme;
    const int32_t d = st.div_buttons;
    int32_t level = c + 1 - 4 * k + d;
    if (d < 0)
        level += 4 * k;
    if (k < 0 && d == 0)
        level -= c;
    return static_cast<int16_t>(std::clamp<int32_t>(level, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

void set_level_and_marks(Session& s) {
    s.level = compute_level(s.settings);
    s.quotient_mark =
        s.settings.quotient_weergave == -1 ? QStringLiteral("+") : QStringLiteral("-");
    s.bar_mark = s.settings.vermenigvuldigbalk == -1 ? QStringLiteral("+") : QStringLiteral("-");
}

void start_real_work(Session& s, Ports& io) {
    // A file that is no problem set has said so: nothing more to say, nothing to write.
    if (load_sum_table(s, io.dialogs) == SumSetLoad::not_a_problem_set) {
        io.shell.end_program();
        return;
    }
    advance_to_valid_sum(s, io.dialogs);
    const QString none_left = QStringLiteral("Er zijn geen sommen meer.") + crlf;
    if (s.sum_index > s.sum_count) {
        io.dialogs.message(Icon::info, none_left + QStringLiteral("HPM wordt nu afgesloten !"));
        io.shell.end_program();
        return;
    }
    if (s.settings.tijdslimiet > 0 && s.stored_work_time >= s.settings.tijdslimiet) {
        io.dialogs.message(Icon::info, none_left + QStringLiteral("Je tijd is om !"));
        io.shell.end_program();
        return;
    }
    io.shell.close_window(WindowId::aanmeldfrm);
    io.shell.open_window(WindowId::hpm1);
}

}  // namespace hpm
