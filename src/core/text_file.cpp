// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <array>
#include <optional>
#include <utility>

#include "core/file_access.h"
#include "core/share_retry.h"

namespace hpm {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five codes it leaves undefined
// keep their C1 value, as Windows itself decodes them.
constexpr std::array<char16_t, 32> cp1252_high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decode_cp1252(QByteArrayView bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = (b >= 0x80 && b <= 0x9F) ? QChar(cp1252_high[b - 0x80]) : QChar(char16_t{b});
    }
    return out;
}

QString decode_with(QStringDecoder::Encoding encoding, QByteArrayView bytes,
                    QStringDecoder::Flags flags = QStringDecoder::Flag::Stateless) {
    QStringDecoder decoder(encoding, flags);
    return decoder(bytes);
}

}  // namespace

ByteOrderMark byte_order_mark(QByteArrayView bytes) {
    const auto starts = [bytes](std::initializer_list<unsigned char> prefix) {
        if (bytes.size() < static_cast<qsizetype>(prefix.size()))
            return false;
        qsizetype i = 0;
        for (unsigned char c : prefix) {
            if (static_cast<unsigned char>(bytes[i++]) != c)
                return false;
        }
        return true;
    };
    if (starts({0xEF, 0xBB, 0xBF}))
        return ByteOrderMark::utf8;
    if (starts({0xFF, 0xFE}))
        return ByteOrderMark::utf16le;
    if (starts({0xFE, 0xFF}))
        return ByteOrderMark::utf16be;
    return ByteOrderMark::none;
}

TextEncodingOf text_encoding(QByteArrayView bytes) {
    switch (byte_order_mark(bytes)) {
        case ByteOrderMark::utf8:
            return {TextEncoding::utf8, 3};
        case ByteOrderMark::utf16le:
            return {TextEncoding::utf16le, 2};
        case ByteOrderMark::utf16be:
            return {TextEncoding::utf16be, 2};
        case ByteOrderMark::none:
            break;
    }
    return {bytes.isValidUtf8() ? TextEncoding::utf8 : TextEncoding::cp1252, 0};
}

QString decode_as(TextEncoding encoding, QByteArrayView bytes, bool text_start) {
    // The decoder drops a byte-order mark it starts on; within a text, one is a character.
    const QStringDecoder::Flags flags =
        text_start ? QStringDecoder::Flags(QStringDecoder::Flag::Stateless)
                   : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
    switch (encoding) {
        case TextEncoding::utf8:
            return decode_with(QStringDecoder::Utf8, bytes, flags);
        case TextEncoding::utf16le:
            return decode_with(QStringDecoder::Utf16LE, bytes, flags);
        case TextEncoding::utf16be:
            return decode_with(QStringDecoder::Utf16BE, bytes, flags);
        case TextEncoding::cp1252:
            break;
    }
    return decode_cp1252(bytes);
}

