// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/screen_model.h"

namespace hpm {

// The screen model of the machine window hpm1.
class MachineWindow : public WindowModel {
  public:
    MachineWindow();

    // Worksheet panel and its contents. The two layout panels carry their left position in
    // twips in `value` (200 or 4845, by lijst_links).
    HPM_CONTROL(Panel3D6, ControlKind::panel);
    HPM_CONTROL(Label3, ControlKind::label);      // the sum heading
    HPM_CONTROL(Picture1, ControlKind::picture);  // width in twips in `value`
    HPM_CONTROL(Frame1, ControlKind::frame);      // the rule between the columns
    HPM_CONTROL(List1, ControlKind::list_box);    // the worksheet
    // Control panel.
    HPM_CONTROL(Panel3D2, ControlKind::panel);
    HPM_CONTROL(Label1, ControlKind::label);    // rest display
    HPM_CONTROL(Panel3D9, ControlKind::panel);  // cover over Label1
    HPM_CONTROL(Label2, ControlKind::label);    // multiplication bar
    HPM_CONTROL(fac_1, ControlKind::button, QStringLiteral("1 x"));
    HPM_CONTROL(fac_10, ControlKind::button, QStringLiteral("10 x"));
    HPM_CONTROL(fac_100, ControlKind::button, QStringLiteral("100 x"));
    HPM_CONTROL(fac_1000, ControlKind::button, QStringLiteral("1000 x"));
    HPM_CONTROL(eraf, ControlKind::button, QStringLiteral("Hap eraf"));
    HPM_CONTROL(somaf, ControlKind::button, QStringLiteral("Som klaar"));
    HPM_CONTROL(erbij, ControlKind::button, QStringLiteral("Hap erbij"));
    HPM_CONTROL(herstel, ControlKind::button, QStringLiteral("Herstel"));
    HPM_CONTROL(Label8, ControlKind::label);    // message line
    HPM_CONTROL(Label4, ControlKind::label);    // time score
    HPM_CONTROL(Label5, ControlKind::label);    // accuracy
    HPM_CONTROL(Label6, ControlKind::label);    // efficiency 1
    HPM_CONTROL(Label7, ControlKind::label);    // efficiency 2
    HPM_CONTROL(Text1, ControlKind::text_box);  // the answer box
    HPM_CONTROL(Panel3D4, ControlKind::panel);  // sum number and level
    HPM_CONTROL(OK, ControlKind::button, QStringLiteral("OK"));
    HPM_CONTROL(stop, ControlKind::button, QStringLiteral("HPM Stoppen"));
    HPM_CONTROL(demostop, ControlKind::button, QStringLiteral("DEMO Stoppen"));
    HPM_CONTROL(Panel3D10, ControlKind::panel, QStringLiteral("Deze som wordt eerst afgemaakt!"));
    // The demo's red highlights: fac_1, fac_10, fac_100, fac_1000, eraf, somaf, OK.
    HPM_CONTROL(Shape2, ControlKind::shape);
    HPM_CONTROL(Shape3, ControlKind::shape);
    HPM_CONTROL(Shape4, ControlKind::shape);
    HPM_CONTROL(Shape5, ControlKind::shape);
    HPM_CONTROL(Shape6, ControlKind::shape);
    HPM_CONTROL(Shape7, ControlKind::shape);
    HPM_CONTROL(Shape8, ControlKind::shape);
    // Menus "&Hapmolen" (hpm) and "&Help" (help).
    HPM_CONTROL(einde, ControlKind::menu_item, QStringLiteral("HPM &verlaten"));
    HPM_CONTROL(helpwerk, ControlKind::menu_item, QStringLiteral("Hoe &werkt de hapmolen ?"));
    HPM_CONTROL(helpbuttons, ControlKind::menu_item, QStringLiteral("Wat &betekenen de buttons ?"));
    HPM_CONTROL(info, ControlKind::menu_item, QStringLiteral("&Informatie"));

    // The window has no close item: it is left only through its own buttons and menu.
    bool has_close_item = false;
    // How many lines of List1 fit in view; the window reports it (the runner: 16).
    int list_lines_in_view = 16;

    // The four factor buttons, by place: "1 x", "10 x", "100 x", "1000 x".
    std::array<Control*, 4> factor_buttons() { return {&fac_1, &fac_10, &fac_100, &fac_1000}; }
    // The buttons that work on the sum: the factor buttons, "Hap eraf", "Som klaar", "Hap erbij"
    // and "Herstel".
    std::array<Control*, 8> sum_buttons() {
        return {&fac_1, &fac_10, &fac_100, &fac_1000, &eraf, &somaf, &erbij, &herstel};
    }
    // The four labels of the running scores.
    std::array<Control*, 4> score_labels() { return {&Label4, &Label5, &Label6, &Label7}; }
};

}  // namespace hpm
