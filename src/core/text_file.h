// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/file_access.h"

namespace hpm {

// Plain-text files of the program folder.

// The byte-order mark that text bytes start with, if any.
enum class ByteOrderMark { none, utf8, utf16le, utf16be };
ByteOrderMark byte_order_mark(QByteArrayView bytes);

// Decodes file bytes: a UTF-8 or UTF-16 byte-order mark decides; otherwise valid UTF-8 is
// taken as UTF-8 and anything else as Windows-1252 (files made on an older computer).
QString decode_text(QByteArrayView bytes);

// The encoding decode_text takes for the whole of bytes, and how many bytes its byte-order
// mark takes. A piece of the text after the mark, cut at a line break, decodes with
// decode_as as it does within the whole (text_start: the piece is the first, right after the
// mark): so a long text can be decoded a piece at a time.
enum class TextEncoding { utf8, utf16le, utf16be, cp1252 };
struct TextEncodingOf {
    TextEncoding encoding = TextEncoding::utf8;
    qsizetype mark_size = 0;
};
TextEncodingOf text_encoding(QByteArrayView bytes);
QString decode_as(TextEncoding encoding, QByteArrayView bytes, bool text_start = true);

// Splits text into lines at CR LF, LF or a lone CR. A line break after the last line does not
// add a line.
QStringList split_lines(const QString& text);

// A whole text file as read_text_file reads it: its bytes as they are, decoded when asked, so
// that a reader of a long text can decode it a piece at a time.
struct TextFileRead {
    bool ok = false;  // false when the file could not be opened or read
    QByteArray bytes;
    bool truncated = false;  // more than max_bytes: only the first max_bytes were read

    QString text() const { return decode_text(bytes); }
    QStringList lines() const { return split_lines(text()); }
};

// Reads a whole text file, at most max_bytes of it; a cut falls behind the last complete line
// (or character, for UTF-16), so the rest still decodes as it would whole. The file is opened
// as open_for_reading does: a link or a special file is not read (ok false).
TextFileRead read_text_file(const QString& path, qint64 max_bytes = qint64{64} * 1024 * 1024);

struct FileBytes {
    FileOpen open = FileOpen::failed;  // opened: bytes holds what was read
    QByteArray bytes;
    bool truncated = false;  // more than max_bytes: only the first max_bytes were read
    QDateTime modified;      // the time of the file's last change, from the open file itself
};

// The bytes of a file, at most max_bytes of them, opened as open_for_reading does: a link or a
// special file is refused, never read through or waited on. A failed read gives FileOpen::failed.
FileBytes read_file_bytes(const QString& path, qint64 max_bytes);

// Where bytes go as they are made, so that a large output never has to be held whole: a
// streamed save (replace_file_streamed) or standard output (write_streamed). A write that
// failed makes every later one a no-op; failed says so, and the one who made the sink acts on it.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void write(QByteArrayView bytes) = 0;
    [[nodiscard]] virtual bool failed() const = 0;
};

// What writes a streamed output: all its bytes into the sink, in as many pieces as it likes.
// A save may call it again after a refused rename, so it must give the same bytes each time.
using StreamedBytes = std::function<void(ByteSink& sink)>;

// The writers below; the read side of the supervisor's program does not see them
// (core/writes_class_folder.h).
#ifndef HPM_READ_ONLY

// Makes what was written to the file at path durable on the disk. Qt has no portable call for
// it, so the window layer hands in the platform's own (Session::sync_to_disk).
using DiskSync = bool (*)(const QString& path);

// Every file the program creates is a pupil's file, whose names and scores are for the class
// group only: readable and writable by owner and group, where the system has such rights.
inline constexpr QFileDevice::Permissions new_file_permissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
    QFileDevice::WriteGroup;

// Appends text in UTF-8, creating the file when it does not exist; with a sync, the text is on
// the disk before this returns. The file is opened as open_for_append does (no link followed,
// no special file, no second name) and written unbuffered, each write checked. False when
// anything failed; then the file is cut back through its handle to its length before the
// append, so it never ends in half a block (a file the append made is removed again).
[[nodiscard]] bool append_text_file(const QString& path, const QString& text,
                                    DiskSync sync = nullptr);

// Replaces a file atomically with the UTF-8 text: a new file of our own, made exclusively beside
// the old one, written, synced and renamed onto the name. Every write is checked before the
// rename, so a full disk leaves the old file whole; a path that is a symbolic link is refused,
// and one swapped in after that check is replaced by the rename, never followed. A rename the
// system refuses for a moment (a share, a virus scanner) is tried again, the whole save each time,
// after the pauses of share_retry_delays; false only after the last.
[[nodiscard]] bool replace_text_file(const QString& path, const QString& text);
// The same for bytes as they are: the one safe replace that the text form uses too.
[[nodiscard]] bool replace_file_bytes(const QString& path, QByteArrayView bytes);

// replace_file_bytes for bytes written as they are made, with the same guarantees: the new file
// of our own takes them in pieces (each write checked), and only when every one got there is
// it synced and renamed onto the name; otherwise it is removed and the old file stays whole.
[[nodiscard]] bool replace_file_streamed(const QString& path, const StreamedBytes& produce);

// The bytes as they are made, straight into an open device (standard output), each write
// checked and the device flushed at the end. False when any write failed.
[[nodiscard]] bool write_streamed(QIODevice& device, const StreamedBytes& produce);

// A test seam: a bad disk, on demand. While a hook is set, every write of the functions
// above asks it what goes wrong; the tests and a fuzz target use it, the program never does.
// A replace asks once a try, streamed or not; the fault strikes the last block it writes.
enum class WriteKind { replace, append };
enum class WriteFault {
    none,
    disk_full,     // nothing of this write reaches the file
    short_write,   // the first half of the bytes reaches the file (or Qt's buffer, where the
                   // file is buffered), then the disk is full
    rename_fails,  // replace only: the new file is whole but cannot take the old one's place
};
using WriteFaultHook = std::function<WriteFault(WriteKind)>;
void set_write_fault_hook(WriteFaultHook hook);  // an empty hook: no faults

#endif  // HPM_READ_ONLY

}  // namespace hpm
