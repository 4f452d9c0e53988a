// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/class_list.h"

#include <algorithm>

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/text_file.h"
#include "pupil/identity.h"

namespace hpm::klas {

namespace {

constexpr qint64 max_list_bytes = qint64{1024} * 1024;

}  // namespace

QString class_list_file_name() {
    return QStringLiteral("klaslijst.txt");
}

QString comparable_name(const QString& full_name) {
    const QString name = full_name.trimmed();
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return ini_value_cut(derive_hele_naam(name, QString()));
    return ini_value_cut(derive_hele_naam(name.first(blank), name.sliced(blank + 1)));
}

ClassList parse_class_list(QByteArrayView bytes) {
    ClassList list;
    for (const QString& line : split_lines(decode_text(bytes))) {
        const QString name = comparable_name(line);
        // No one types a control character at sign-in: such a line is no name (nor is a NUL
        // that a damaged file is full of).
        const bool typed = std::none_of(
            name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
        if (name.isEmpty() || !typed || list.names.contains(name))
            continue;
        list.names << name;
    }
    return list;
}

std::optional<ClassList> read_class_list(const QString& folder) {
    const FileBytes read =
        read_file_bytes(join_path(folder, class_list_file_name()), max_list_bytes);
    if (read.open != FileOpen::opened)
        return std::nullopt;
    return parse_class_list(read.bytes);
}

}  // namespace hpm::klas
