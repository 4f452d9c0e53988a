// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/viewer_text.h"

#include "core/session.h"
#include "core/text_file.h"

namespace hpm {

namespace {

constexpr qint64 viewer_max_bytes = qint64{64} * 1024 * 1024;

// Every line of text followed by CR LF, whether it ended in CR LF, LF, a lone CR or nothing.
QString with_crlf_line_ends(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 16 + 2);
    const QChar* in = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] != QLatin1Char('\r') && in[i] != QLatin1Char('\n'))
            continue;
        out.append(in + start, i - start);
        out += crlf;
        if (in[i] == QLatin1Char('\r') && i + 1 < n && in[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n) {
        out.append(in + start, n - start);
        out += crlf;
    }
    return out;
}

}  // namespace

ViewerText read_viewer_text(const QString& path) {
    // A session log grows by a block each session and may run to many megabytes: it is read
    // and decoded in one piece and its line ends are made CR LF in one pass, not split into a
    // string for every line. Beyond what a viewer shows in one go, it is cut at a line end.
    const TextFileText read = read_text_file(path, viewer_max_bytes);
    if (!read.ok)
        return {false, {}};
    return {true, with_crlf_line_ends(read.text)};
}

}  // namespace hpm
