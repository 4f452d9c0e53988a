// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sum_table.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "text_file.h"

namespace hpm {

namespace {

// A good line is a few dozen characters; anything this long is not a sum, and keeping only
// this much of a line bounds the memory whatever the file holds.
constexpr int max_line_chars = 1000;

constexpr qint64 read_chunk_bytes = qint64{64} * 1024;

bool is_blank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// What a spreadsheet puts between two cells: a comma, or a semicolon where the comma is the
// decimal sign. A tab is a blank already.
bool is_separator(char16_t c) {
    return c == u',' || c == u';';
}

// A control character that no text file holds: the file is something else. Tab, the line
// breaks, form feed and an old editor's end-of-file mark are left out.
bool is_binary(char16_t c) {
    return c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != 0x0B && c != 0x0C &&
           c != 0x1A;
}

enum class NumberRead { ok, none, out_of_range };

// The whole number at pos (an optional minus and at least one digit) into value; none when
// there is none, out_of_range when it lies outside the 32-bit range.
NumberRead take_number(const char16_t* text, int n, int& pos, int32_t& value) {
    const bool negative = pos < n && text[pos] == u'-';
    if (negative) {
        ++pos;
    }
    const int first_digit = pos;
    int64_t magnitude = 0;
    bool too_big = false;
    constexpr int64_t limit = int64_t{1} << 31;
    while (pos < n && text[pos] >= u'0' && text[pos] <= u'9') {
        magnitude = magnitude * 10 + (text[pos] - u'0');
        if (magnitude > limit) {
            // Further digits only make it bigger; the magnitude stays put so nothing overflows.
            too_big = true;
            magnitude = limit + 1;
        }
        ++pos;
    }
    if (pos == first_digit) {
        return NumberRead::none;
    }
    const int64_t result = negative ? -magnitude : magnitude;
    if (too_big || result < std::numeric_limits<int32_t>::min() ||
        result > std::numeric_limits<int32_t>::max()) {
        return NumberRead::out_of_range;
    }
    value = static_cast<int32_t>(result);
    return NumberRead::ok;
}

void skip_blanks(const char16_t* text, int n, int& pos) {
    while (pos < n && is_blank(text[pos])) {
        ++pos;
    }
}

// Skips blanks and at most one separator with blanks around it; whether anything separating
// was there.
bool skip_separation(const char16_t* text, int n, int& pos) {
    const int from = pos;
    skip_blanks(text, n, pos);
    if (pos < n && is_separator(text[pos])) {
        ++pos;
        skip_blanks(text, n, pos);
    }
    return pos > from;
}

LineFault fault_of(NumberRead r) {
    return r == NumberRead::out_of_range ? LineFault::out_of_range : LineFault::no_number;
}

// Two whole numbers separated by a comma, a semicolon, blanks (a tab among them), or a comma
// or semicolon with blanks around it.
SumRecord parse_sum_line(const char16_t* text, int n) {
    SumRecord r;
    int pos = 0;
    skip_blanks(text, n, pos);
    int32_t dividend = 0;
    int32_t divisor = 0;
    const NumberRead first = take_number(text, n, pos, dividend);
    if (first != NumberRead::ok) {
        r.line_fault = fault_of(first);
        return r;
    }
    const bool separated = skip_separation(text, n, pos);
    if (pos == n) {
        r.line_fault = LineFault::one_number;
        return r;
    }
    const NumberRead second = separated ? take_number(text, n, pos, divisor) : NumberRead::none;
    if (second != NumberRead::ok) {
        r.line_fault = fault_of(second);
        return r;
    }
    const int after_second = pos;
    skip_blanks(text, n, pos);
    if (pos != n) {
        // Something after the two numbers: a third number, or anything else.
        pos = after_second;
        int32_t unused = 0;
        const bool more =
            skip_separation(text, n, pos) && take_number(text, n, pos, unused) != NumberRead::none;
        r.line_fault = more ? LineFault::more_than_two : LineFault::no_number;
        return r;
    }
    r.dividend = dividend;
    r.divisor = divisor;
    return r;
}

// How many of the first lines decide whether a file is a problem set at all.
constexpr qsizetype judged_lines = 100;

// Cuts a stream of characters into lines at CR LF, LF or a lone CR and turns each line into a
// record. Blank lines are held back until a later line holds something, so those after the
// last sum are never counted.
class SumLineReader {
  public:
    // False when reading should stop: a line past max_sum_lines holds something, or the first
    // lines already show that this is no problem set.
    bool feed(const char16_t* units, qsizetype count) {
        for (qsizetype i = 0; i < count; ++i) {
            const char16_t c = units[i];
            if (c == u'\n' && after_cr_) {
                after_cr_ = false;
                continue;
            }
            after_cr_ = false;
            if (c == u'\r' || c == u'\n') {
                after_cr_ = c == u'\r';
                if (!end_line()) {
                    return false;
                }
                continue;
            }
            if (is_binary(c) && line_number() <= judged_lines) {
                binary_ = true;
                return false;
            }
            if (length_ < max_line_chars + 1) {
                line_[static_cast<size_t>(length_++)] = c;
            }
            if (!is_blank(c)) {
                blank_ = false;
            }
        }
        return true;
    }

