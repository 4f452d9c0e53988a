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
    HPM_CONTROL_AS(worksheet_panel, "Panel3D6", ControlKind::panel);
    HPM_CONTROL_AS(sum_heading, "Label3", ControlKind::label);
    // A strip masking the list's top edge under the heading; its width in twips in `value`.
    HPM_CONTROL_AS(heading_strip, "Picture1", ControlKind::picture);
    HPM_CONTROL_AS(column_rule, "Frame1", ControlKind::frame);  // the rule between the columns
    HPM_CONTROL_AS(worksheet_list, "List1", ControlKind::list_box);
    // Control panel.
    HPM_CONTROL_AS(control_panel, "Panel3D2", ControlKind::panel);
    HPM_CONTROL_AS(rest_display, "Label1", ControlKind::label);        // what is left : the divisor
    HPM_CONTROL_AS(rest_cover, "Panel3D9", ControlKind::panel);        // cover over rest_display
    HPM_CONTROL_AS(multiplication_bar, "Label2", ControlKind::label);  // the bite being built
    HPM_CONTROL(fac_1, ControlKind::button, QStringLiteral("1 x"));
    HPM_CONTROL(fac_10, ControlKind::button, QStringLiteral("10 x"));
    HPM_CONTROL(fac_100, ControlKind::button, QStringLiteral("100 x"));
    HPM_CONTROL(fac_1000, ControlKind::button, QStringLiteral("1000 x"));
    HPM_CONTROL(eraf, ControlKind::button, QStringLiteral("Hap eraf"));
    HPM_CONTROL(somaf, ControlKind::button, QStringLiteral("Som klaar"));
    HPM_CONTROL(erbij, ControlKind::button, QStringLiteral("Hap erbij"));
    HPM_CONTROL(herstel, ControlKind::button, QStringLiteral("Herstel"));
    // The score header, the questions and the answers' feedback.
    HPM_CONTROL_AS(message_line, "Label8", ControlKind::label);
    HPM_CONTROL_AS(time_score, "Label4", ControlKind::label);
    HPM_CONTROL_AS(accuracy_score, "Label5", ControlKind::label);
    HPM_CONTROL_AS(efficiency1_score, "Label6", ControlKind::label);
    HPM_CONTROL_AS(efficiency2_score, "Label7", ControlKind::label);
    HPM_CONTROL_AS(answer_box, "Text1", ControlKind::text_box);
    // The bottom panel; its caption shows the sum's number and level.
    HPM_CONTROL_AS(sum_status_panel, "Panel3D4", ControlKind::panel);
    HPM_CONTROL(OK, ControlKind::button, QStringLiteral("OK"));
    HPM_CONTROL(stop, ControlKind::button, QStringLiteral("HPM Stoppen"));
    HPM_CONTROL(demostop, ControlKind::button, QStringLiteral("DEMO Stoppen"));
    HPM_CONTROL_AS(finish_notice, "Panel3D10", ControlKind::panel,
                   QStringLiteral("Deze som wordt eerst afgemaakt!"));
    // The demo's red frames round the button it is about to press.
    HPM_CONTROL_AS(fac_1_highlight, "Shape2", ControlKind::shape);
    HPM_CONTROL_AS(fac_10_highlight, "Shape3", ControlKind::shape);
    HPM_CONTROL_AS(fac_100_highlight, "Shape4", ControlKind::shape);
    HPM_CONTROL_AS(fac_1000_highlight, "Shape5", ControlKind::shape);
    HPM_CONTROL_AS(eraf_highlight, "Shape6", ControlKind::shape);
    HPM_CONTROL_AS(somaf_highlight, "Shape7", ControlKind::shape);
    HPM_CONTROL_AS(ok_highlight, "Shape8", ControlKind::shape);
    // Menus "&Hapmolen" (hpm) and "&Help" (help).
    HPM_CONTROL(einde, ControlKind::menu_item, QStringLiteral("HPM &verlaten"));
    HPM_CONTROL(helpwerk, ControlKind::menu_item, QStringLiteral("Hoe &werkt de hapmolen ?"));
    HPM_CONTROL(helpbuttons, ControlKind::menu_item, QStringLiteral("Wat &betekenen de buttons ?"));
    HPM_CONTROL(info, ControlKind::menu_item, QStringLiteral("&Informatie"));

    // The window has no close item: it is left only through its own buttons and menu.
    bool has_close_item = false;
    // How many lines of worksheet_list fit in view; the window reports it (the runner: 16).
    int list_lines_in_view = 16;

    // The four factor buttons, by place: "1 x", "10 x", "100 x", "1000 x".
    std::array<Control*, 4> factor_buttons() { return {&fac_1, &fac_10, &fac_100, &fac_1000}; }
    // The buttons that work on the sum: the factor buttons, "Hap eraf", "Som klaar", "Hap erbij"
    // and "Herstel".
    std::array<Control*, 8> sum_buttons() {
        return {&fac_1, &fac_10, &fac_100, &fac_1000, &eraf, &somaf, &erbij, &herstel};
    }
    // The four labels of the running scores.
    std::array<Control*, 4> score_labels() {
        return {&time_score, &accuracy_score, &efficiency1_score, &efficiency2_score};
    }
};

}  // namespace hpm
