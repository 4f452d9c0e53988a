// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/session_log.h"

#include <QLocale>
#include <QStringMatcher>
#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "core/text_file.h"

namespace hpm::klas {

namespace {

// The whole number at the start of text (blanks before it allowed), or nothing.
std::optional<int> leading_number(QStringView text) {
    text = text.trimmed();
    qsizetype end = 0;
    if (end < text.size() && text[end] == u'-')
        ++end;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128) ++end;
    bool ok = false;
    const int value = text.first(end).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The lines of a text one by one, each without its line end; CR LF, LF and CR all end a line,
// as the trainer's own text reader has it.
class Lines {
  public:
    explicit Lines(QStringView text) : text_(text) {}
    // The next line and where it starts; false at the end.
    bool next(QStringView* line, qsizetype* from) {
        if (pos_ >= text_.size())
            return false;
        qsizetype i = pos_;
        while (i < text_.size() && text_[i] != u'\r' && text_[i] != u'\n') ++i;
        *from = pos_;
        *line = text_.sliced(pos_, i - pos_);
        if (i < text_.size() && text_[i] == u'\r' && i + 1 < text_.size() && text_[i + 1] == u'\n')
            ++i;
        pos_ = i + 1;
        return true;
    }
    qsizetype position() const { return pos_; }

  private:
    QStringView text_;
    qsizetype pos_ = 0;
};

// A line is judged by its first characters only (a session's start anywhere in it still
// counts): a line of megabytes is no line the trainer wrote, and reading it whole would hold
// it twice.
constexpr qsizetype line_head = qsizetype{64} * 1024;

const QString& start_mark() {
    static const QString mark = QStringLiteral("nieuwe sessie van: ");
    return mark;
}

// The line that ends a completed sum's block.
const QString& sum_mark() {
    static const QString mark = QStringLiteral("duur som ");
    return mark;
}

bool is_ascii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The lines of a log's bytes, with where each starts in the decoded text, without decoding the
// whole: a log in UTF-8 or Windows-1252 breaks its lines at the same bytes its text does, so
// each line's head is decoded alone, and only when asked for. A log in UTF-16 (which the
// trainer does not write) is decoded whole.
class LogLines {
  public:
    explicit LogLines(QByteArrayView bytes) {
        const TextEncodingOf of = text_encoding(bytes);
        encoding_ = of.encoding;
        bytes_ = bytes.sliced(of.mark_size);
        if (encoding_ == TextEncoding::utf16le || encoding_ == TextEncoding::utf16be) {
            decoded_ = decode_as(encoding_, bytes_);
            text_lines_.emplace(decoded_);
        }
    }

    // To the next line; false at the end.
    bool next() {
        head_ready_ = false;
        from_ = position_;
        if (text_lines_) {
            if (!text_lines_->next(&text_line_, &from_))
                return false;
            position_ = text_lines_->position();
            has_start_mark_ =
                text_line_.size() >= start_mark().size() && start_matcher_.indexIn(text_line_) >= 0;
            return true;
        }
        if (pos_ >= bytes_.size())
            return false;
        // The line feed first, then a carriage return before it: each search goes no further
        // than the line, and a line of megabytes is searched at the speed of memchr.
        qsizetype i = bytes_.indexOf('\n', pos_);
        if (i < 0)
            i = bytes_.size();
        if (const qsizetype cr = bytes_.sliced(pos_, i - pos_).indexOf('\r'); cr >= 0)
            i = pos_ + cr;
        byte_line_ = bytes_.sliced(pos_, i - pos_);
        qsizetype end = 1;
        if (i + 1 < bytes_.size() && bytes_[i] == '\r' && bytes_[i + 1] == '\n')
            end = 2;
        first_ = pos_ == 0;
        pos_ = i + end;
        // The mark is ASCII: in these encodings its bytes stand for it and for nothing else.
        has_start_mark_ = byte_line_.size() >= start_mark().size() &&
                          byte_line_.indexOf(QByteArrayView("nieuwe sessie van: ")) >= 0;
        position_ = from_ + decoded_size(byte_line_) + (i < bytes_.size() ? end : 0);
        return true;
    }

