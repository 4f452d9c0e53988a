// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/dialog_logic.h"

namespace hpm {

class SettingsWindow : public WindowModel {
  public:
    SettingsWindow();

    Control divbutyesno{
        "divbutyesno", ControlKind::check_box,
        QStringLiteral("Per hap verschillende factorbuttons (overrulet klassiek algoritme)")};
    Control halfyesno{"halfyesno", ControlKind::check_box,
                      QStringLiteral("Weergave opbouw quotient")};
    Control vermbaryesno{"vermbaryesno", ControlKind::check_box,
                         QStringLiteral("Tussenresultaat in vermenigvuldigbalk")};
    Control listleftyesno{"listleftyesno", ControlKind::check_box,
                          QStringLiteral("Lijst links, buttons rechts")};
    Control randsomyesno{"randsomyesno", ControlKind::check_box,
                         QStringLiteral("Klassiek algoritme (overrulet beperkingen)")};
    Control Frame3D1{"Frame3D1", ControlKind::frame, QStringLiteral("Weergave som")};
    Control dispdots{"dispdots", ControlKind::option, QStringLiteral("met dubbele punt  100 : 10")};
    Control dispslash{"dispslash", ControlKind::option,
                      QStringLiteral("met schuine streep  10 / 100 \\")};
    Control Frame3D2{"Frame3D2", ControlKind::frame, QStringLiteral("Tijdslimiet")};
    Control timetext{"timetext", ControlKind::text_box, QStringLiteral("1200")};
    Control Label5{"Label5", ControlKind::label, QStringLiteral("seconden")};
    Control Label6{"Label6", ControlKind::label,
                   QStringLiteral("(korter dan 1 s = geen tijdslimiet)")};
    Control Frame3D3{"Frame3D3", ControlKind::frame, QStringLiteral("Snelheid demo")};
    Control Label2{"Label2", ControlKind::label, QStringLiteral("langzaam")};
    Control demospeedscroll{"demospeedscroll", ControlKind::scroll_bar};
    Control Label3{"Label3", ControlKind::label, QStringLiteral("snel")};
    Control SSFrame3{"SSFrame3", ControlKind::frame, QStringLiteral("Beperkingen")};
    Control consyesno{"consyesno", ControlKind::option, QStringLiteral("Geen beperk.")};
    Control cons1{"cons1", ControlKind::option, QStringLiteral("Alleen eenh.")};
    Control cons10{"cons10", ControlKind::option, QStringLiteral("Eenh + tient.")};
    Control cons100{"cons100", ControlKind::option, QStringLiteral("Alle beperk.")};
    Control Beperkaanvang{"Beperkaanvang", ControlKind::frame,
                          QStringLiteral("Aanvang beperkingen")};
    Control Label4{"Label4", ControlKind::label, QStringLiteral("Na")};
    Control constext{"constext", ControlKind::text_box, QStringLiteral("9")};
    Control Label1{"Label1", ControlKind::label, QStringLiteral("sommen")};
    Control Label7{"Label7", ControlKind::label, QStringLiteral("(minder dan 1 som = direct)")};
    Control instok{"instok", ControlKind::button, QStringLiteral("Ok")};
    Control instcancel{"instcancel", ControlKind::button, QStringLiteral("Annuleren")};
};

// The settings dialog: shows ten settings and, after a confirmation, stores them in the session
// and in the signed-in pupil's file. init.ini is never written.
class SettingsWindowLogic : public DialogLogic<SettingsWindow> {
  public:
    using DialogLogic::DialogLogic;
    void loaded() override;
    void pressed(Control& c) override;
};

}  // namespace hpm
