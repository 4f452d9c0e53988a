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
    Control Panel3D6{"Panel3D6", ControlKind::panel};
    Control Label3{"Label3", ControlKind::label};        // the sum heading
    Control Picture1{"Picture1", ControlKind::picture};  // width in twips in `value`
    Control Frame1{"Frame1", ControlKind::frame};        // the rule between the columns
    Control List1{"List1", ControlKind::list_box};       // the worksheet
    // Control panel.
    Control Panel3D2{"Panel3D2", ControlKind::panel};
    Control Label1{"Label1", ControlKind::label};      // rest display
    Control Panel3D9{"Panel3D9", ControlKind::panel};  // cover over Label1
    Control Label2{"Label2", ControlKind::label};      // multiplication bar
    Control fac_1{"fac_1", ControlKind::button, QStringLiteral("1 x")};
    Control fac_10{"fac_10", ControlKind::button, QStringLiteral("10 x")};
    Control fac_100{"fac_100", ControlKind::button, QStringLiteral("100 x")};
    Control fac_1000{"fac_1000", ControlKind::button, QStringLiteral("1000 x")};
    Control eraf{"eraf", ControlKind::button, QStringLiteral("Hap eraf")};
    Control somaf{"somaf", ControlKind::button, QStringLiteral("Som klaar")};
    Control erbij{"erbij", ControlKind::button, QStringLiteral("Hap erbij")};
    Control herstel{"herstel", ControlKind::button, QStringLiteral("Herstel")};
    Control Label8{"Label8", ControlKind::label};      // message line
    Control Label4{"Label4", ControlKind::label};      // time score
    Control Label5{"Label5", ControlKind::label};      // accuracy
    Control Label6{"Label6", ControlKind::label};      // efficiency 1
    Control Label7{"Label7", ControlKind::label};      // efficiency 2
    Control Text1{"Text1", ControlKind::text_box};     // the answer box
    Control Panel3D4{"Panel3D4", ControlKind::panel};  // sum number and level
    Control OK{"OK", ControlKind::button, QStringLiteral("OK")};
    Control stop{"stop", ControlKind::button, QStringLiteral("HPM Stoppen")};
    Control demostop{"demostop", ControlKind::button, QStringLiteral("DEMO Stoppen")};
    Control Panel3D10{"Panel3D10", ControlKind::panel,
                      QStringLiteral("Deze som wordt eerst afgemaakt!")};
    // The demo's red highlights: fac_1, fac_10, fac_100, fac_1000, eraf, somaf, OK.
    Control Shape2{"Shape2", ControlKind::shape};
    Control Shape3{"Shape3", ControlKind::shape};
    Control Shape4{"Shape4", ControlKind::shape};
    Control Shape5{"Shape5", ControlKind::shape};
    Control Shape6{"Shape6", ControlKind::shape};
    Control Shape7{"Shape7", ControlKind::shape};
    Control Shape8{"Shape8", ControlKind::shape};
    // Menus "&Hapmolen" (hpm) and "&Help" (help).
    Control einde{"einde", ControlKind::menu_item, QStringLiteral("HPM &verlaten")};
    Control helpwerk{"helpwerk", ControlKind::menu_item,
                     QStringLiteral("Hoe &werkt de hapmolen ?")};
    Control helpbuttons{"helpbuttons", ControlKind::menu_item,
                        QStringLiteral("Wat &betekenen de buttons ?")};
    Control info{"info", ControlKind::menu_item, QStringLiteral("&Informatie")};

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
