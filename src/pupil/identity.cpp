// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil/identity.h"

#include "core/paths.h"
#include "core/startup.h"

namespace hpm {

namespace {

// The first n characters, counted as code points, so that a letter outside the Basic
// Multilingual Plane is never cut in half.
QString first_code_points(const QString& text, int n) {
    qsizetype end = 0;
    // Here n limits the characters taken while end counts UTF-16 units, so a text shorter than n
    // comes back whole.
    for (int taken = 0; taken < n && end < text.size(); ++taken) {
        // A surrogate without its partner counts as one character of one unit.
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size() &&
                          text.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

QString last_word(const QString& surname) {
    QString rest = surname.trimmed();
    // Each pass drops everything through the first blank, so "van den Berg" becomes "den Berg",
    // then "Berg". The trim beforehand matters: a trailing blank would leave an empty word.
    for (qsizetype blank = rest.indexOf(QLatin1Char(' ')); blank >= 0;
         blank = rest.indexOf(QLatin1Char(' '))) {
        rest.remove(0, blank + 1);
    }
    return rest;
}

bool is_control(char32_t c) {
    // The second range takes in DEL (0x7f) as well as the C1 controls.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

}  // namespace

QString derive_pupil_key(const QString& first_name, const QString& surname) {
    // "Willem" and "van den Berg" give "wille" + "Ber", so "willeBer". The cut comes before the
    // lower-casing, which can change a text's length.
    return first_code_points(first_name.trimmed(), 5).toLower() +
           first_code_points(last_word(surname), 3);
}

QString derive_hele_naam(const QString& first_name, const QString& surname) {
    return (first_name.trimmed() + QLatin1Char(' ') + surname.trimmed()).toLower();
}

void set_pupil_paths(Session& s, const QString& first_name, const QString& surname) {
    s.hele_naam = derive_hele_naam(first_name, surname);
    set_pupil_key(s, derive_pupil_key(first_name, surname));
}

// Leaves hele_naam as it was; set_pupil_paths fills that in from the typed names.
void set_pupil_key(Session& s, const QString& key) {
    s.pupil_key = key;
    s.pupil_ini_path = join_path(s.program_folder, s.pupil_key + QStringLiteral(".ini"));
    s.pupil_log_path = join_path(s.program_folder, s.pupil_key + QStringLiteral(".log"));
    s.pupil_dat_path = join_path(s.program_folder, s.pupil_key + QStringLiteral(".dat"));
    set_help_paths(s);
}

bool name_is_unsafe_for_files(const QString& name) {
    // Two dots in a row are refused anywhere in the name; a single dot passes.
    if (name.contains(QStringLiteral("..")))
        return true;
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    for (char32_t c : name.toUcs4()) {
        // The ASCII test comes first, so no code point too large for one QChar is converted.
        if (is_control(c) || (c < 0x80 && refused.contains(QChar(c))))
            return true;
    }
    return false;
}

}  // namespace hpm