    bool has_start_mark() const { return has_start_mark_; }
    // The line without its line end, at most line_head characters of it.
    QStringView head() {
        if (text_lines_)
            return text_line_.first(std::min(text_line_.size(), line_head));
        if (!head_ready_) {
            head_ready_ = true;
            QByteArrayView part = byte_line_.first(std::min(byte_line_.size(), 4 * line_head));
            if (is_ascii(part)) {
                head_.resize(std::min(part.size(), line_head));
                for (qsizetype k = 0; k < head_.size(); ++k) head_[k] = QLatin1Char(part[k]);
            } else {
                // Not in the middle of a character.
                while (part.size() < byte_line_.size() && !part.isEmpty() &&
                       (static_cast<unsigned char>(byte_line_[part.size()]) & 0xC0) == 0x80)
                    part.chop(1);
                head_ = decode_as(encoding_, part, first_);
                head_.truncate(line_head);
            }
        }
        return head_;
    }
    // Where the line starts in the decoded text, and where the next one does.
    qsizetype from() const { return from_; }
    qsizetype position() const { return position_; }
    // The whole text, decoded as the lines were.
    QString text() { return text_lines_ ? std::move(decoded_) : decode_as(encoding_, bytes_); }

  private:
    // The characters a line's bytes decode to, counted without decoding when they can be.
    qsizetype decoded_size(QByteArrayView line) const {
        if (encoding_ == TextEncoding::cp1252)
            return line.size();
        // A damaged line may decode to any number of replacement characters.
        if (!line.isValidUtf8())
            return decode_as(encoding_, line, first_).size();
        // A character starts at every byte but 10xxxxxx, and one of four bytes (11110xxx)
        // takes two UTF-16 units: counted eight bytes at a time.
        constexpr quint64 high = 0x8080808080808080;
        qsizetype units = line.size();
        qsizetype k = 0;
        for (; k + 8 <= line.size(); k += 8) {
            quint64 w = 0;
            std::memcpy(&w, line.data() + k, sizeof w);
            units -= std::popcount(w & ~(w << 1) & high);
            units += std::popcount(w & (w << 1) & (w << 2) & (w << 3) & high);
        }
        for (; k < line.size(); ++k) {
            const auto b = static_cast<unsigned char>(line[k]);
            units -= (b & 0xC0) == 0x80 ? 1 : 0;
            units += b >= 0xF0 ? 1 : 0;
        }
        // The decoder drops a byte-order mark the text starts with.
        if (first_ && line.startsWith("\xEF\xBB\xBF"))
            --units;
        return units;
    }

    TextEncoding encoding_ = TextEncoding::utf8;
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
    QByteArrayView byte_line_;
    bool first_ = true;
    QString decoded_;
    std::optional<Lines> text_lines_;
    QStringView text_line_;
    QStringMatcher start_matcher_{start_mark()};
    bool has_start_mark_ = false;
    QString head_;
    bool head_ready_ = false;
    qsizetype from_ = 0;
    qsizetype position_ = 0;
};

}  // namespace

QStringList sum_block_lines(QStringView block) {
    QStringList lines = split_lines(block.toString());
    const auto duration = std::find_if(lines.begin(), lines.end(),
                                       [](const QString& l) { return l.startsWith(sum_mark()); });
    lines.erase(duration, lines.end());
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty()) lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    return lines;
}

QStringList sum_lines(const SessionLog& log, const LogSum& sum) {
    const qsizetype from = std::clamp<qsizetype>(sum.text.from, 0, log.text.size());
    const qsizetype to = std::clamp<qsizetype>(sum.text.to, from, log.text.size());
    // The reader ends the sum's text before its "duur som" line.
    return sum_block_lines(QStringView(log.text).sliced(from, to - from));
}

std::vector<LogBlock> log_blocks(const SessionLog& log) {
    std::vector<LogBlock> blocks;
    blocks.reserve(log.sessions.size() + log.torn_sessions.size());
    auto torn = log.torn_sessions.begin();
    for (size_t i = 0; i <= log.sessions.size(); ++i) {
        for (; torn != log.torn_sessions.end() && torn->whole_before <= i; ++torn)
            blocks.push_back({&torn->block, false});
        if (i < log.sessions.size())
            blocks.push_back({&log.sessions[i], true});
    }
    return blocks;
}

