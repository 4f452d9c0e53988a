// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/logged_sum.h"

#include <QRegularExpression>
#include <utility>

#include "klas/session_log.h"

namespace hpm::klas {

namespace {

// The code piece of a bite's first line stands this far after the separator: further for the
// sum's first bite, which has the short separator.
constexpr int first_bite_gap = 20;
// Counted from the end of the separator match: after "------- - ----- -", 17 characters long, the
// codes start at index 22.
constexpr int later_bite_gap = 5;

}  // namespace

// read_logged_bite demands one of these two as the last code of a bite, and read_logged_sum
// refuses both among the answers.
bool is_bite_end(ActionCode code) {
    return code == ActionCode::bite_off || code == ActionCode::bite_on;
}

// Each a whole number and "s ". Items of 10000 seconds or more are wider than six characters,
// so they are read by their shape, not by their width.
bool read_time_items(QStringView text, std::vector<int>& out) {
    // Empty text succeeds and adds nothing. On failure the items read so far stay in out, so the
    // callers drop their list.
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype j = i;
        if (text[j] == u'-')
            ++j;
        const qsizetype digits = j;
        while (j < text.size() && text[j] >= u'0' && text[j] <= u'9') ++j;
        // One to nine digits keep the value within an int, and both characters after them must be
        // there: "12s 3s " gives 12 and 3, while "12s 3s" fails at the 3 for want of its closing
        // blank.
        if (j == digits || j - digits > 9 || j + 1 >= text.size() || text[j] != u's' ||
            text[j + 1] != u' ')
            return false;
        out.push_back(text.sliced(i, j - i).toInt());
        i = j + 2;
    }
    return true;
}

namespace {

// The codes of a trail piece, with the line that holds them.
bool split_codes(QStringView text, int line, std::vector<std::pair<QString, int>>& out) {
    // Codes are cut by width and their blanks count, so a line with its trailing blanks trimmed is
    // refused here. An empty piece passes and adds no codes.
    if (text.size() % code_width != 0)
        return false;
    for (qsizetype i = 0; i < text.size(); i += code_width) {
        out.emplace_back(text.sliced(i, code_width).toString(), line);
    }
    return true;
}

// Tested before trail_indent characters are cut off a line, so that the cut stays within the line
// and drops only blanks. A line of just the indent passes and leaves an empty piece.
bool indented(const QString& line) {
    if (line.size() < trail_indent)
        return false;
    for (qsizetype i = 0; i < trail_indent; ++i) {
        if (line[i] != u' ')
            return false;
    }
    return true;
}

}  // namespace

