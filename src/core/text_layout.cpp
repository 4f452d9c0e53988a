// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_layout.h"

#include <cmath>
#include <limits>

namespace hpm {

int64_t round_half_even(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is exactly representable; everything at or beyond it cannot be held.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) {
        return std::numeric_limits<int64_t>::max();
    }
    if (value < -limit) {
        return std::numeric_limits<int64_t>::min();
    }
    // Done by hand rather than with rint(), which would follow whatever rounding mode the
    // floating-point environment happens to be in.
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double result = lower;
    if (fraction > 0.5) {
        result = lower + 1.0;
    } else if (fraction == 0.5) {
        result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    if (result >= limit) {
        return std::numeric_limits<int64_t>::max();
    }
    return static_cast<int64_t>(result);
}

QString right_aligned(int64_t value, int width) {
    return right_aligned(QString::number(value), width);
}

QString right_aligned(const QString& text, int width) {
    return text.rightJustified(width, QLatin1Char(' '), false);
}

QString left_aligned(int64_t value, int width) {
    return left_aligned(QString::number(value), width);
}

QString left_aligned(const QString& text, int width) {
    return text.leftJustified(width, QLatin1Char(' '), false);
}

QString zero_padded4(double value) {
    const int64_t rounded = round_half_even(value);
    // The magnitude goes through unsigned so that the most negative value has one too.
    const uint64_t magnitude =
        rounded < 0 ? uint64_t{0} - static_cast<uint64_t>(rounded) : static_cast<uint64_t>(rounded);
    QString digits = QString::number(magnitude).rightJustified(4, QLatin1Char('0'), false);
    return rounded < 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace hpm
