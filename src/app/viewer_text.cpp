// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/viewer_text.h"

#include <QtEndian>

namespace hpm {

namespace {

// Beyond what a viewer shows in one go, a text is cut at a line end.
constexpr qint64 viewer_max_bytes = qint64{64} * 1024 * 1024;

constexpr int break_shift = 30;
constexpr quint32 offset_mask = (quint32{1} << break_shift) - 1;
static_assert(viewer_max_bytes <= offset_mask, "a line's start must fit below its break length");

// Finds the lines of text whose code units are read by unit(i), i < n: calls found(start,
// break_units) for each line, start in units, then once found(n, 0) for the end.
template <typename Unit, typename Found>
void find_lines(qsizetype n, Unit unit, Found found) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = unit(i);
        if (c != u'\r' && c != u'\n')
            continue;
        const bool pair = c == u'\r' && i + 1 < n && unit(i + 1) == u'\n';
        found(start, pair ? 2 : 1);
        if (pair)
            ++i;
        start = i + 1;
    }
    if (start < n)
        found(start, 0);
    found(n, 0);
}

}  // namespace

ViewerLines::ViewerLines(QByteArray bytes) : bytes_(std::move(bytes)) {
    Q_ASSERT(bytes_.size() <= qsizetype{offset_mask});
    const TextEncodingOf of = text_encoding(bytes_);
    encoding_ = of.encoding;
    const qsizetype mark = of.mark_size;
    const char* data = bytes_.constData();
    const qsizetype size = bytes_.size();
    const auto add = [this](qsizetype first_byte, int break_units) {
        starts_.push_back(static_cast<quint32>(first_byte) |
                          (static_cast<quint32>(break_units) << break_shift));
    };
    if (encoding_ == TextEncoding::utf16le || encoding_ == TextEncoding::utf16be) {
        // A trailing odd byte after a character is a replacement character to the whole text's
        // decoder: at the end of the last line, or on a line of its own after a last break.
        const bool little = encoding_ == TextEncoding::utf16le;
        const qsizetype units = (size - mark) / 2;
        const bool odd = (size - mark) % 2 != 0;
        find_lines(
            units,
            [data, mark, little](qsizetype i) {
                const void* at = data + mark + 2 * i;
                return little ? qFromLittleEndian<char16_t>(at) : qFromBigEndian<char16_t>(at);
            },
            [&](qsizetype start, int break_units) {
                if (start < units) {
                    add(mark + 2 * start, break_units);
                    return;
                }
                if (odd && units > 0 && (starts_.back() >> break_shift) != 0)
                    add(mark + 2 * units, 0);
                add(size, 0);
            });
    } else {
        find_lines(
            size - mark, [data, mark](qsizetype i) { return char16_t(uchar(data[mark + i])); },
            [&](qsizetype start, int break_units) { add(mark + start, break_units); });
    }
    // A text that is only a second byte-order mark decodes to nothing, so it has no line.
    if (starts_.size() == 2 && (starts_.front() >> break_shift) == 0 && line(0).isEmpty())
        starts_.erase(starts_.begin());
}

QString ViewerLines::line(qsizetype i) const {
    const quint32 at = starts_[static_cast<size_t>(i)];
    const qsizetype start = at & offset_mask;
    const qsizetype next = starts_[static_cast<size_t>(i) + 1] & offset_mask;
    const int unit =
        (encoding_ == TextEncoding::utf16le || encoding_ == TextEncoding::utf16be) ? 2 : 1;
    const qsizetype end = next - static_cast<qsizetype>(at >> break_shift) * unit;
    const qsizetype length = end - start;
    if (unit == 2 && length % 2 != 0) {
        // The odd byte at the end of a UTF-16 text: a replacement character, after what comes
        // before it, where the decoder of a piece with no whole character would give nothing.
        return decode_as(encoding_, QByteArrayView(bytes_).sliced(start, length - 1), i == 0) +
               QChar(QChar::ReplacementCharacter);
    }
    return decode_as(encoding_, QByteArrayView(bytes_).sliced(start, length), i == 0);
}

ViewerLog read_viewer_lines(const QString& path) {
    // A session log grows by a block each session and may run to many megabytes: its bytes are
    // read in one piece and only where its lines start is noted.
    TextFileRead read = read_text_file(path, viewer_max_bytes);
    if (!read.ok)
        return {false, {}};
    return {true, std::make_shared<const ViewerLines>(std::move(read.bytes))};
}

ViewerText read_viewer_text(const QString& path) {
    const ViewerLog read = read_viewer_lines(path);
    if (!read.ok)
        return {false, {}};
    Control box("Text1", ControlKind::text_box);
    box.lines = read.lines;
    return {true, box_text(box)};
}

}  // namespace hpm