    // The last line, when the file does not end in a line break.
    void finish() {
        if (length_ > 0) {
            (void)end_line();
        }
    }

    bool not_a_problem_set() const {
        const qsizetype judged = std::min(judged_lines, static_cast<qsizetype>(records.size()));
        return binary_ || 2 * bad_judged_ > judged;
    }

    std::vector<SumRecord> records;
    bool too_many_lines = false;

  private:
    qsizetype line_number() const {
        return static_cast<qsizetype>(records.size()) + held_blank_lines_ + 1;
    }

    void add(const SumRecord& r) {
        if (static_cast<qsizetype>(records.size()) < judged_lines && r.bad_line()) {
            ++bad_judged_;
        }
        records.push_back(r);
    }

    bool end_line() {
        const bool blank = blank_;
        const int length = length_;
        length_ = 0;
        blank_ = true;
        if (blank) {
            ++held_blank_lines_;
            return true;
        }
        if (line_number() > max_sum_lines) {
            too_many_lines = true;
            return false;
        }
        SumRecord empty;
        empty.line_fault = LineFault::blank;
        for (; held_blank_lines_ > 0; --held_blank_lines_) add(empty);
        SumRecord too_long;
        too_long.line_fault = LineFault::too_long;
        add(length > max_line_chars ? too_long : parse_sum_line(line_.data(), length));
        // More than half of the judged lines bad: no later line can change that.
        return 2 * bad_judged_ <= judged_lines;
    }

    std::array<char16_t, max_line_chars + 1> line_{};
    int length_ = 0;
    bool blank_ = true;
    bool after_cr_ = false;
    bool binary_ = false;
    qsizetype held_blank_lines_ = 0;
    qsizetype bad_judged_ = 0;
};

// Takes a problem set's bytes in pieces, in order, and hands them to the line reader as
// characters: a UTF-16 byte-order mark decides the form; anything else is read byte by byte.
class SumSetReader {
  public:
    // False when reading should stop.
    bool feed(QByteArrayView bytes) {
        if (first_) {
            first_ = false;
            // A mark split over two pieces cannot happen: the first piece of a file is far
            // longer.
            switch (byte_order_mark(bytes)) {
                case ByteOrderMark::utf8:
                    bytes = bytes.sliced(3);
                    break;
                case ByteOrderMark::utf16le:
                    utf16_.emplace(QStringDecoder::Utf16LE);
                    bytes = bytes.sliced(2);
                    break;
                case ByteOrderMark::utf16be:
                    utf16_.emplace(QStringDecoder::Utf16BE);
                    bytes = bytes.sliced(2);
                    break;
                case ByteOrderMark::none:
                    break;
            }
        }
        if (utf16_) {
            const QString text = (*utf16_)(bytes);
            return lines_.feed(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
        }
        // Only ASCII can make a good line, so other bytes need no decoding: whether they are
        // UTF-8 or Windows-1252, they make their line a bad one all the same.
        units_.resize(static_cast<size_t>(bytes.size()));
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            units_[static_cast<size_t>(i)] = static_cast<unsigned char>(bytes[i]);
        }
        return lines_.feed(units_.data(), bytes.size());
    }

