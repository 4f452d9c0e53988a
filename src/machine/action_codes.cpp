// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/action_codes.h"

namespace hpm {

namespace {

QStringView view(std::u16string_view s) {
    return {s.data(), static_cast<qsizetype>(s.size())};
}

}  // namespace

QString action_code_text(ActionCode c) {
    // Built once: the machine records a code on every press.
    static const auto texts = [] {
        std::array<QString, action_code_table.size()> t;
        for (size_t i = 0; i < t.size(); ++i) t[i] = view(action_code_table[i].code).toString();
        return t;
    }();
    return texts[static_cast<size_t>(c)];
}

std::optional<ActionCode> action_code_named(QStringView code) {
    for (const ActionCodeEntry& e : action_code_table) {
        if (code == view(e.code))
            return e.id;
    }
    return std::nullopt;
}

}  // namespace hpm
