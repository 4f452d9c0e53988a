// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/session_log.h"

#include <QLocale>
#include <QStringMatcher>
#include <algorithm>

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

}  // namespace

QStringList sum_lines(const SessionLog& log, const LogSum& sum) {
    const qsizetype from = std::clamp<qsizetype>(sum.text_from, 0, log.text.size());
    const qsizetype to = std::clamp<qsizetype>(sum.text_to, from, log.text.size());
    QStringList lines = split_lines(log.text.sliced(from, to - from));
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty()) lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    return lines;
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
        return QDateTime(date, time, Qt::UTC);
    }
    return {};
}

QString session_block_end() {
    return QString(78, QLatin1Char('-'));
}

SessionLog parse_session_log(QByteArrayView bytes, LogText text) {
    const QString start_mark = QStringLiteral("nieuwe sessie van: ");
    const QString started_mark = QStringLiteral("sessie gestart op: ");
    const QString level_mark = QStringLiteral("Level: ");
    const QString sum_mark = QStringLiteral("duur som ");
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

    const QStringMatcher start_matcher(start_mark);
    SessionLog log;
    QString decoded = decode_text(QByteArray::fromRawData(bytes.data(), bytes.size()));
    Lines lines(decoded);
    std::optional<LogSession> open;
    qsizetype sum_text_from = 0;  // where the lines of the next sum begin
    QStringView line;
    qsizetype line_from = 0;
    for (qsizetype i = 0; lines.next(&line, &line_from); ++i) {
        // A block cut off by a power failure may have the next session's first line glued to
        // its last: the new block starts there all the same.
        if (line.size() >= start_mark.size() && start_matcher.indexIn(line) >= 0) {
            if (open) {
                log.errors << QStringLiteral(
                                  "Regel %1: een sessie zonder afsluiting is "
                                  "overgeslagen.")
                                  .arg(i + 1);
                log.torn_sessions.push_back({log.sessions.size(), std::move(*open)});
            }
            open.emplace();
            sum_text_from = lines.position();
            continue;
        }
        if (!open)
            continue;
        if (line.size() == end_line.size() && line == end_line) {
            log.sessions.push_back(std::move(*open));
            open.reset();
            continue;
        }
        // The worksheet and code lines, most of a log, start with a blank; no mark does.
        if (line.isEmpty() || line.front() == u' ')
            continue;
        if (line.startsWith(started_mark)) {
            open->started = line.sliced(started_mark.size()).toString();
        } else if (line.startsWith(level_mark) || line.startsWith(sum_score_mark)) {
            sum_text_from = lines.position();
        } else if (line.startsWith(sum_mark)) {
            const QStringView rest = line.sliced(sum_mark.size());
            const qsizetype colon = rest.indexOf(u':');
            LogSum sum;
            sum.sum_number = leading_number(rest.first(colon < 0 ? 0 : colon)).value_or(0);
            sum.seconds = colon < 0 ? 0 : leading_number(rest.sliced(colon + 1)).value_or(0);
            sum.text_from = sum_text_from;
            sum.text_to = line_from;
            open->sums.push_back(sum);
            sum_text_from = lines.position();
        } else if (line.startsWith(duration_mark)) {
            open->duration = leading_number(line.sliced(duration_mark.size()));
        } else {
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
        log.errors << QStringLiteral("De laatste sessie is niet afgesloten en telt niet mee.");
    }
    if (text == LogText::kept)
        log.text = std::move(decoded);
    return log;
}

}  // namespace hpm::klas
