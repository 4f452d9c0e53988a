// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/trail.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/text_file.h"

namespace hpm::klas {

namespace {

constexpr int header_numbers = 17;
constexpr int row_fields = step_row_counts + 1;  // the counters and the step's seconds
constexpr int filler_rows = 15;
// A damaged or foreign file can skip millions of lines; naming the first few is enough.
constexpr int max_named_faults = 20;

// A blank-separated field of a line, with its value when it is a whole number that fits.
struct Field {
    qsizetype begin = 0;
    bool numeric = false;
    int value = 0;
};

// Splits the line at its blanks and reads every field's number in the same pass: the trails
// of a large class are tens of megabytes, and this loop is most of their reading.
void split_fields(QByteArrayView line, std::vector<Field>& fields) {
    // parse_trail passes the same vector for every line; clearing keeps its capacity, so long
    // trails do not allocate per line.
    fields.clear();
    const char* const data = line.data();
    const qsizetype size = line.size();
    qsizetype i = 0;
    for (;;) {
        while (i < size && data[i] == ' ') ++i;
        if (i == size)
            break;
        Field f;
        f.begin = i;
        const bool negative = data[i] == '-';
        if (negative)
            ++i;
        const qsizetype digits_from = i;
        int64_t value = 0;
        // The limit is tested before each digit, so the value stays below about ten times
        // INT32_MAX, which int64_t holds however long the digits run on.
        while (i < size && data[i] >= '0' && data[i] <= '9' && value <= INT32_MAX) {
            value = value * 10 + (data[i] - '0');
            ++i;
        }
        // A lone "-" has no digits and "12a" stops at the letter, so neither is numeric. The limit
        // is on the magnitude: -2147483647 is read, -2147483648 is not. The value means nothing
        // unless numeric is set.
        f.numeric = i > digits_from && (i == size || data[i] == ' ') && value <= INT32_MAX;
        f.value = static_cast<int>(negative ? -value : value);
        while (i < size && data[i] != ' ') ++i;
        fields.push_back(f);
    }
}

// A step row as the trainer lays it out when no value outgrows its field: twenty counters of
// two characters and the seconds in four digits, each followed by a blank. Most of a trail is
// such rows; anything else is left to split_fields.
bool standard_row(QByteArrayView line, std::array<int, row_fields>& row) {
    // Twenty counters of three characters and five for the seconds: 65 characters, the closing
    // blank included.
    constexpr qsizetype width = step_row_counts * 3 + 5;
    if (line.size() != width)
        return false;
    const char* d = line.data();
    for (int k = 0; k < step_row_counts; ++k, d += 3) {
        const char a = d[0];
        const char b = d[1];
        // The units must be a digit while the place before it may be a blank, a minus or a digit:
        // " 7" is 7, "-3" is -3 and "12" is 12.
        if (d[2] != ' ' || b < '0' || b > '9')
            return false;
        if (a == ' ')
            row[k] = b - '0';
        else if (a == '-')
            row[k] = -(b - '0');
        else if (a >= '0' && a <= '9')
            row[k] = (a - '0') * 10 + (b - '0');
        else
            return false;
    }
    int seconds = 0;
    for (int i = 0; i < 4; ++i) {
        if (d[i] < '0' || d[i] > '9')
            return false;
        seconds = seconds * 10 + (d[i] - '0');
    }
    row[step_row_counts] = seconds;
    // On false the row can be partly filled; parse_trail fills it again from split_fields before
    // using it.
    return d[4] == ' ';
}

}  // namespace

const std::array<QString, move_kinds>& move_kind_labels() {
    // Built at the first call and shared after that. Label k belongs to counter first_move_count +
    // k of a step row, so the order is fixed by the file's layout.
    static const std::array<QString, move_kinds> labels = {
        QStringLiteral("Herstel bij een te grote hap"),
        QStringLiteral("Herstel in andere gevallen"),
        QStringLiteral("Te vroeg op \"Som klaar\""),
        QStringLiteral("Te grote hap, teruggenomen"),
        QStringLiteral("Te grote hap, geweigerd"),
        QStringLiteral("Te grote hap, gehouden"),
        QStringLiteral("Te kleine hap erbij, teruggenomen"),
        QStringLiteral("Te kleine hap erbij, gehouden"),
        QStringLiteral("Tiende keer op dezelfde knop"),
        QStringLiteral("Geweigerd door beperking 4"),
        QStringLiteral("Geweigerd door beperking 3"),
        QStringLiteral("Geweigerd door beperking 2"),
        QStringLiteral("Geweigerd door beperking 1"),
        QStringLiteral("Grotere hap mogelijk (klassiek)"),
    };
    return labels;
}

QString trail_fault_text(const TrailFault& fault) {
    QString why = QStringLiteral("afgebroken of onbekende regel overgeslagen");
    switch (fault.kind) {
        case TrailFaultKind::unreadable:
            break;
        case TrailFaultKind::step_without_sum:
            why = QStringLiteral("stapregel zonder som overgeslagen");
            break;
    }
    return QStringLiteral("Regel %1: %2.").arg(fault.line).arg(why);
}

Trail parse_trail(QByteArrayView bytes) {
    Trail trail;
    TrailSum* open = nullptr;
    qsizetype line_number = 0;
    auto skip = [&](TrailFaultKind why) {
        ++trail.skipped_lines;
        if (trail.skipped_lines <= max_named_faults)
            trail.faults.push_back({why, static_cast<int>(line_number)});
    };
    std::vector<Field> fields;
    QByteArrayView last_key;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype eol = bytes.indexOf('\n', pos);
        const qsizetype next = eol < 0 ? bytes.size() : eol + 1;
        if (eol < 0)
            eol = bytes.size();
        QByteArrayView line = bytes.sliced(pos, eol - pos);
        pos = next;
        ++line_number;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (!line.endsWith(' ')) {
            skip(TrailFaultKind::unreadable);
            continue;
        }
        std::array<int, row_fields> row;
        bool is_row = standard_row(line, row);
        if (!is_row) {
            split_fields(line, fields);
            is_row = fields.size() == row_fields;
            for (size_t i = 0; is_row && i < fields.size(); ++i) {
                is_row = fields[i].numeric;
                row[i] = fields[i].value;
            }
        }
        if (is_row) {
            if (open == nullptr || open->rows_read >= std::max(open->steps, filler_rows)) {
                skip(TrailFaultKind::step_without_sum);
                continue;
            }
            const int r = ++open->rows_read;
            if (r <= open->steps || (open->steps < filler_rows && r == open->steps + 1)) {
                for (int k = 0; k < move_kinds; ++k) open->moves[k] += row[first_move_count + k];
            }
            continue;
        }
        std::array<int, header_numbers> numbers{};
        bool is_header = fields.size() > static_cast<size_t>(header_numbers);
        const size_t first = fields.size() - header_numbers;
        for (int i = 0; is_header && i < header_numbers; ++i) {
            is_header = fields[first + i].numeric;
            numbers[i] = fields[first + i].value;
        }
        if (!is_header) {
            skip(TrailFaultKind::unreadable);
            continue;
        }
        TrailSum sum;
        QByteArrayView key = line.first(fields[first].begin);
        while (key.endsWith(' ')) key.chop(1);
        // Every header of a trail names the same pupil: one string for them all.
        if (trail.sums.empty() || key != last_key)
            sum.key_field = decode_text(key.toByteArray());
        else
            sum.key_field = trail.sums.back().key_field;
        last_key = key;
        sum.constraints = numbers[0];
        sum.quotient_weergave = numbers[1];
        sum.somweergave = numbers[2];
        sum.klassiek_algoritme = numbers[3];
        sum.tijdslimiet = numbers[4];
        sum.aanvang_beperkingen = numbers[5];
        sum.div_buttons = numbers[6];
        sum.vermenigvuldigbalk = numbers[7];
        sum.sum_number = numbers[9];
        sum.dividend = numbers[10];
        sum.divisor = numbers[11];
        sum.min_bites = numbers[12];
        sum.steps = numbers[13];
        sum.wrong_quotients = numbers[14];
        sum.wrong_rests = numbers[15];
        sum.seconds = numbers[16];
        trail.sums.push_back(std::move(sum));
        open = &trail.sums.back();
    }
    // A class holds every pupil's trail at once.
    trail.sums.shrink_to_fit();
    return trail;
}

}  // namespace hpm::klas
