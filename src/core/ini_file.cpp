// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_file.h"

#include <QFile>
#include <QStringList>
#include <optional>

#include "saturate.h"
#include "session.h"
#include "text_file.h"

namespace hpm {

namespace {

// A pupil file holds a few dozen short lines. A hand-edited file that has grown far beyond
// that is read up to this size only; and since writing it back would drop the rest, a write
// to such a file is refused rather than losing what lies beyond.
constexpr qint64 max_ini_bytes = qint64{4} * 1024 * 1024;

constexpr qsizetype max_value_chars = 127;

const QString unknown_value = QStringLiteral("Unknown");

struct IniLines {
    bool readable = true;  // false: exists but could not be read, or too big to rewrite
    QStringList lines;
};

IniLines load_lines(const QString& path, bool for_rewrite) {
    IniLines ini;
    if (!QFile::exists(path)) {
        return ini;
    }
    const TextFileRead read = read_text_file(path, max_ini_bytes);
    if (!read.ok || (for_rewrite && read.truncated)) {
        ini.readable = false;
        return ini;
    }
    ini.lines = read.lines();
    return ini;
}

// The name of a section header line, or nothing when the line is not one.
std::optional<QStringView> section_name(QStringView line) {
    const QStringView t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) {
        return std::nullopt;
    }
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0) {
        return std::nullopt;
    }
    return t.sliced(1, close - 1).trimmed();
}

// The key of a key=value line, or nothing.
std::optional<QStringView> key_name(QStringView line, qsizetype* equals_at = nullptr) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) {
        return std::nullopt;
    }
    const QStringView key = line.first(eq).trimmed();
    if (key.isEmpty()) {
        return std::nullopt;
    }
    if (equals_at != nullptr) {
        *equals_at = eq;
    }
    return key;
}

bool same_name(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct Place {
    qsizetype section_line = -1;  // the header, -1 when the section is missing
    qsizetype section_end = 0;    // the first line after the section
};

// When a file holds a section or a key twice, the first one counts, as Windows itself takes it.
Place find(const QStringList& lines, const QString& section) {
    Place p;
    const QString wanted_section = section.trimmed();
    const qsizetype n = lines.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto name = section_name(lines[i]);
        if (!name) {
            continue;
        }
        if (p.section_line >= 0) {
            p.section_end = i;
            return p;
        }
        if (same_name(*name, wanted_section)) {
            p.section_line = i;
        }
    }
    if (p.section_line < 0) {
        return p;
    }
    p.section_end = n;
    return p;
}

qsizetype find_key(const QStringList& lines, const Place& p, const QString& key) {
    const QString wanted = key.trimmed();
    for (qsizetype i = p.section_line + 1; i < p.section_end; ++i) {
        const auto k = key_name(lines[i]);
        if (k && same_name(*k, wanted)) {
            return i;
        }
    }
    return -1;
}

// Decimal digits after an optional minus, up to the first other character; the magnitude
// stops growing well past every range asked for, so nothing overflows on a long digit run.
int64_t leading_integer(const std::optional<QString>& value) {
    if (!value) {
        return 0;
    }
    const QString& v = *value;
    qsizetype i = 0;
    const bool negative = i < v.size() && v[i] == QLatin1Char('-');
    if (negative) {
        ++i;
    }
    int64_t magnitude = 0;
    constexpr int64_t ceiling = int64_t{1} << 40;
    for (; i < v.size(); ++i) {
        const char16_t c = v[i].unicode();
        if (c < u'0' || c > u'9') {
            break;
        }
        if (magnitude < ceiling) {
            magnitude = magnitude * 10 + (c - u'0');
        }
    }
    return negative ? -magnitude : magnitude;
}

bool has_line_break(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

}  // namespace

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const Place p = find(lines, section);
    if (p.section_line < 0) {
        return std::nullopt;
    }
    const qsizetype line = find_key(lines, p, key);
    if (line < 0) {
        return std::nullopt;
    }
    const QString& text = lines[line];
    return text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
}

int16_t IniDocument::read_int(const QString& section, const QString& key) const {
    return saturate<int16_t>(leading_integer(value(section, key)));
}

int32_t IniDocument::read_long(const QString& section, const QString& key) const {
    return saturate<int32_t>(leading_integer(value(section, key)));
}

