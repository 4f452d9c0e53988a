// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/problem_set_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/text_file.h"
#include "klas/problem_set_check.h"

namespace hpm::klas {

namespace {

bool valid_utf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder converts only when its result is turned into a QString, so this otherwise unused
    // variable has to stay: without it hasError() would have seen no bytes.
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

// Counts the line ends of the text: CR LF, a lone LF, a lone CR.
void count_line_ends(const QString& text, int& crlf, int& lf, int& cr) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++crlf;
                // Steps over the LF of the pair, so that "a\r\nb" counts as one CR LF and not also
                // as a lone LF.
                ++i;
            } else {
                ++cr;
            }
        } else if (text[i] == u'\n') {
            ++lf;
        }
    }
}

QString write_bytes(const QString& path, const QByteArray& bytes) {
    if (replace_file_bytes(path, bytes))
        return {};
    return QStringLiteral("Het bestand ") + QDir::toNativeSeparators(path) +
           QStringLiteral(" kan niet geschreven worden.");
}

}  // namespace

ProblemSetForm problem_set_form(const QByteArray& bytes) {
    ProblemSetForm form;
    // The marks come before the UTF-8 test because FF and FE never occur in valid UTF-8: a marked
    // UTF-16 file would otherwise be taken for Latin-1. Bytes without a mark that are valid UTF-8,
    // plain ASCII and an empty array included, keep the default utf8.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        form.encoding = ProblemSetForm::Encoding::utf8_mark;
    else if (bytes.startsWith("\xFF\xFE"))
        form.encoding = ProblemSetForm::Encoding::utf16le;
    else if (bytes.startsWith("\xFE\xFF"))
        form.encoding = ProblemSetForm::Encoding::utf16be;
    else if (!valid_utf8(bytes))
        form.encoding = ProblemSetForm::Encoding::latin1;
    const QString text = decode_text(bytes);
    int crlf = 0, lf = 0, cr = 0;
    count_line_ends(text, crlf, lf, cr);
    // CR LF wins a tie with either of the others, and LF wins a tie with CR. So 3 CR LF and 3 LF
    // stay CR LF, while 1 CR LF, 2 LF and 2 CR give LF.
    if (lf > crlf && lf >= cr)
        form.line_end = "\n";
    else if (cr > crlf && cr > lf)
        form.line_end = "\r";
    // Empty text counts as ended, so a set saved over an empty file closes its last line just as a
    // new file does.
    form.ends_with_line_end =
        text.isEmpty() || text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
    return form;
}

QStringList problem_set_lines(const QByteArray& bytes) {
    return split_lines(decode_text(bytes));
}

QByteArray problem_set_bytes(const QStringList& lines, const ProblemSetForm& form) {
    const QString end = QString::fromLatin1(form.line_end);
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        text += lines[i];
        // Between two lines the end is always needed; only the one after the last line depends on
        // the form. "84,4" and "96,3" without a final end become "84,4\r\n96,3".
        if (i + 1 < lines.size() || form.ends_with_line_end)
            text += end;
    }
    switch (form.encoding) {
        case ProblemSetForm::Encoding::utf8:
            return text.toUtf8();
        case ProblemSetForm::Encoding::utf8_mark:
            return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        case ProblemSetForm::Encoding::utf16le:
            // The encoder leaves out the byte order mark unless asked, and without it
            // problem_set_form would not recognise the file as UTF-16 on the next save.
            return QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(text);
        case ProblemSetForm::Encoding::utf16be:
            return QStringEncoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom)(text);
        case ProblemSetForm::Encoding::latin1:
            return text.toLatin1();
    }
    return text.toUtf8();
}

QString sum_line(int32_t dividend, int32_t divisor) {
    return QString::number(dividend) + QLatin1Char(',') + QString::number(divisor);
}

QString save_problem_set(const QString& path, const QStringList& lines) {
    ProblemSetForm form;
    // The old bytes must be read before write_bytes replaces them, since the form exists nowhere
    // else. When the file does not open, the default form stands.
    const FileBytes old = read_file_bytes(path, max_check_bytes);
    if (old.open == FileOpen::opened)
        form = problem_set_form(old.bytes);
    return write_bytes(path, problem_set_bytes(lines, form));
}

}  // namespace hpm::klas
