// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "view_table.h"

#include "advice_panel.h"
#include "mistakes_view.h"
#include "replay_panel.h"
#include "workshop_settings_view.h"
#include "workshop_sums_view.h"

namespace hpm::begeleider {

// A new view of the class is one more line here.
const std::vector<ClassViewEntry>& class_views() {
    static const std::vector<ClassViewEntry> views = {
        {QStringLiteral("Fouten"),
         [](klas::ClassSource& source, QWidget* parent) {
             return new MistakesView(source, parent);
         }},
        {QStringLiteral("Sommen"),
         [](klas::ClassSource& source, QWidget* parent) { return new SumsView(source, parent); }},
        {QStringLiteral("Standaardinstellingen"),
         [](klas::ClassSource& source, QWidget* parent) {
             return new DefaultSettingsView(source, parent);
         }},
    };
    return views;
}

// A new panel of the pupil view is one more line here.
const std::vector<PupilPanelEntry>& pupil_panels() {
    static const std::vector<PupilPanelEntry> panels = {
        {QStringLiteral("Advies"), make_advice_panel},
        {QStringLiteral("Naspelen"), make_replay_panel},
    };
    return panels;
}

}  // namespace hpm::begeleider
