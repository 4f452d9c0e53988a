// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace hpm {

// The program's INI store. Section and key names match without regard to case; values are
// trimmed and at most 127 characters; lines end in CR LF (LF and CR are accepted on reading).
// Files that are not valid UTF-8 are read as Windows-1252.
//
// The reading itself is pure, from bytes to a document; the file functions wrap it.

// One INI file's text, parsed once: it answers any number of keys without reading again, as a
// program that looks through a whole class's files wants. The lines are kept as they stand, so
// that a write changes only what it names.
struct IniDocument {
    QStringList lines;

    // The value, trimmed but not cut; nothing when the section or key is missing. When a file
    // holds a section or a key twice, the first one counts, as Windows itself takes it.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // As read_ini_int, read_ini_long and read_ini_string below read them from a file.
    int16_t read_int(const QString& section, const QString& key) const;
    int32_t read_long(const QString& section, const QString& key) const;
    QString read_string(const QString& section, const QString& key) const;
};

// The bytes of an INI file as a document: decoded as every text file of the program folder is
// (a byte-order mark, else UTF-8, else Windows-1252) and split at CR LF, LF or CR. Never fails.
IniDocument parse_ini(QByteArrayView bytes);

// The file as a document: empty when the file is missing or cannot be read; a file grown far
// beyond any pupil file is read up to its first 4 MiB.
IniDocument read_ini_file(const QString& path);

// The value as a decimal integer with an optional minus sign; 0 when the file, section or key
// is missing or the value does not begin with a number. A value outside the 16-bit range reads
// as the nearest end of the range (99999 reads 32767).
int16_t read_ini_int(const QString& section, const QString& key, const QString& path);

// The same reading, 32 bits wide (saturating at the ends of that range), for values that
// outgrow 16 bits, such as the total working time in seconds.
int32_t read_ini_long(const QString& section, const QString& key, const QString& path);

// The value, trimmed, at most 127 characters; "Unknown" when the file, section or key is missing.
QString read_ini_string(const QString& section, const QString& key, const QString& path);

// A value as read_ini_string gives it back: trimmed, and cut to 127 UTF-16 units without
// leaving half of a surrogate pair, then trimmed again. Sign-in compares a typed name by it.
QString ini_value_cut(const QString& value);

struct IniValue {
    QString section;
    QString key;
    QString value;
};

// Puts the values into the document in memory, in order, each as write_ini_string below writes
// it into a file. False, with the document left as it was, when a name could not be held as
// given.
[[nodiscard]] bool put_ini_values(IniDocument& document, const std::vector<IniValue>& values);

// The document as the file holds it: every line ending in CR LF (written as UTF-8).
QString ini_text(const IniDocument& document);

// The writers of the files; the read side of the supervisor's program does not see them
// (core/writes_class_folder.h).
#ifndef HPM_READ_ONLY

// Writes key=value into the section, replacing the key's value where it stands and keeping the
// order of everything else; creates the file and the section when missing. The file is
// replaced atomically, so a failure leaves the old file whole. False when it could not be
// written.
[[nodiscard]] bool write_ini_string(const QString& section, const QString& key,
                                    const QString& value, const QString& path);

// Several keys in one replace of the file, each as write_ini_string would write it, in order:
// the file holds either all of them or none (progress and scores are never half-stored).
[[nodiscard]] bool write_ini_strings(const std::vector<IniValue>& values, const QString& path);
[[nodiscard]] bool write_ini_strings(std::initializer_list<IniValue> values, const QString& path);

#endif  // HPM_READ_ONLY

}  // namespace hpm
