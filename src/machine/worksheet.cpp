// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet.h"

#include <QStringView>
#include <algorithm>

#include "core/text_layout.h"
#include "machine/line_buffer.h"
#include "machine/setup.h"

namespace hpm {

namespace {

constexpr int wide_picture = 4260;
constexpr int narrow_picture = 3990;

bool colon_style(const Settings& st) {
    return st.somweergave != 0;
}

bool quotient_shown(const Settings& st) {
    return st.quotient_weergave != 0;
}

// The sum as both headings begin: the dividend ends at character 9 (colon) or 14 (slash).
void add_sum_part(LineBuffer& line, const Settings& st, const SumRecord& sum) {
    line.add(QLatin1String("  "));
    if (colon_style(st)) {
        line.add_right(sum.dividend, 7);
        line.add(QLatin1String(" : "));
        line.add_right(sum.divisor, 4);
    } else {
        line.add_right(sum.divisor, 4);
        line.add('/');
        line.add_right(sum.dividend, 7);
    }
}

// The five characters of the quotient text, for quotients below 10^5 (wider ones are written
// whole).
void add_quotient(LineBuffer& line, int32_t quotient, bool classic) {
    // The digit layout assumes a quotient that is not negative; one that is (which the checks
    // keep from happening) is written plainly rather than as nonsense digits.
    if (quotient < 0) {
        line.add_right(quotient, 5);
        return;
    }
    const int32_t thousands = quotient / 1000;
    const int32_t hundreds = quotient % 1000 / 100;
    const int32_t tens = quotient % 100 / 10;
    const int32_t units = quotient % 10;
    const char filler = classic ? '.' : '0';
    const auto digit = [](int32_t d) { return static_cast<char>('0' + d); };

    if (thousands >= 10) {
        line.add_right(thousands, 2);
    } else if (thousands >= 1) {
        line.add(' ');
        line.add(digit(thousands));
    } else {
        line.add(QLatin1String("  "));
    }
    if (hundreds != 0) {
        line.add(digit(hundreds));
    } else {
        line.add(thousands == 0 ? ' ' : filler);
    }
    if (tens != 0) {
        line.add(digit(tens));
    } else {
        line.add(thousands == 0 && hundreds == 0 ? ' ' : filler);
    }
    line.add(units != 0 ? digit(units) : filler);
}

int64_t power_of_ten(int k) {
    int64_t p = 1;
    for (int i = 0; i < k; ++i) p *= 10;
    return p;
}

// value / divisor in plain decimal: no exponent and no trailing zeros after the point, so a
// whole quotient reads as a whole number.
QString plain_decimal_quotient(int64_t value, int64_t divisor) {
    const bool negative = value < 0;
    const uint64_t magnitude =
        negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const auto d = static_cast<uint64_t>(divisor);
    QString t = QString::number(magnitude / d);
    uint64_t fraction = magnitude % d;
    if (fraction != 0) {
        t += QLatin1Char('.');
        while (fraction != 0) {
            fraction *= 10;
            t += QLatin1Char(static_cast<char>('0' + fraction / d));
            fraction %= d;
        }
    }
    return negative ? QLatin1Char('-') + t : t;
}

// list_layout and list_prefix: the only things in which the two styles' lines differ.
struct ListStyle {
    int layout;
    QLatin1String prefix;
};

constexpr ListStyle colon_list{3, QLatin1String("     ")};
constexpr ListStyle slash_list{8, QLatin1String("")};

QLatin1String left_shift(const ListStyle& ls) {
    return ls.layout == 3 ? QLatin1String("") : QLatin1String("     ");
}

QString bite_line(const Machine& m, const ListStyle& ls) {
    const Session& s = m.s;
    const MachineState& st = s.machine;
    const SumRecord& sum = s.sum_index >= 1 && s.sum_index <= static_cast<int>(s.sum_table.size())
                               ? s.sum_table[static_cast<size_t>(s.sum_index - 1)]
                               : s.no_sum;
    const int64_t bite = int64_t{sum.divisor} * st.bite_multiplier;

    int64_t shown_bite = bite;
    QString fractional_bite;  // a shortened bite that is not whole (never from one button)
    int64_t shown_multiplier = st.bite_multiplier;
    QLatin1String dots("");
    QLatin1String pad("   ");
    if (classic_view(s.settings)) {
        static constexpr QLatin1String dots_by_place[] = {
            QLatin1String(""), QLatin1String("."), QLatin1String(".."), QLatin1String("...")};
        static constexpr QLatin1String pad_by_place[] = {QLatin1String("   "), QLatin1String("  "),
                                                         QLatin1String(" "), QLatin1String("")};
        const int k = std::clamp(st.last_factor_place, 0, 3);
        const int64_t scale = power_of_ten(k);
        if (bite % scale == 0) {
            shown_bite = bite / scale;
        } else {
            fractional_bite = plain_decimal_quotient(bite, scale);
        }
        shown_multiplier =
            round_half_even(static_cast<double>(st.bite_multiplier) / static_cast<double>(scale));
        dots = dots_by_place[k];
        pad = pad_by_place[k];
    }

    LineBuffer line;
    line.add(left_shift(ls));
    line.add(pad);
    if (fractional_bite.isEmpty()) {
        line.add_right(shown_bite, 6);
    } else {
        const QByteArray digits = fractional_bite.toLatin1();
        line.add_spaces(6 - digits.size());
        line.add(QLatin1String(digits));
    }
    line.add(dots);
    line.add(ls.prefix);
    line.add(QLatin1String("   "));
    line.add(pad);
    line.add_right(shown_multiplier, 4);
    line.add(dots);
    return line.text();
}

void add_bite_lines(Machine& m, const ListStyle& ls) {
    const Session& s = m.s;
    const MachineState& st = s.machine;
    const SumRecord& sum = s.sum_index >= 1 && s.sum_index <= static_cast<int>(s.sum_table.size())
                               ? s.sum_table[static_cast<size_t>(s.sum_index - 1)]
                               : s.no_sum;
    QStringList& items = m.w.worksheet_list.items;

    items.append(bite_line(m, ls));

    if (sum.rest != sum.rest_before_step) {
        const bool subtraction = sum.rest < sum.rest_before_step;
        const QLatin1String left_sign =
            subtraction ? QLatin1String("------- -") : QLatin1String("------- +");
        const QLatin1String right_sign =
            subtraction ? QLatin1String("  ----- +") : QLatin1String("  ----- -");

        // Two bites in the same direction: the older total and its right-hand separator go, so
        // the right column reads as one addition with the newest total under it.
        const qsizetype n = items.size();
        if (n > 3) {
            QString& separator = items[n - 3];
            const QStringView trimmed = QStringView(separator).trimmed();
            const bool same_direction =
                trimmed == left_sign ||
                (trimmed.size() == left_sign.size() + ls.prefix.size() + right_sign.size() &&
                 trimmed.startsWith(left_sign) &&
                 trimmed.mid(left_sign.size(), ls.prefix.size()) == ls.prefix &&
                 trimmed.endsWith(right_sign));
            if (same_direction) {
                const qsizetype cut = std::max<qsizetype>(16, ls.layout + left_sign.size());
                QString& previous_rest = items[n - 2];
                if (previous_rest.size() > cut)
                    previous_rest.truncate(cut);
                if (separator.size() > cut)
                    separator.truncate(cut);
            }
        }

        const bool first_bite = subtraction
                                    ? st.sum_counts.bites_off == 1 && st.sum_counts.bites_on == 0
                                    : st.sum_counts.bites_off == 0 && st.sum_counts.bites_on == 1;
        const int64_t rest = sum.rest;
        const QLatin1String mark = rest < 0 ? QLatin1String("tk") : QLatin1String("  ");

        LineBuffer separator;
        separator.add_spaces(ls.layout);
        separator.add(left_sign);
        LineBuffer rest_line;
        rest_line.add(left_shift(ls));
        rest_line.add(mark);
        rest_line.add_right(rest < 0 ? -rest : rest, 7);
        if (!first_bite) {
            separator.add(ls.prefix);
            separator.add(right_sign);
            rest_line.add(ls.prefix);
            rest_line.add(QLatin1String("    "));
            if (quotient_shown(s.settings))
                rest_line.add_right(st.quotient_so_far, 6);
        }
        items.append(separator.text());
        items.append(rest_line.text());
    }

    m.w.worksheet_list.selected = static_cast<int>(items.size());
}

}  // namespace

namespace {

// The heading: the sum in the style's own layout, then the quotient built so far or, before the
// first bite and with the quotient display off, the blanks where it will stand.
void show_heading(Machine& m, bool with_quotient) {
    const Settings& st = m.s.settings;
    LineBuffer line;
    add_sum_part(line, st, current_sum(m.s));
    if (colon_style(st)) {
        line.add(with_quotient ? QLatin1String(" = ") : QLatin1String(" =           "));
    } else {
        line.add(with_quotient ? QLatin1String("\\    ") : QLatin1String("\\              "));
        m.w.heading_strip.value = wide_picture;
    }
    if (with_quotient)
        add_quotient(line, m.s.machine.quotient_so_far, classic_view(st));
    m.w.sum_heading.text = line.text();
}

}  // namespace

void show_sum_heading(Machine& m) {
    show_heading(m, false);
}

QString quotient_text(int32_t quotient, bool classic) {
    LineBuffer line;
    add_quotient(line, quotient, classic);
    return line.text();
}

void show_quotient_heading(Machine& m) {
    show_heading(m, true);
}

void add_bite_lines_colon(Machine& m) {
    add_bite_lines(m, colon_list);
}

void add_bite_lines_slash(Machine& m) {
    add_bite_lines(m, slash_list);
    // Narrowed, the strip no longer covers the scroll bar that an overflowing list shows.
    if (m.w.worksheet_list.items.size() > m.w.list_lines_in_view)
        m.w.heading_strip.value = narrow_picture;
}

}  // namespace hpm