    SumSet finish(bool stopped) {
        if (!stopped) {
            lines_.finish();
        }
        SumSet set;
        set.not_a_problem_set = lines_.not_a_problem_set();
        if (!set.not_a_problem_set) {
            set.records = std::move(lines_.records);
            set.too_many_lines = lines_.too_many_lines;
        }
        return set;
    }

  private:
    bool first_ = true;
    std::optional<QStringDecoder> utf16_;
    std::vector<char16_t> units_;
    SumLineReader lines_;
};

// Reads the file in pieces, so a huge file costs no more memory than a small one; nothing when
// it could not be opened or read.
std::optional<SumSet> read_sum_file(const QString& path) {
    QFile file;
    if (open_for_reading(file, path) != FileOpen::opened) {
        return std::nullopt;
    }
    SumSetReader reader;
    QByteArray chunk;
    for (;;) {
        chunk.resize(read_chunk_bytes);
        const qint64 got = file.read(chunk.data(), read_chunk_bytes);
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return reader.finish(false);
        }
        if (!reader.feed(QByteArrayView(chunk.constData(), got))) {
            return reader.finish(true);
        }
    }
}

QString file_name_of(const Session& s) {
    return QFileInfo(s.problem_set_path).fileName();
}

}  // namespace

SumSet read_sum_set(QByteArrayView bytes) {
    SumSetReader reader;
    const bool stopped = !reader.feed(bytes);
    return reader.finish(stopped);
}

QString line_fault_text(LineFault fault) {
    switch (fault) {
        case LineFault::none:
            return {};
        case LineFault::blank:
            return QStringLiteral("lege regel");
        case LineFault::no_number:
            return QStringLiteral("geen getal");
        case LineFault::one_number:
            return QStringLiteral("maar één getal");
        case LineFault::more_than_two:
            return QStringLiteral("meer dan twee getallen");
        case LineFault::out_of_range:
            return QStringLiteral("getal buiten bereik");
        case LineFault::too_long:
            return QStringLiteral("regel te lang");
    }
    return {};
}

SumSetLoad load_sum_table(Session& s, Dialogs& dialogs) {
    std::optional<SumSet> set = read_sum_file(s.problem_set_path);
    if (!set) {
        s.sum_table.clear();
        s.sum_count = 0;
        dialogs.message(Icon::warning, QStringLiteral("Het sommenbestand ") + file_name_of(s) +
                                           QStringLiteral(" kan niet gelezen worden."));
        return SumSetLoad::loaded;
    }
    return take_sum_set(s, dialogs, std::move(*set));
}

SumSetLoad take_sum_set(Session& s, Dialogs& dialogs, SumSet set) {
    s.sum_table.clear();
    s.sum_count = 0;
    if (set.not_a_problem_set) {
        dialogs.message(Icon::warning,
                        file_name_of(s) + QStringLiteral(" is geen sommenbestand. Roep de "
                                                         "begeleider!"));
        return SumSetLoad::not_a_problem_set;
    }
    s.sum_table = std::move(set.records);
    s.sum_count = static_cast<int>(s.sum_table.size());
    if (s.maxsomeff == 0) {
        s.maxsomeff = s.sum_count;
    }
    if (set.too_many_lines) {
        dialogs.message(Icon::info, QStringLiteral("Het sommenbestand ") + file_name_of(s) +
                                        QStringLiteral(" heeft meer dan 32767 regels.") + crlf +
                                        QStringLiteral("Alleen de eerste 32767 sommen worden "
                                                       "gebruikt."));
    }
    return SumSetLoad::loaded;
}

