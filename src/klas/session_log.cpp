// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/session_log.h"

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

// Lines from..to (exclusive) without the empty lines at either end.
QStringList trimmed_lines(const QStringList& lines, qsizetype from, qsizetype to) {
    while (from < to && lines[from].trimmed().isEmpty()) ++from;
    while (to > from && lines[to - 1].trimmed().isEmpty()) --to;
    return lines.mid(from, to - from);
}

}  // namespace

QString session_block_end() {
    return QString(78, QLatin1Char('-'));
}

SessionLog parse_session_log(QByteArrayView bytes) {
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

    SessionLog log;
    const QStringList lines = split_lines(decode_text(bytes.toByteArray()));
    std::optional<LogSession> open;
    qsizetype sum_text_from = 0;  // where the lines of the next sum begin
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // A block cut off by a power failure may have the next session's first line glued to
        // its last: the new block starts there all the same.
        if (line.contains(start_mark)) {
            if (open)
                log.errors << QStringLiteral(
                                  "Regel %1: een sessie zonder afsluiting is "
                                  "overgeslagen.")
                                  .arg(i + 1);
            open.emplace();
            sum_text_from = i + 1;
            continue;
        }
        if (!open)
            continue;
        if (line == end_line) {
            log.sessions.push_back(std::move(*open));
            open.reset();
            continue;
        }
        if (line.startsWith(started_mark)) {
            open->started = line.mid(started_mark.size());
        } else if (line.startsWith(level_mark) || line.startsWith(sum_score_mark)) {
            sum_text_from = i + 1;
        } else if (line.startsWith(sum_mark)) {
            const QStringView rest = QStringView(line).sliced(sum_mark.size());
            const qsizetype colon = rest.indexOf(u':');
            LogSum sum;
            sum.sum_number = leading_number(rest.first(colon < 0 ? 0 : colon)).value_or(0);
            sum.seconds = colon < 0 ? 0 : leading_number(rest.sliced(colon + 1)).value_or(0);
            sum.lines = trimmed_lines(lines, sum_text_from, i);
            open->sums.push_back(std::move(sum));
            sum_text_from = i + 1;
        } else if (line.startsWith(duration_mark)) {
            open->duration = leading_number(QStringView(line).sliced(duration_mark.size()));
        } else {
            for (const auto& s : score_marks) {
                if (line.startsWith(s.mark)) {
                    (*open).*(s.field) = leading_number(QStringView(line).sliced(s.mark.size()));
                    break;
                }
            }
        }
    }
    if (open) {
        log.torn_tail = true;
        log.errors << QStringLiteral("De laatste sessie is niet afgesloten en telt niet mee.");
    }
    return log;
}

}  // namespace hpm::klas