QString decode_text(QByteArrayView bytes) {
    const TextEncodingOf of = text_encoding(bytes);
    return decode_as(of.encoding, bytes.sliced(of.mark_size));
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

TextFileRead read_text_file(const QString& path, qint64 max_bytes) {
    TextFileRead result;
    QFile file;
    if (open_for_reading(file, path) != FileOpen::opened) {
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
        const ByteOrderMark mark = byte_order_mark(bytes);
        if (mark == ByteOrderMark::utf16le || mark == ByteOrderMark::utf16be) {
            bytes.truncate(bytes.size() & ~qsizetype{1});
        } else {
            // A cut in the middle of a character would make the whole text look like
            // Windows-1252, so the cut falls behind the last complete line.
            const qsizetype last_break = qMax(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
            bytes.truncate(last_break + 1);
        }
    }
    result.bytes = std::move(bytes);
    result.ok = true;
    return result;
}

FileBytes read_file_bytes(const QString& path, qint64 max_bytes) {
    FileBytes result;
    QFile file;
    result.open = open_for_reading(file, path);
    if (result.open != FileOpen::opened) {
        return result;
    }
    max_bytes = qMax<qint64>(max_bytes, 0);
    // The size is a first guess only: a file that grows while it is read is read on, to the cap.
    result.bytes = file.read(max_bytes);
    if (file.error() != QFileDevice::NoError) {
        result.open = FileOpen::failed;
        result.bytes.clear();
        return result;
    }
    char more = 0;
    result.truncated = result.bytes.size() == max_bytes && file.read(&more, 1) == 1;
    result.modified = file.fileTime(QFileDevice::FileModificationTime);
    return result;
}

namespace {

WriteFaultHook& fault_hook() {
    static WriteFaultHook hook;
    return hook;
}

WriteFault fault_for(WriteKind kind) {
    const WriteFaultHook& hook = fault_hook();
    return hook ? hook(kind) : WriteFault::none;
}

// Writes all the bytes and checks that each part got there. Under a test fault, what a full
// disk does: the first half lands (in the file when it is unbuffered, as the pupil's files
// are; in Qt's buffer otherwise, stuck there), then the write fails, and nothing flushes.
bool write_all(QIODevice& file, QByteArrayView bytes, WriteFault fault) {
    if (fault == WriteFault::disk_full) {
        return false;
    }
    if (fault == WriteFault::short_write) {
        const QByteArrayView half = bytes.first(bytes.size() / 2);
        (void)file.write(half.data(), half.size());
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            return false;
        }
        done += static_cast<qsizetype>(n);
    }
    // A buffered write may only have filled Qt's buffer: the disk's answer comes with the flush.
    auto* device = qobject_cast<QFileDevice*>(&file);
    if (device == nullptr)
        return true;
    const bool flushed = device->openMode().testFlag(QIODevice::Unbuffered) || device->flush();
    return flushed && device->error() == QFileDevice::NoError;
}

// Gathers the pieces into blocks the size the system writes well, and writes each block whole.
// A test fault strikes the last block, so what the blocks before it wrote is in the file, as a
// disk that fills up part way leaves it.
class DeviceSink final : public ByteSink {
  public:
    DeviceSink(QIODevice& device, WriteFault fault) : device_(device), fault_(fault) {
        block_.reserve(block_bytes);
    }
    void write(QByteArrayView bytes) override {
        if (!failed_ && !block_.isEmpty() && block_.size() + bytes.size() > block_bytes) {
            failed_ = !write_all(device_, block_, WriteFault::none);
            block_.clear();
        }
        if (failed_)
            return;
        if (bytes.size() >= block_bytes)
            failed_ = !write_all(device_, bytes, WriteFault::none);
        else
            block_.append(bytes);
    }
    [[nodiscard]] bool failed() const override { return failed_; }
    // Writes what is left; false when anything failed.
    bool finish() {
        if (!failed_)
            failed_ = !write_all(device_, block_, fault_);
        block_.clear();
        return !failed_;
    }

  private:
    static constexpr qsizetype block_bytes = qsizetype{64} * 1024;
    QIODevice& device_;
    WriteFault fault_;
    QByteArray block_;
    bool failed_ = false;
};

}  // namespace

void set_write_fault_hook(WriteFaultHook hook) {
    fault_hook() = std::move(hook);
}

bool append_text_file(const QString& path, const QString& text, DiskSync sync) {
    QFile file;
    bool is_new = false;
    if (open_for_append(file, path, new_file_permissions, &is_new) != FileOpen::opened) {
        return false;
    }
    const qint64 old_size = file.size();
    const QByteArray bytes = text.toUtf8();
    if (!write_all(file, bytes, fault_for(WriteKind::append))) {
        // Whatever part got there goes again, cut off through the handle that wrote it: the next
        // session appends after whole blocks only. A file this append made goes too (by its
        // name: should something else have been moved there meanwhile, a link goes, not what
        // it points at).
        const bool cut = truncate_open_file(file, old_size);
        file.close();
        if (is_new && cut) {
            (void)QFile::remove(path);
        }
        return false;
    }
    file.close();
    return file.error() == QFileDevice::NoError && (sync == nullptr || sync(path));
}

bool replace_text_file(const QString& path, const QString& text) {
    return replace_file_bytes(path, text.toUtf8());
}

namespace {

// A name beside path for the new file, as unlikely to be taken as the save of another computer.
QString temporary_name(const QString& path) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = path + QLatin1Char('.');
    for (int i = 0; i < 6; ++i) {
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    }
    return name;
}

// The rights of the file the save replaces, read without following a link; nothing when the
// name holds something no save may replace (a folder, a FIFO, a link).
std::optional<QFileDevice::Permissions> old_rights(const QString& path) {
    QFile old;
    switch (open_for_reading(old, path)) {
        case FileOpen::opened:
            return old.permissions();
        case FileOpen::not_regular:
            return std::nullopt;
        case FileOpen::missing:
        case FileOpen::failed:
            break;
    }
    return new_file_permissions;
}

// One whole save: a new file of our own beside the old one, written, synced, renamed onto the
// name. The rename replaces the name itself, so a link moved there meanwhile is replaced, and
// whatever it pointed at stays as it was.
SaveAttempt replace_once(const QString& path, const StreamedBytes& produce) {
    // The new file takes the old one's rights whole, past the process's file-creation mask:
    // with the group's write right gone, the other computers of the class could no longer save
    // this pupil.
    const std::optional<QFileDevice::Permissions> rights = old_rights(path);
    if (!rights) {
        return SaveAttempt::failed;
    }
    QFile file;
    QString temporary;
    FileOpen made = FileOpen::failed;
    for (int tries = 0; tries < 8 && made != FileOpen::opened; ++tries) {
        temporary = temporary_name(path);
        made = create_new_file(file, temporary, *rights);
        if (made == FileOpen::failed) {
            return SaveAttempt::failed;
        }
    }
    if (made != FileOpen::opened) {
        return SaveAttempt::failed;
    }
    const WriteFault fault = fault_for(WriteKind::replace);
    // Nothing is renamed unless every byte is known to be written and on the disk.
    DeviceSink sink(file, fault);
    produce(sink);
    const bool written = sink.finish() && sync_open_file(file);
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        (void)QFile::remove(temporary);
        return SaveAttempt::failed;
    }
    if (fault == WriteFault::rename_fails || !rename_over(temporary, path)) {
        (void)QFile::remove(temporary);
        return SaveAttempt::refused;
    }
    return SaveAttempt::saved;
}

}  // namespace

bool replace_file_bytes(const QString& path, QByteArrayView bytes) {
    return replace_file_streamed(path, [bytes](ByteSink& sink) { sink.write(bytes); });
}

bool replace_file_streamed(const QString& path, const StreamedBytes& produce) {
    // A refused commit has dropped its temporary file, so each try is a whole save again.
    return save_with_retries([&] { return replace_once(path, produce); });
}

bool write_streamed(QIODevice& device, const StreamedBytes& produce) {
    DeviceSink sink(device, WriteFault::none);
    produce(sink);
    return sink.finish();
}

}  // namespace hpm