namespace {

struct Pass {
    bool (*fails)(const SumRecord&);
    const char16_t* message;
};

bool cannot_be_finished(const SumRecord& r) {
    return r.dividend < 0 || r.divisor < 1;
}

// Compared as real numbers: 100000 x divisor does not fit in 32 bits.
const Pass passes[] = {
    {[](const SumRecord& r) {
         return 100000.0 * static_cast<double>(r.divisor) <= static_cast<double>(r.dividend);
     },
     u"Deeltal te groot vergeleken bij deler."},
    {cannot_be_finished, u"Deeltal of deler nul of negatief."},
    {[](const SumRecord& r) {
         return static_cast<double>(r.dividend) >= 1000000.0 ||
                static_cast<double>(r.divisor) >= 10000.0;
     },
     u"Deeltal of deler te groot."},
};

}  // namespace

void advance_to_valid_sum(Session& s, Dialogs& dialogs, bool lower_maxsomeff,
                          const SkipWatcher& watcher) {
    // There is no sum before the first: a pupil file naming sum 0 or less starts at sum 1.
    if (s.sum_index < 1) {
        s.sum_index = 1;
    }
    const int count = std::min(s.sum_count, static_cast<int>(s.sum_table.size()));
    auto skip = [&](int sums, const QString& message) {
        dialogs.message(Icon::info, message);
        s.sum_index += sums;
        for (int i = 0; lower_maxsomeff && i < sums; ++i) {
            if (s.maxsomeff > std::numeric_limits<int>::min()) {
                --s.maxsomeff;
            }
        }
    };
    auto line_message = [&](int line) -> QString {
        return QStringLiteral("Regel ") + QString::number(line) + QStringLiteral(" van ") +
               file_name_of(s) + QStringLiteral(" is geen geldige som.");
    };
    auto skip_one = [&](const QString& first_line) {
        if (watcher)
            watcher(s.sum_index, first_line);
        skip(1, first_line + crlf + QStringLiteral("Som ") + QString::number(s.sum_index) +
                    QStringLiteral(" overgeslagen."));
    };
    // Unreadable lines in a row go together, with one message: a set saved the wrong way must
    // not cost a click per line.
    auto skip_bad_lines = [&] {
        int last = s.sum_index;
        while (last < count && s.sum_table[static_cast<size_t>(last)].bad_line()) {
            ++last;
        }
        const QString from = QString::number(s.sum_index);
        if (last == s.sum_index) {
            skip_one(line_message(s.sum_index));
            return;
        }
        for (int line = s.sum_index; watcher && line <= last; ++line)
            watcher(line, line_message(line));
        const QString to = QString::number(last);
        skip(last - s.sum_index + 1,
             QStringLiteral("Regels ") + from + QStringLiteral(" tot en met ") + to +
                 QStringLiteral(" van ") + file_name_of(s) +
                 QStringLiteral(" zijn geen geldige sommen.") + crlf + QStringLiteral("Sommen ") +
                 from + QStringLiteral(" tot en met ") + to + QStringLiteral(" overgeslagen."));
    };
    // The passes run once each, so a sum reached by a skip in a later pass was not examined
    // by the earlier ones. That is kept for a sum that is only too large, which can still be
    // worked; one that no bite can finish (nothing to divide, or nothing to divide by) starts
    // the passes over from there. Every round skips at least that sum, so this ends.
    for (;;) {
        for (const Pass& pass : passes) {
            while (s.sum_index <= count) {
                const SumRecord& r = s.sum_table[static_cast<size_t>(s.sum_index - 1)];
                if (r.bad_line()) {
                    skip_bad_lines();
                } else if (pass.fails(r)) {
                    skip_one(QString::fromUtf16(pass.message));
                } else {
                    break;
                }
            }
        }
        if (s.sum_index > count ||
            !cannot_be_finished(s.sum_table[static_cast<size_t>(s.sum_index - 1)])) {
            return;
        }
    }
}

}  // namespace hpm
