// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "view_table.h"

namespace hpm::begeleider {

// A new view of the class is one more line here.
const std::vector<ClassViewEntry>& class_views() {
    static const std::vector<ClassViewEntry> views = {};
    return views;
}

// A new panel of the pupil view is one more line here.
const std::vector<PupilPanelEntry>& pupil_panels() {
    static const std::vector<PupilPanelEntry> panels = {};
    return panels;
}

}  // namespace hpm::begeleider
