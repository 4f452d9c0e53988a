// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/reset_memory.h"

#include <QRegularExpression>

#include "core/paths.h"

namespace hpm::klas {

namespace {

const QString section = QStringLiteral("opnieuw begonnen");
const QString class_set_section = QStringLiteral("klassenset");

QString entry_key(const QString& pupil_key) {
    return QString::fromLatin1(pupil_key.toUtf8().toHex());
}

std::optional<int> count(QStringView text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 0 || !text.front().isDigit())
        return std::nullopt;
    return n;
}

}  // namespace

QString reset_memory_file_name() {
    return QStringLiteral("hapmolen-begeleider.ini");
}

std::optional<ResetPoint> ResetMemory::point(const QString& pupil_key) const {
    const std::optional<QString> value = file.value(section, entry_key(pupil_key));
    if (!value)
        return std::nullopt;
    const QStringList parts = value->simplified().split(QLatin1Char(' '));
    if (parts.size() != 2)
        return std::nullopt;
    const auto sums = count(parts[0]);
    const auto sessions = count(parts[1]);
    if (!sums || !sessions)
        return std::nullopt;
    return ResetPoint{*sums, *sessions};
}

std::optional<ClassSetPoint> ResetMemory::class_set(const QString& pupil_key) const {
    const std::optional<QString> value = file.value(class_set_section, entry_key(pupil_key));
    if (!value)
        return std::nullopt;
    // Digits only, so no sign; the file name is the rest of the line and may hold blanks.
    static const QRegularExpression form(QStringLiteral(R"(^(\d+) +(\d+) +(\S.*)$)"));
    const QRegularExpressionMatch m = form.match(value->trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const auto next = count(m.capturedView(1));
    const auto spread = count(m.capturedView(2));
    // Trimmed the way every other reader trims, so a blank that only Unicode calls one (a
    // no-break space) does not stay on the name.
    const QString name = m.captured(3).trimmed();
    if (!next || !spread || name.isEmpty())
        return std::nullopt;
    return ClassSetPoint{*next, *spread, name};
}

ResetMemory parse_reset_memory(QByteArrayView bytes) {
    return {parse_ini(bytes)};
}

ResetMemory read_reset_memory(const QString& folder) {
    // The INI reader opens carefully: a link or a special file reads as no memory.
    return {read_ini_file(join_path(folder, reset_memory_file_name()))};
}

QString reset_section_name() {
    return section;
}

QString class_set_section_name() {
    return class_set_section;
}

QString reset_memory_key(const QString& pupil_key) {
    return entry_key(pupil_key);
}

}  // namespace hpm::klas
