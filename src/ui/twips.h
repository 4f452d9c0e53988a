// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <cmath>

namespace hpm {

// How many times their design size the windows are drawn (the pupil's Ctrl+plus); fonts
// follow it too. Set only while no window is being built.
inline double& ui_scale() {
    static double scale = 1.0;
    return scale;
}

// The windows were designed in twips: 15 of them make one logical pixel at the design size,
// and Qt scales logical pixels on high-DPI screens.
inline int px(int twips) {
    return static_cast<int>(std::lround(twips / 15.0 * ui_scale()));
}
inline QRect tw_rect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

}  // namespace hpm