namespace {

// The forms a trainer writes a session's start in: the date and the time, a blank between.
struct StartForm {
    QLocale locale;
    QString date;
    QString time;
};

const std::vector<StartForm>& start_forms() {
    static const std::vector<StartForm> forms = {
        {QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("d-M-yyyy"),
         QStringLiteral("H:mm:ss")},
        {QLocale::c(), QStringLiteral("d MMM yyyy"), QStringLiteral("H:mm:ss")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("M/d/yy"),
         QStringLiteral("h:mm:ss AP")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("M/d/yyyy"),
         QStringLiteral("h:mm:ss AP")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("d/M/yyyy"),
         QStringLiteral("H:mm:ss")},
    };
    return forms;
}

}  // namespace

namespace {

// A trainer writes the year as it runs, in two or four digits; "0346" is no year a session
// began in, and a reader past it would fall off the date axis and the two-week rule.
bool is_session_year(int year) {
    return year >= 1000 && year <= 9999;
}

}  // namespace

QDateTime session_start_time(const QString& started) {
    const QString text = started.simplified();
    if (text.isEmpty() || text.size() > 40)
        return {};
    for (const StartForm& f : start_forms()) {
        const QString format = f.date + QLatin1Char(' ') + f.time;
        QDateTime at = f.locale.toDateTime(text, format);
        if (!at.isValid())
            continue;
        // A two-digit year is read in the 1900s; a trainer has only ever run after them.
        if (at.date().year() < 2000 && !f.date.contains(QLatin1String("yyyy")))
            at = at.addYears(100);
        if (!is_session_year(at.date().year()))
            continue;
        return at;
    }
    return {};
}

QDateTime session_start_wall_clock(const QString& started) {
    const QString text = started.simplified();
    if (text.isEmpty() || text.size() > 40)
        return {};
    // The time is the part from the first word with a colon on.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const qsizetype blank = colon < 0 ? -1 : text.lastIndexOf(QLatin1Char(' '), colon);
    if (blank < 0)
        return {};
    const QString date_text = text.left(blank);
    const QString time_text = text.mid(blank + 1);
    for (const StartForm& f : start_forms()) {
        QDate date = f.locale.toDate(date_text, f.date);
        const QTime time = f.locale.toTime(time_text, f.time);
        if (!date.isValid() || !time.isValid())
            continue;
        if (date.year() < 2000 && !f.date.contains(QLatin1String("yyyy")))
            date = date.addYears(100);
        if (!is_session_year(date.year()))
            continue;
        return QDateTime(date, time, Qt::UTC);
    }
    return {};
}

SumHeading read_sum_heading(QStringView line) {
    qsizetype i = 0;
    const auto skip_blanks = [&] {
        const qsizetype from = i;
        while (i < line.size() && line[i] == u' ') ++i;
        return i - from;
    };
    // A whole number of one to nine digits, a minus sign before it allowed.
    const auto number = [&](int* value) {
        const qsizetype from = i;
        if (i < line.size() && line[i] == u'-')
            ++i;
        const qsizetype digits = i;
        while (i < line.size() && line[i] >= u'0' && line[i] <= u'9') ++i;
        if (i == digits || i - digits > 9)
            return false;
        *value = line.sliced(from, i - from).toInt();
        return true;
    };
    const auto next_is = [&](char16_t c) {
        if (i >= line.size() || line[i] != c)
            return false;
        ++i;
        return true;
    };
    SumHeading h;
    int first = 0;
    int second = 0;
    skip_blanks();
    if (!number(&first))
        return h;
    const qsizetype after_first = i;
    // "dividend : divisor =", with one blank before the colon and at least one after it.
    if (next_is(u' ') && next_is(u':') && skip_blanks() > 0 && number(&second) && next_is(u' ') &&
        next_is(u'=')) {
        h = {true, true, first, second};
        return h;
    }
    // "divisor/ dividend\", blanks after the slash allowed.
    i = after_first;
    if (!next_is(u'/'))
        return h;
    skip_blanks();
    if (number(&second) && next_is(u'\\'))
        h = {true, false, second, first};
    return h;
}

