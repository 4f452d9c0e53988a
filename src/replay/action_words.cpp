// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/action_words.h"

#include "machine/action_codes.h"

namespace hpm::klas {

// Puts trail codes and waiting times into Dutch text; both code functions rest on
// action_code_named, so a code is known here exactly when that lookup finds it.
bool is_action_code(QStringView code) {
    return action_code_named(code).has_value();
}

QString action_words(QStringView code) {
    if (const std::optional<ActionCode> c = action_code_named(code)) {
        const std::u16string_view words = action_code_entry(*c).words;
        // The size is passed because a string view need not end in a null.
        return QString::fromUtf16(words.data(), static_cast<qsizetype>(words.size()));
    }
    return QStringLiteral("onbekende code \"%1\"").arg(code);
}

QString seconds_words(int seconds) {
    return seconds == 1 ? QStringLiteral("na 1 seconde")
                        : QStringLiteral("na %1 seconden").arg(seconds);
}

}  // namespace hpm::klas
