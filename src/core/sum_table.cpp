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

constexpr qint64 read_chunk_bytes = 64 * 1024;

bool is_blank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// The whole number at pos (an optional minus and at least one digit), or nothing when there
// is none or it lies outside the 32-bit range.
std::optional<int32_t> take_number(const char16_t* text, int n, int& pos) {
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
    if (pos == first_digit || too_big) {
        return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

void skip_blanks(const char16_t* text, int n, int& pos) {
    while (pos < n && is_blank(text[pos])) {
        ++pos;
    }
}

// Two whole numbers separated by a comma, by blanks, or by a comma with blanks around it.
SumRecord parse_sum_line(const char16_t* text, int n) {
    SumRecord r;
    int pos = 0;
    skip_blanks(text, n, pos);
    const std::optional<int32_t> dividend = take_number(text, n, pos);
    const int after_first = pos;
    skip_blanks(text, n, pos);
    const bool had_blank = pos > after_first;
    bool separated = had_blank;
    if (pos < n && text[pos] == u',') {
        separated = true;
        ++pos;
        skip_blanks(text, n, pos);
    }
    const std::optional<int32_t> divisor =
        separated ? take_number(text, n, pos) : std::optional<int32_t>{};
    skip_blanks(text, n, pos);
    if (!dividend || !divisor || pos != n) {
        r.bad_line = true;
        return r;
    }
    r.dividend = *dividend;
    r.divisor = *divisor;
    return r;
}

// Cuts a stream of characters into lines at CR LF, LF or a lone CR and turns each line into a
// record. Blank lines are held back until a later line holds something, so those after the
// last sum are never counted.
class SumLineReader {
  public:
    // False once a line past max_sum_lines holds something: reading should stop.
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
    bool finish() {
        if (length_ > 0) {
            return end_line();
        }
        return true;
    }

    std::vector<SumRecord> records;
    bool too_many_lines = false;

  private:
    bool end_line() {
        const bool blank = blank_;
        const int length = length_;
        length_ = 0;
        blank_ = true;
        if (blank) {
            ++held_blank_lines_;
            return true;
        }
        const qsizetype line_number =
            static_cast<qsizetype>(records.size()) + held_blank_lines_ + 1;
        if (line_number > max_sum_lines) {
            too_many_lines = true;
            return false;
        }
        SumRecord bad;
        bad.bad_line = true;
        records.insert(records.end(), static_cast<size_t>(held_blank_lines_), bad);
        held_blank_lines_ = 0;
        records.push_back(length > max_line_chars ? bad : parse_sum_line(line_.data(), length));
        return true;
    }

    std::array<char16_t, max_line_chars + 1> line_{};
    int length_ = 0;
    bool blank_ = true;
    bool after_cr_ = false;
    qsizetype held_blank_lines_ = 0;
};

// Decodes problem-set bytes, given in one piece or in chunks, into the line reader. Only ASCII
// can make a good line, so bytes without a UTF-16 mark need no decoding: whether they are
// UTF-8 or Windows-1252, the others make their line a bad one all the same.
class SumBytesReader {
  public:
    explicit SumBytesReader(SumLineReader& lines) : lines_(lines) {}

    // False once the line reader wants no more.
    bool feed(QByteArrayView chunk) {
        if (first_chunk_) {
            first_chunk_ = false;
            // A mark split over two chunks cannot happen: the first chunk is far longer.
            switch (byte_order_mark(chunk)) {
                case ByteOrderMark::utf8:
                    chunk = chunk.sliced(3);
                    break;
                case ByteOrderMark::utf16le:
                    utf16_.emplace(QStringDecoder::Utf16LE);
                    chunk = chunk.sliced(2);
                    break;
                case ByteOrderMark::utf16be:
                    utf16_.emplace(QStringDecoder::Utf16BE);
                    chunk = chunk.sliced(2);
                    break;
                case ByteOrderMark::none:
                    break;
            }
        }
        if (utf16_) {
            const QString text = (*utf16_)(chunk);
            return lines_.feed(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
        }
        units_.resize(static_cast<size_t>(chunk.size()));
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            units_[static_cast<size_t>(i)] = static_cast<unsigned char>(chunk[i]);
        }
        return lines_.feed(units_.data(), chunk.size());
    }

  private:
    SumLineReader& lines_;
    bool first_chunk_ = true;
    std::optional<QStringDecoder> utf16_;
    std::vector<char16_t> units_;
};

// Reads the file in chunks through the line reader; false when it could not be opened or read.
bool read_sum_file(const QString& path, SumLineReader& lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    SumBytesReader reader(lines);
    QByteArray chunk;
    for (;;) {
        chunk.resize(read_chunk_bytes);
        const qint64 got = file.read(chunk.data(), read_chunk_bytes);
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        chunk.resize(got);
        if (!reader.feed(chunk)) {
            return true;
        }
    }
    lines.finish();
    return true;
}

QString file_name_of(const Session& s) {
    return QFileInfo(s.problem_set_path).fileName();
}

}  // namespace

SumTableRead parse_sum_table(QByteArrayView bytes) {
    SumLineReader lines;
    SumBytesReader reader(lines);
    if (reader.feed(bytes))
        lines.finish();
    return {std::move(lines.records), lines.too_many_lines};
}

void install_sum_table(Session& s, Dialogs& dialogs, SumTableRead read) {
    s.sum_table = std::move(read.records);
    s.sum_count = static_cast<int>(s.sum_table.size());
    if (s.maxsomeff == 0) {
        s.maxsomeff = s.sum_count;
    }
    if (read.too_many_lines) {
        dialogs.message(Icon::info, QStringLiteral("Het sommenbestand ") + file_name_of(s) +
                                        QStringLiteral(" heeft meer dan 32767 regels.") + crlf +
                                        QStringLiteral("Alleen de eerste 32767 sommen worden "
                                                       "gebruikt."));
    }
}

void load_sum_table(Session& s, Dialogs& dialogs) {
    SumLineReader lines;
    const bool read = read_sum_file(s.problem_set_path, lines);
    if (!read) {
        s.sum_table.clear();
        s.sum_count = 0;
        dialogs.message(Icon::warning, QStringLiteral("Het sommenbestand ") + file_name_of(s) +
                                           QStringLiteral(" kan niet gelezen worden."));
        return;
    }
    install_sum_table(s, dialogs, {std::move(lines.records), lines.too_many_lines});
}

namespace {

struct Pass {
    bool (*fails)(const SumRecord&);
    const char16_t* message;
};

// Compared as real numbers: 100000 x divisor does not fit in 32 bits.
const Pass passes[] = {
    {[](const SumRecord& r) {
         return 100000.0 * static_cast<double>(r.divisor) <= static_cast<double>(r.dividend);
     },
     u"Deeltal te groot vergeleken bij deler."},
    {[](const SumRecord& r) { return r.dividend < 0 || r.divisor < 1; },
     u"Deeltal of deler nul of negatief."},
    {[](const SumRecord& r) {
         return static_cast<double>(r.dividend) >= 1000000.0 ||
                static_cast<double>(r.divisor) >= 10000.0;
     },
     u"Deeltal of deler te groot."},
};

}  // namespace

void advance_to_valid_sum(Session& s, Dialogs& dialogs, bool lower_maxsomeff) {
    // There is no sum before the first: a pupil file naming sum 0 or less starts at sum 1.
    if (s.sum_index < 1) {
        s.sum_index = 1;
    }
    const int count = std::min(s.sum_count, static_cast<int>(s.sum_table.size()));
    for (const Pass& pass : passes) {
        while (s.sum_index <= count) {
            const SumRecord& r = s.sum_table[static_cast<size_t>(s.sum_index - 1)];
            QString first_line;
            if (r.bad_line) {
                first_line = QStringLiteral("Regel ") + QString::number(s.sum_index) +
                             QStringLiteral(" van ") + file_name_of(s) +
                             QStringLiteral(" is geen geldige som.");
            } else if (pass.fails(r)) {
                first_line = QString::fromUtf16(pass.message);
            } else {
                break;
            }
            dialogs.message(Icon::info, first_line + crlf + QStringLiteral("Som ") +
                                            QString::number(s.sum_index) +
                                            QStringLiteral(" overgeslagen."));
            ++s.sum_index;
            if (lower_maxsomeff && s.maxsomeff > std::numeric_limits<int>::min()) {
                --s.maxsomeff;
            }
        }
    }
}

}  // namespace hpm