QString IniDocument::read_string(const QString& section, const QString& key) const {
    std::optional<QString> v = value(section, key);
    if (!v) {
        return unknown_value;
    }
    return ini_value_cut(*v);
}

QString ini_value_cut(const QString& value) {
    QString v = value.trimmed();
    if (v.size() <= max_value_chars) {
        return v;
    }
    qsizetype cut = max_value_chars;
    // Never leave half of a surrogate pair behind.
    if (v[cut - 1].isHighSurrogate()) {
        --cut;
    }
    return v.left(cut).trimmed();
}

IniDocument parse_ini(QByteArrayView bytes) {
    return IniDocument{split_lines(decode_text(bytes))};
}

IniDocument read_ini_file(const QString& path) {
    return IniDocument{load_lines(path, false).lines};
}

int16_t read_ini_int(const QString& section, const QString& key, const QString& path) {
    return read_ini_file(path).read_int(section, key);
}

int32_t read_ini_long(const QString& section, const QString& key, const QString& path) {
    return read_ini_file(path).read_long(section, key);
}

QString read_ini_string(const QString& section, const QString& key, const QString& path) {
    return read_ini_file(path).read_string(section, key);
}

namespace {

// Puts one key into the lines of an INI file; false when the names could not be held as given.
bool put_value(QStringList& lines, const IniValue& entry) {
    const QString section_trimmed = entry.section.trimmed();
    const QString key_trimmed = entry.key.trimmed();
    // Names that the file could not hold as given are refused instead of writing a line that
    // would read back as something else.
    if (section_trimmed.isEmpty() || section_trimmed.contains(QLatin1Char(']')) ||
        has_line_break(section_trimmed) || key_trimmed.isEmpty() ||
        key_trimmed.contains(QLatin1Char('=')) || key_trimmed.startsWith(QLatin1Char('[')) ||
        has_line_break(key_trimmed)) {
        return false;
    }
    // A line break inside a value would open a line of its own in the file.
    QString clean_value = entry.value;
    clean_value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    clean_value.replace(QLatin1Char('\n'), QLatin1Char(' '));

    const Place p = find(lines, section_trimmed);
    if (p.section_line < 0) {
        lines.append(QLatin1Char('[') + section_trimmed + QLatin1Char(']'));
        lines.append(key_trimmed + QLatin1Char('=') + clean_value);
    } else {
        const qsizetype at = find_key(lines, p, key_trimmed);
        if (at >= 0) {
            const QString& old = lines[at];
            const qsizetype eq = old.indexOf(QLatin1Char('='));
            lines[at] = old.first(eq).trimmed() + QLatin1Char('=') + clean_value;
        } else {
            qsizetype insert_at = p.section_end;
            while (insert_at > p.section_line + 1 && lines[insert_at - 1].trimmed().isEmpty()) {
                --insert_at;
            }
            lines.insert(insert_at, key_trimmed + QLatin1Char('=') + clean_value);
        }
    }
    return true;
}

}  // namespace

bool write_ini_string(const QString& section, const QString& key, const QString& value,
                      const QString& path) {
    return write_ini_strings({{section, key, value}}, path);
}

bool write_ini_strings(std::initializer_list<IniValue> values, const QString& path) {
    return write_ini_strings(std::vector<IniValue>(values), path);
}

bool put_ini_values(IniDocument& document, const std::vector<IniValue>& values) {
    QStringList lines = document.lines;
    for (const IniValue& entry : values) {
        // One bad name refuses the whole write: the file never holds half of what was asked.
        if (!put_value(lines, entry)) {
            return false;
        }
    }
    document.lines = std::move(lines);
    return true;
}

QString ini_text(const IniDocument& document) {
    QString text;
    qsizetype total = 0;
    for (const QString& line : document.lines) {
        total += line.size() + 2;
    }
    text.reserve(total);
    for (const QString& line : document.lines) {
        text += line;
        text += crlf;
    }
    return text;
}

bool write_ini_strings(const std::vector<IniValue>& values, const QString& path) {
    IniLines ini = load_lines(path, true);
    if (!ini.readable) {
        return false;
    }
    IniDocument document{std::move(ini.lines)};
    if (!put_ini_values(document, values)) {
        return false;
    }
    return replace_text_file(path, ini_text(document));
}

}  // namespace hpm