// Collects times and codes separately over all lines of the bite and pairs them by position at the
// end. The range from first over count lines must lie within lines. base is added to each line
// index, so that faults and actions carry the caller's numbering. An empty result means success.
std::optional<SumFault> read_logged_bite(const QStringList& lines, int first, int count, int base,
                                         bool first_bite, std::vector<LoggedAction>& out) {
    // The times are what follows a run of eight blanks after other text. Items are parted by a
    // single blank, so that run cannot fall inside them, and at least one item is required.
    static const QRegularExpression first_line(QStringLiteral("^(.*\\S) {8}((?:-?\\d+s )+)$"));
    static const QRegularExpression separator(QStringLiteral("^ *------- [-+](?: +----- [-+])?"));
    const auto fault = [base](int at, SumFaultKind kind) {
        return std::optional<SumFault>(SumFault{kind, base + at, {}});
    };
    // A bite has three lines plus pairs of continuation lines: 3, 5 or 7 pass, 4 does not. This
    // also keeps lines[first + 1] and each lines[i + 1] below within the group.
    if (count < 3 || (count - 3) % 2 != 0)
        return fault(first, SumFaultKind::bite_incomplete);
    const auto m = first_line.match(lines[first]);
    if (!m.hasMatch())
        return fault(first, SumFaultKind::bite_times_unreadable);
    QString times_text = m.captured(2);
    const QString& code_line = lines[first + 1];
    const auto sep = separator.match(code_line);
    const int gap = first_bite ? first_bite_gap : later_bite_gap;
    // Without a match capturedEnd gives -1, so this index means nothing until hasMatch has been
    // tested, which the condition below does first.
    const qsizetype codes_from = sep.capturedEnd() + gap;
    if (!sep.hasMatch() || code_line.size() < codes_from ||
        !QStringView(code_line).sliced(sep.capturedEnd(), gap).trimmed().isEmpty())
        return fault(first + 1, SumFaultKind::bite_codes_unreadable);
    std::vector<std::pair<QString, int>> codes;
    if (!split_codes(QStringView(code_line).sliced(codes_from), base + first + 1, codes))
        return fault(first + 1, SumFaultKind::bite_codes_unreadable);
    // Continuation starts after the third line, whose content is not looked at. With a count of 5
    // the loop runs once: times at first + 3, codes at first + 4.
    for (int i = first + 3; i < first + count; i += 2) {
        if (!indented(lines[i]))
            return fault(i, SumFaultKind::bite_times_unreadable);
        if (!indented(lines[i + 1]) ||
            !split_codes(QStringView(lines[i + 1]).sliced(trail_indent), base + i + 1, codes))
            return fault(i + 1, SumFaultKind::bite_codes_unreadable);
        // Joined first and read later, so a time broken over two continuation lines still reads as
        // one. A fault in the joined text is therefore reported on the bite's first line.
        times_text += QStringView(lines[i]).sliced(trail_indent);
    }
    std::vector<int> times;
    if (!read_time_items(times_text, times))
        return fault(first, SumFaultKind::bite_times_unreadable);
    if (times.size() != codes.size())
        return fault(first + 1, SumFaultKind::bite_counts_differ);
    std::vector<ActionCode> actions;
    for (size_t k = 0; k < codes.size(); ++k) {
        const bool last = k + 1 == codes.size();
        const std::optional<ActionCode> code = action_code_named(codes[k].first);
        // One test for two rules: the last code must end the bite, and no earlier one may. There
        // is at least one code here, because first_line demands a time and the counts are equal.
        if (!code || is_bite_end(*code) != last)
            return std::optional<SumFault>(
                SumFault{SumFaultKind::unexpected_code, codes[k].second, codes[k].first});
        actions.push_back(*code);
    }
    // Filled only after every check has passed, so a faulty bite adds nothing to out.
    for (size_t k = 0; k < codes.size(); ++k)
        out.push_back({times[k], codes[k].first, codes[k].second, actions[k]});
    return std::nullopt;
}

// Groups are runs of lines between empty ones: with text at 2 to 4 and at 6 and 7, the result is
// {2, 3} and {6, 2}. A line holding only blanks is not empty and stays in its group.
std::vector<LoggedSum::Lines> line_groups(const QStringList& lines, int from) {
    std::vector<LoggedSum::Lines> groups;
    const int n = static_cast<int>(lines.size());
    for (int i = from; i < n;) {
        if (lines[i].isEmpty()) {
            ++i;
            continue;
        }
        const int first = i;
        while (i < n && !lines[i].isEmpty()) ++i;
        groups.push_back({first, i - first});
    }
    return groups;
}

