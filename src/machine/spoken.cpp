// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/spoken.h"

#include <QRegularExpression>
#include <QStringView>

namespace hpm {

namespace {

// Turns the state of the machine window into short Dutch sentences for a screen reader. A snapshot
// is taken of the session and the window, and two successive snapshots are compared to say only
// what changed. Worksheet rows and the sum heading are parsed back from their displayed text, so
// these functions depend on the exact dashes, dots and marks used there. Nothing here changes the
// session or the window, and the caller has to keep the previous snapshot. This header must equal
// the message line that set_up_sum writes, once its spaces are collapsed.
const QString score_header = QStringLiteral("Tijd Acc Eff1 Eff2");

bool shows_scores(const MachineWindow& w) {
    return w.message_line.text.simplified() == score_header;
}

QString number(int64_t n) {
    return QString::number(n);
}

// What is left after a step: a rest below 0 is what the bites fell short ("tk" on the sheet).
QString left_over(int64_t rest) {
    return rest < 0 ? QStringLiteral("tekort ") + number(-rest)
                    : QStringLiteral("over ") + number(rest);
}

// The digits of a worksheet or heading column; a dot of the classic view holds the place of a
// zero ("12.." is 1200).
QString column_number(QStringView token) {
    QString digits = token.toString();
    if (digits.endsWith(QLatin1Char('.'))) {
        const qsizetype first_dot = digits.indexOf(QLatin1Char('.'));
        // Only an unbroken run of dots at the end becomes zeros. "12.." has its first dot at 2 and
        // two characters from there, both dots, so it turns into "1200"; "1.2." has a digit among
        // them and stays as it is.
        if (digits.mid(first_dot).count(QLatin1Char('.')) == digits.size() - first_dot)
            digits = digits.left(first_dot) + QString(digits.size() - first_dot, QLatin1Char('0'));
    }
    return digits;
}

// Seven dashes in a row mark a separator; the minus sign of a negative number is too short to
// match.
bool is_separator(const QString& row) {
    return row.contains(QLatin1String("-------"));
}

// The numbers on a bite or rest row, left to right, and whether it is marked "tk".
struct RowNumbers {
    QStringList numbers;
    bool short_of = false;
};

RowNumbers row_numbers(const QString& row) {
    RowNumbers r;
    for (const QString& token : row.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token == QLatin1String("tk")) {
            r.short_of = true;
            continue;
        }
        r.numbers << column_number(token);
    }
    return r;
}

// The rest is the first number of its row; a row without numbers gives an empty text, which
// callers use to leave the phrase out.
QString rest_reading(const RowNumbers& rest) {
    if (rest.numbers.isEmpty())
        return {};
    return (rest.short_of ? QStringLiteral("tekort ") : QStringLiteral("over ")) +
           rest.numbers.front();
}

// Whether the separator row of a step says the bite went off (or, "+", back on).
bool taken_off(const QString& separator) {
    // The seven dashes must be followed by a space and one more dash. Any other separator counts
    // as putting the bite back.
    return separator.contains(QLatin1String("------- -"));
}

}  // namespace

SpokenState spoken_state(const Session& s, const MachineWindow& w) {
    SpokenState st;
    // has_current_sum is tested first because current_sum is read only when it holds. With a blank
    // heading the sum fields keep their zeros, and no sum is announced.
    st.sum_shown = has_current_sum(s) && !w.sum_heading.text.trimmed().isEmpty();
    if (st.sum_shown) {
        const SumRecord& sum = current_sum(s);
        st.sum_index = s.sum_index;
        st.sum_start_time = s.machine.sum_time.start;
        st.dividend = sum.dividend;
        st.divisor = sum.divisor;
        st.rest = sum.rest;
    }
    st.bite_multiplier = s.machine.bite_multiplier;
    st.bites_off = s.machine.sum_counts.bites_off;
    st.bites_on = s.machine.sum_counts.bites_on;
    st.last_action_time = s.machine.last_action_time;
    st.answering = w.answer_box.visible;
    if (shows_scores(w)) {
        // If one of the four labels is hidden, scores stays empty, and so does the prompt, so the
        // header words are not read out on their own.
        const bool shown = w.time_score.visible && w.accuracy_score.visible &&
                           w.efficiency1_score.visible && w.efficiency2_score.visible;
        if (shown) {
            const QString words[] = {QStringLiteral("Tijd"), QStringLiteral("Acc"),
                                     QStringLiteral("Eff1"), QStringLiteral("Eff2")};
            const Control* labels[] = {&w.time_score, &w.accuracy_score, &w.efficiency1_score,
                                       &w.efficiency2_score};
            QStringList parts;
            for (int i = 0; i < 4; ++i)
                parts << words[i] + QStringLiteral(": ") + labels[i]->text.trimmed() +
                             QStringLiteral(" %");
            st.scores = parts.join(QStringLiteral(", "));
        }
    } else {
        // Outside the score display the message line is a prompt. The time label is read as an
        // answer only here, since under the score header it holds a score.
        st.prompt = w.message_line.text.simplified();
        // The demo types its answers in the place of the time score.
        if (w.time_score.visible)
            st.answer = w.time_score.text.trimmed();
    }
    return st;
}

