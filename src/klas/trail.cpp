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
constexpr int max_named_errors = 20;

struct Field {
    qsizetype begin = 0;
    qsizetype end = 0;
};

std::optional<int> number_of(QByteArrayView line, Field f) {
    qsizetype i = f.begin;
    const bool negative = i < f.end && line[i] == '-';
    if (negative)
        ++i;
    if (i == f.end)
        return std::nullopt;
    int64_t value = 0;
    for (; i < f.end; ++i) {
        const char c = line[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > INT32_MAX)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

// The trainer ends every field of both kinds of line with one blank; a line that does not end
// in one was cut off.
void split_fields(QByteArrayView line, std::vector<Field>& fields) {
    fields.clear();
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i == line.size())
            break;
        const qsizetype begin = i;
        while (i < line.size() && line[i] != ' ') ++i;
        fields.push_back({begin, i});
    }
}

}  // namespace

const std::array<QString, move_kinds>& move_kind_labels() {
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

Trail parse_trail(QByteArrayView bytes) {
    Trail trail;
    TrailSum* open = nullptr;
    qsizetype line_number = 0;
    auto skip = [&](const char* why) {
        ++trail.skipped_lines;
        if (trail.skipped_lines <= max_named_errors)
            trail.errors
                << QStringLiteral("Regel %1: %2.").arg(line_number).arg(QString::fromUtf8(why));
    };
    std::vector<Field> fields;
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
            skip("afgebroken of onbekende regel overgeslagen");
            continue;
        }
        split_fields(line, fields);
        std::array<int, row_fields> row{};
        bool is_row = fields.size() == row_fields;
        for (size_t i = 0; is_row && i < fields.size(); ++i) {
            const auto n = number_of(line, fields[i]);
            is_row = n.has_value();
            if (is_row)
                row[i] = *n;
        }
        if (is_row) {
            if (open == nullptr || open->rows_read >= std::max(open->steps, filler_rows)) {
                skip("stapregel zonder som overgeslagen");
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
            const auto n = number_of(line, fields[first + i]);
            is_header = n.has_value();
            if (is_header)
                numbers[i] = *n;
        }
        if (!is_header) {
            skip("afgebroken of onbekende regel overgeslagen");
            continue;
        }
        TrailSum sum;
        QByteArrayView key = line.first(fields[first].begin);
        while (key.endsWith(' ')) key.chop(1);
        sum.key_field = decode_text(key.toByteArray());
        sum.constraints = numbers[0];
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
    return trail;
}

}  // namespace hpm::klas