LoggedSum read_logged_sum(const QStringList& lines, SumEnd end) {
    const bool whole = end == SumEnd::closed;
    LoggedSum t;
    auto fail = [&t](int line, SumFaultKind kind, const QString& code = {}) {
        t.fault = SumFault{kind, line, code};
        // Bites read earlier may have added actions already; a faulty sum keeps its heading and
        // groups but no actions.
        t.actions.clear();
        return t;
    };
    if (lines.isEmpty())
        return fail(0, SumFaultKind::no_lines);
    t.heading = lines[0];
    const SumHeading h = read_sum_heading(t.heading);
    if (!h.read)
        return fail(0, SumFaultKind::heading_unreadable);
    t.colon_style = h.colon_style;
    t.dividend = h.dividend;
    t.divisor = h.divisor;

    std::vector<LoggedSum::Lines> groups = line_groups(lines, 1);
    const int n = static_cast<int>(lines.size());
    if (groups.empty())
        return fail(n - 1, SumFaultKind::no_codes);
    t.answers = groups.back();
    groups.pop_back();
    // May be empty: a sum without bites goes straight on to its answers.
    t.bites = groups;

    auto add_actions = [&t](const std::vector<int>& times,
                            const std::vector<std::pair<QString, int>>& codes) {
        for (size_t k = 0; k < codes.size(); ++k) {
            t.actions.push_back({times[k], codes[k].first, codes[k].second,
                                 action_code_named(codes[k].first).value()});
        }
    };

    for (size_t g = 0; g < t.bites.size(); ++g) {
        const LoggedSum::Lines b = t.bites[g];
        // base is 0 because lines holds the whole sum, so line numbers are indexes into it.
        if (std::optional<SumFault> f =
                read_logged_bite(lines, b.first, b.count, 0, g == 0, t.actions)) {
            t.fault = std::move(f);
            t.actions.clear();
            return t;
        }
    }

    const LoggedSum::Lines a = t.answers;
    if (a.count != 2 || !indented(lines[a.first]) || !indented(lines[a.first + 1]))
        return fail(a.first, SumFaultKind::answers_unreadable);
    std::vector<int> times;
    std::vector<std::pair<QString, int>> codes;
    if (!read_time_items(QStringView(lines[a.first]).sliced(trail_indent), times))
        return fail(a.first, SumFaultKind::answer_times_unreadable);
    if (!split_codes(QStringView(lines[a.first + 1]).sliced(trail_indent), a.first + 1, codes))
        return fail(a.first + 1, SumFaultKind::answer_codes_unreadable);
    if (times.size() != codes.size())
        return fail(a.first + 1, SumFaultKind::answer_counts_differ);
    for (size_t k = 0; k < codes.size(); ++k) {
        // In a closed sum sum_done must be the last code and may not come earlier; in any other
        // sum it may not appear at all.
        const bool closing = whole && k + 1 == codes.size();
        const std::optional<ActionCode> code = action_code_named(codes[k].first);
        if (!code || is_bite_end(*code) || (*code == ActionCode::sum_done) != closing)
            return fail(codes[k].second, SumFaultKind::unexpected_code, codes[k].first);
    }
    // The loop above does not run without codes, so the missing sum_done is caught here. A sum
    // that is not closed may have no answers yet.
    if (whole && codes.empty())
        return fail(a.first + 1, SumFaultKind::not_closed);
    // Each code passed the lookup in the loop above, so value() cannot throw, and the equal counts
    // keep times[k] in range.
    add_actions(times, codes);
    return t;
}

// The line number is left out of the text; only unexpected_code uses the fault's code.
QString sum_fault_text(const SumFault& fault) {
    switch (fault.kind) {
        case SumFaultKind::no_lines:
            return QStringLiteral("De som heeft geen regels.");
        case SumFaultKind::heading_unreadable:
            return QStringLiteral("De kopregel van de som is niet te lezen.");
        case SumFaultKind::no_codes:
            return QStringLiteral("De som heeft geen actiecodes.");
        case SumFaultKind::bite_incomplete:
            return QStringLiteral("De regels van een hap zijn niet compleet.");
        case SumFaultKind::bite_times_unreadable:
            return QStringLiteral("De tijden van een hap zijn niet te lezen.");
        case SumFaultKind::bite_codes_unreadable:
            return QStringLiteral("De codes van een hap zijn niet te lezen.");
        case SumFaultKind::bite_counts_differ:
            return QStringLiteral("Een hap heeft niet evenveel tijden als codes.");
        case SumFaultKind::unexpected_code:
            return QStringLiteral("Onverwachte code \"%1\".").arg(fault.code);
        case SumFaultKind::answers_unreadable:
            return QStringLiteral("De laatste tijden en codes zijn niet te lezen.");
        case SumFaultKind::answer_times_unreadable:
            return QStringLiteral("De laatste tijden zijn niet te lezen.");
        case SumFaultKind::answer_codes_unreadable:
            return QStringLiteral("De laatste codes zijn niet te lezen.");
        case SumFaultKind::answer_counts_differ:
            return QStringLiteral("De som heeft niet evenveel tijden als codes.");
        case SumFaultKind::not_closed:
            // Leaves the switch for the return below it, which gives the function a result on
            // every path.
            break;
    }
    return QStringLiteral("De som is niet afgesloten.");
}

}  // namespace hpm::klas