// Compares two snapshots. A new sum is announced alone, without a step or bite, because its
// counters and rest cannot be compared with the previous sum's. With a default SpokenState as
// `before`, a sum on the board counts as new.
QStringList spoken_changes(const SpokenState& before, const SpokenState& now) {
    QStringList said;
    const bool new_sum =
        now.sum_shown && (!before.sum_shown || before.sum_index != now.sum_index ||
                          before.sum_start_time != now.sum_start_time ||
                          before.dividend != now.dividend || before.divisor != now.divisor);
    if (new_sum) {
        said << QStringLiteral("Som ") + number(now.sum_index) + QStringLiteral(": ") +
                    number(now.dividend) + QStringLiteral(" gedeeld door ") + number(now.divisor);
    } else if (now.sum_shown) {
        // The counters show that a step was made; the rest gives its direction and size. From 157
        // to 37 is "eraf 120, over 37", and back again "erbij 120, over 157". A step takes
        // precedence over a change of multiplier in the same snapshot, and one that leaves the
        // rest equal says nothing.
        const bool stepped = now.bites_off != before.bites_off || now.bites_on != before.bites_on;
        if (stepped) {
            const int64_t change = before.rest - now.rest;
            if (change > 0) {
                said << QStringLiteral("eraf ") + number(change) + QStringLiteral(", ") +
                            left_over(now.rest);
            } else if (change < 0) {
                said << QStringLiteral("erbij ") + number(-change) + QStringLiteral(", ") +
                            left_over(now.rest);
            }
        } else if (now.bite_multiplier != before.bite_multiplier && now.bite_multiplier != 0) {
            // Multiplier 30 with divisor 4 gives "30 keer 4 is 120". A multiplier back at 0 is
            // passed over in silence.
            said << number(now.bite_multiplier) + QStringLiteral(" keer ") + number(now.divisor) +
                        QStringLiteral(" is ") + number(now.bite_multiplier * now.divisor);
        }
    }
    // An answer that is wrong again leaves the same words on the line: they are said again for
    // each answer given.
    const bool answered =
        now.answering && before.answering && now.last_action_time != before.last_action_time;
    // The answer box must be out in both snapshots, so its appearance alone does not count as an
    // answer given.
    if (!now.prompt.isEmpty() && (now.prompt != before.prompt || answered))
        said << now.prompt;
    if (!now.scores.isEmpty() && now.scores != before.scores)
        said << now.scores;
    if (!now.answer.isEmpty() && now.answer != before.answer)
        said << now.answer;
    return said;
}

// The sheet is read as groups of three: bite, separator, rest. A row's role follows from its
// neighbours, so the whole list is needed. A row outside the list or a blank one gives an empty
// text.
QString worksheet_row_text(const QStringList& rows, int row) {
    if (row < 0 || row >= rows.size())
        return {};
    const QString& line = rows[row];
    if (line.trimmed().isEmpty())
        return {};
    const bool after_separator = row >= 1 && is_separator(rows[row - 1]);
    // Tested before the rest case, so a separator is read as a direction whatever stands above it.
    if (is_separator(line)) {
        return taken_off(line) ? QStringLiteral("eraf") : QStringLiteral("erbij");
    }
    if (after_separator) {
        // The rest after the step, and the quotient built so far where the sheet shows it.
        const RowNumbers rest = row_numbers(line);
        QString text = rest_reading(rest);
        // The second number on a rest row is the quotient so far: "37 30" becomes "over 37, samen
        // 30 keer".
        if (rest.numbers.size() >= 2)
            text += QStringLiteral(", samen ") + rest.numbers.at(1) + QStringLiteral(" keer");
        return text;
    }
    // A bite: what it took off or put back, what was left after it, and how many times the
    // divisor it was.
    const RowNumbers bite = row_numbers(line);
    // A row that is not blank but has no numbers holds nothing but "tk", and is read as it stands.
    if (bite.numbers.isEmpty())
        return line.simplified();
    QString text;
    // A bite counts as a step only once its separator and rest row are there; the size test also
    // guards both lookups below. With "120 30", "------- -" and "37 30", row 0 reads "eraf 120,
    // over 37, 30 keer". Without those rows it is "hap 120, 30 keer".
    const bool has_step = row + 2 < rows.size() && is_separator(rows[row + 1]);
    if (has_step) {
        text = (taken_off(rows[row + 1]) ? QStringLiteral("eraf ") : QStringLiteral("erbij ")) +
               bite.numbers.front();
        const QString rest = rest_reading(row_numbers(rows[row + 2]));
        if (!rest.isEmpty())
            text += QStringLiteral(", ") + rest;
    } else {
        text = QStringLiteral("hap ") + bite.numbers.front();
    }
    if (bite.numbers.size() >= 2)
        text += QStringLiteral(", ") + bite.numbers.at(1) + QStringLiteral(" keer");
    return text;
}

QString sum_heading_text(const QString& heading) {
    // Static, so each pattern is built once. The last group may be empty, which lets a heading
    // without a quotient match too.
    static const QRegularExpression colon(
        QStringLiteral(R"(^\s*(-?\d+)\s*:\s*(-?\d+)\s*=\s*(\S*)\s*$)"));
    static const QRegularExpression slash(
        QStringLiteral(R"(^\s*(-?\d+)\s*/\s*(-?\d+)\s*\\\s*(\S*)\s*$)"));
    QString dividend;
    QString divisor;
    QString quotient;
    if (const QRegularExpressionMatch m = colon.match(heading); m.hasMatch()) {
        dividend = m.captured(1);
        divisor = m.captured(2);
        quotient = m.captured(3);
    } else if (const QRegularExpressionMatch n = slash.match(heading); n.hasMatch()) {
        // In this layout the divisor stands first, so the captures are swapped compared with the
        // colon form.
        divisor = n.captured(1);
        dividend = n.captured(2);
        quotient = n.captured(3);
    } else {
        return heading.simplified();
    }
    QString text = dividend + QStringLiteral(" gedeeld door ") + divisor;
    // The quotient goes through column_number, so a classic "3." is read as 30.
    if (!quotient.isEmpty())
        text += QStringLiteral(", quotiënt ") + column_number(quotient);
    return text;
}

}  // namespace hpm
