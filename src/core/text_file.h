#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace hpm {

// Plain-text files of the program folder.

// Decodes file bytes: a UTF-8 or UTF-16 byte-order mark decides; otherwise valid UTF-8 is
// taken as UTF-8 and anything else as Windows-1252 (files made on an older computer).
QString decode_text(const QByteArray& bytes);

// Splits text into lines at CR LF, LF or a lone CR. A line break after the last line does not
// add a line.
QStringList split_lines(const QString& text);

struct TextFileRead {
    bool ok = false;  // false when the file could not be opened or read
    QStringList lines;
    bool truncated = false;  // more than max_bytes: only the first max_bytes were read
};

// Reads a whole text file, at most max_bytes of it.
TextFileRead read_text_lines(const QString& path, qint64 max_bytes = 64 * 1024 * 1024);

// Makes what was written to the file at path durable on the disk. Qt has no portable call for
// it, so the window layer hands in the platform's own (Session::sync_to_disk).
using DiskSync = bool (*)(const QString& path);

// Appends text in UTF-8 in one write and flushes it, creating the file when it does not exist;
// with a sync, the text is on the disk before this returns. False when anything failed.
[[nodiscard]] bool append_text_file(const QString& path, const QString& text,
                                    DiskSync sync = nullptr);

// Replaces a file atomically with the UTF-8 text (a new file renamed over the old).
// A rename the system refuses for a moment (a share, a virus scanner) is tried again, the
// whole save each time, after the pauses of share_retry_delays; false only after the last.
[[nodiscard]] bool replace_text_file(const QString& path, const QString& text);

}  // namespace hpm
