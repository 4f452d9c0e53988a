// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

namespace hpm {

// The program's windows. A new window is a value here and a row in window_table; the
// compiler then names every switch that has to learn it (the program's wiring, the Qt host).
enum class WindowId { aanmeldfrm, hpm1, instfrm, resfrm, helpfrm, aboutfrm };

struct WindowInfo {
    WindowId id;
    const char* name;  // the window's object name, as scenarios and the views know it
    bool modal;        // opened over the start or the machine window, which wait for it
};

// In the order of WindowId.
inline constexpr std::array<WindowInfo, 6> window_table{{
    {WindowId::aanmeldfrm, "aanmeldfrm", false},
    {WindowId::hpm1, "hpm1", false},
    {WindowId::instfrm, "instfrm", true},
    {WindowId::resfrm, "resfrm", true},
    {WindowId::helpfrm, "helpfrm", true},
    {WindowId::aboutfrm, "aboutfrm", true},
}};

constexpr bool window_table_in_order() {
    for (size_t i = 0; i < window_table.size(); ++i) {
        if (static_cast<size_t>(window_table[i].id) != i)
            return false;
    }
    return true;
}
static_assert(window_table_in_order());

constexpr const WindowInfo& window_info(WindowId id) {
    return window_table[static_cast<size_t>(id)];
}

inline QString window_name(WindowId id) {
    return QLatin1String(window_info(id).name);
}

// The window of an object name; nullptr when there is none.
inline const WindowInfo* find_window(const QString& name) {
    for (const WindowInfo& w : window_table) {
        if (name == QLatin1String(w.name))
            return &w;
    }
    return nullptr;
}

}  // namespace hpm
