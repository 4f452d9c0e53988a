// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

namespace hpm {

// A wide value held to the range of T: beyond either end it reads as that end. Files and
// formulas may hold any number; a narrow field takes the nearest one it can hold, never a
// wrapped one.
template <typename T>
constexpr T saturate(int64_t v) {
    if (v > std::numeric_limits<T>::max()) {
        return std::numeric_limits<T>::max();
    }
    if (v < std::numeric_limits<T>::min()) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(v);
}

}  // namespace hpm
