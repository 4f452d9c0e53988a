// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1String>
#include <QString>
#include <cstdint>

namespace hpm {

// A line of the worksheet or the trail, built in place and made into text once: these lines
// are built on every bite, and a temporary text per field would cost more than the rest of
// the event. The capacity holds the widest line possible (every field at its widest 64-bit
// value); anything beyond it would be dropped rather than written past the end.
class LineBuffer {
  public:
    void add(QLatin1String text) {
        for (char c : text) add(c);
    }
    void add(char c) {
        if (size_ < capacity)
            chars_[size_++] = c;
    }
    void add_spaces(qsizetype count) {
        for (qsizetype i = 0; i < count; ++i) add(' ');
    }
    // R(value, width).
    void add_right(int64_t value, int width) {
        char digits[24];
        int n = 0;
        uint64_t magnitude =
            value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            digits[n++] = '-';
        add_spaces(width - n);
        while (n > 0) add(digits[--n]);
    }
    QString text() const { return QString::fromLatin1(chars_, size_); }

  private:
    static constexpr qsizetype capacity = 512;
    char chars_[capacity];
    qsizetype size_ = 0;
};

}  // namespace hpm
