#include "text_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <array>

#include "core/share_retry.h"

namespace hpm {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five codes it leaves undefined
// keep their C1 value, as Windows itself decodes them.
constexpr std::array<char16_t, 32> cp1252_high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decode_cp1252(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = (b >= 0x80 && b <= 0x9F) ? QChar(cp1252_high[b - 0x80]) : QChar(b);
    }
    return out;
}

QString decode_with(QStringDecoder::Encoding encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    return decoder(bytes);
}

bool starts_with(const QByteArray& bytes, std::initializer_list<unsigned char> prefix) {
    if (bytes.size() < static_cast<qsizetype>(prefix.size())) {
        return false;
    }
    qsizetype i = 0;
    for (unsigned char c : prefix) {
        if (static_cast<unsigned char>(bytes[i++]) != c) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString decode_text(const QByteArray& bytes) {
    const QByteArrayView view(bytes);
    if (starts_with(bytes, {0xEF, 0xBB, 0xBF})) {
        return decode_with(QStringDecoder::Utf8, view.sliced(3));
    }
    if (starts_with(bytes, {0xFF, 0xFE})) {
        return decode_with(QStringDecoder::Utf16LE, view.sliced(2));
    }
    if (starts_with(bytes, {0xFE, 0xFF})) {
        return decode_with(QStringDecoder::Utf16BE, view.sliced(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(view);
    if (!utf8.hasError()) {
        return text;
    }
    return decode_cp1252(bytes);
}

QStringList split_lines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < n) {
        lines.append(text.mid(start));
    }
    return lines;
}

TextFileRead read_text_lines(const QString& path, qint64 max_bytes) {
    TextFileRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return result;
    }
    if (max_bytes < 0) {
        max_bytes = 0;
    }
    const qint64 size = file.size();
    QByteArray bytes = file.read(qMin(size, max_bytes));
    if (bytes.size() < qMin(size, max_bytes) && file.error() != QFileDevice::NoError) {
        return result;
    }
    if (size > max_bytes) {
        result.truncated = true;
        const bool utf16 = starts_with(bytes, {0xFF, 0xFE}) || starts_with(bytes, {0xFE, 0xFF});
        if (utf16) {
            bytes.truncate(bytes.size() & ~qsizetype{1});
        } else {
            // A cut in the middle of a character would make the whole text look like
            // Windows-1252, so the cut falls behind the last complete line.
            const qsizetype last_break = qMax(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
            bytes.truncate(last_break + 1);
        }
    }
    result.lines = split_lines(decode_text(bytes));
    result.ok = true;
    return result;
}

bool append_text_file(const QString& path, const QString& text, DiskSync sync) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    const bool written = file.write(bytes) == bytes.size();
    const bool flushed = file.flush();
    file.close();
    const bool ok = written && flushed && file.error() == QFileDevice::NoError;
    return ok && (sync == nullptr || sync(path));
}

namespace {

// One whole save: a new temporary file, written, renamed over the old one.
SaveAttempt replace_once(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return SaveAttempt::failed;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return SaveAttempt::failed;
    }
    if (file.commit()) {
        return SaveAttempt::saved;
    }
    return file.error() == QFileDevice::RenameError ? SaveAttempt::refused : SaveAttempt::failed;
}

}  // namespace

bool replace_text_file(const QString& path, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // A refused commit has dropped its temporary file, so each try is a whole save again.
    return save_with_retries([&] { return replace_once(path, bytes); });
}

}  // namespace hpm