QString log_fault_text(const LogFault& fault) {
    switch (fault.kind) {
        case LogFaultKind::unclosed_session:
            return QStringLiteral("Regel %1: een sessie zonder afsluiting is overgeslagen.")
                .arg(fault.line);
        case LogFaultKind::unclosed_last_session:
            break;
    }
    return QStringLiteral("De laatste sessie is niet afgesloten en telt niet mee.");
}

QString session_block_end() {
    return QString(78, QLatin1Char('-'));
}

SessionLog parse_session_log(QByteArrayView bytes, LogText text) {
    const QString started_mark = QStringLiteral("sessie gestart op: ");
    const QString level_mark = QStringLiteral("Level: ");
    const QString sum_score_mark = QStringLiteral("score som : ");
    const QString duration_mark = QStringLiteral("duur sessie      : ");
    const QString end_line = session_block_end();
    const struct {
        QString mark;
        std::optional<int> LogSession::*field;
    } score_marks[] = {
        {QStringLiteral("accscore : "), &LogSession::accscore},
        {QStringLiteral("tijdscore : "), &LogSession::tijdscore},
        {QStringLiteral("eff1score : "), &LogSession::eff1score},
        {QStringLiteral("eff2score : "), &LogSession::eff2score},
    };

    SessionLog log;
    LogLines lines(bytes);
    std::optional<LogSession> open;
    qsizetype sum_text_from = 0;  // where the lines of the next sum begin
    int heading_line = 0;         // and the line its heading stands on, once seen
    SumHeading heading;
    for (int line_number = 1; lines.next(); ++line_number) {
        // A block cut off by a power failure may have the next session's first line glued to
        // its last: the new block starts there all the same.
        if (lines.has_start_mark()) {
            if (open) {
                log.faults.push_back({LogFaultKind::unclosed_session, line_number});
                log.torn_sessions.push_back({log.sessions.size(), std::move(*open)});
            }
            open.emplace();
            sum_text_from = lines.position();
            heading_line = 0;
            continue;
        }
        if (!open)
            continue;
        const QStringView line = lines.head();
        if (line.size() == end_line.size() && line == end_line) {
            open->sums.shrink_to_fit();  // a class holds every pupil's sessions at once
            log.sessions.push_back(std::move(*open));
            open.reset();
            continue;
        }
        // The next sum's block runs from sum_text_from to its "duur som" line; its heading is
        // the first line in it that is not blank, as sum_lines() gives it.
        const auto note_heading = [&] {
            if (heading_line == 0 && !line.trimmed().isEmpty()) {
                heading_line = line_number;
                heading = read_sum_heading(line);
            }
        };
        // The worksheet and code lines, most of a log, start with a blank; no mark does.
        if (line.isEmpty() || line.front() == u' ') {
            note_heading();
            continue;
        }
        if (line.startsWith(level_mark) || line.startsWith(sum_score_mark)) {
            sum_text_from = lines.position();
            heading_line = 0;
        } else if (line.startsWith(sum_mark())) {
            const QStringView rest = line.sliced(sum_mark().size());
            const qsizetype colon = rest.indexOf(u':');
            LogSum sum;
            sum.sum_number = leading_number(rest.first(colon < 0 ? 0 : colon)).value_or(0);
            sum.seconds = colon < 0 ? 0 : leading_number(rest.sliced(colon + 1)).value_or(0);
            sum.text = {sum_text_from, lines.from()};
            sum.heading_line = heading_line;
            if (heading_line != 0)
                sum.heading = heading;
            open->sums.push_back(sum);
            sum_text_from = lines.position();
            heading_line = 0;
        } else if (line.startsWith(started_mark)) {
            note_heading();
            open->started = line.sliced(started_mark.size()).toString();
        } else if (line.startsWith(duration_mark)) {
            note_heading();
            open->duration = leading_number(line.sliced(duration_mark.size()));
        } else {
            note_heading();
            for (const auto& s : score_marks) {
                if (line.startsWith(s.mark)) {
                    (*open).*(s.field) = leading_number(line.sliced(s.mark.size()));
                    break;
                }
            }
        }
    }
    if (open) {
        log.torn_tail = true;
        log.torn_sessions.push_back({log.sessions.size(), std::move(*open)});
        log.faults.push_back({LogFaultKind::unclosed_last_session, 0});
    }
    if (text == LogText::kept)
        log.text = lines.text();
    return log;
}

}  // namespace hpm::klas
