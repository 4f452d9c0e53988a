// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/dialog_logic.h"

namespace hpm {

// Lays out a settings dialog as a window model whose members are its controls, each given a kind
// and, except for the scroll bar, a Dutch text. The model holds no behaviour of its own. That
// belongs to the logic class below, which is built on this model and overrides one hook for
// loading and one for presses.
class SettingsWindow : public WindowModel {
  public:
    SettingsWindow();

    // The captions set a precedence: this choice overrules the classical algorithm, and the
    // classical algorithm (randsomyesno) in turn overrules the restrictions.
    HPM_CONTROL(
        divbutyesno, ControlKind::check_box,
        QStringLiteral("Per hap verschillende factorbuttons (overrulet klassiek algoritme)"));
    HPM_CONTROL(halfyesno, ControlKind::check_box, QStringLiteral("Weergave opbouw quotient"));
    HPM_CONTROL(vermbaryesno, ControlKind::check_box,
                QStringLiteral("Tussenresultaat in vermenigvuldigbalk"));
    HPM_CONTROL(listleftyesno, ControlKind::check_box,
                QStringLiteral("Lijst links, buttons rechts"));
    HPM_CONTROL(randsomyesno, ControlKind::check_box,
                QStringLiteral("Klassiek algoritme (overrulet beperkingen)"));
    HPM_CONTROL(Frame3D1, ControlKind::frame, QStringLiteral("Weergave som"));
    HPM_CONTROL(dispdots, ControlKind::option, QStringLiteral("met dubbele punt  100 : 10"));
    HPM_CONTROL(dispslash, ControlKind::option, QStringLiteral("met schuine streep  10 / 100 \\"));
    HPM_CONTROL(Frame3D2, ControlKind::frame, QStringLiteral("Tijdslimiet"));
    // Read with the labels after it: 1200 seconds is 20 minutes, and an entry below 1 means no
    // time limit.
    HPM_CONTROL(timetext, ControlKind::text_box, QStringLiteral("1200"));
    HPM_CONTROL(Label5, ControlKind::label, QStringLiteral("seconden"));
    HPM_CONTROL(Label6, ControlKind::label, QStringLiteral("(korter dan 1 s = geen tijdslimiet)"));
    HPM_CONTROL(Frame3D3, ControlKind::frame, QStringLiteral("Snelheid demo"));
    HPM_CONTROL(Label2, ControlKind::label, QStringLiteral("langzaam"));
    HPM_CONTROL(demospeedscroll, ControlKind::scroll_bar);
    HPM_CONTROL(Label3, ControlKind::label, QStringLiteral("snel"));
    HPM_CONTROL(SSFrame3, ControlKind::frame, QStringLiteral("Beperkingen"));
    // Despite its name this is an option button, not a check box: it is the "none" choice beside
    // cons1, cons10 and cons100.
    HPM_CONTROL(consyesno, ControlKind::option, QStringLiteral("Geen beperk."));
    HPM_CONTROL(cons1, ControlKind::option, QStringLiteral("Alleen eenh."));
    HPM_CONTROL(cons10, ControlKind::option, QStringLiteral("Eenh + tient."));
    HPM_CONTROL(cons100, ControlKind::option, QStringLiteral("Alle beperk."));
    HPM_CONTROL(Beperkaanvang, ControlKind::frame, QStringLiteral("Aanvang beperkingen"));
    HPM_CONTROL(Label4, ControlKind::label, QStringLiteral("Na"));
    // Reads as "Na 9 sommen"; per Label7 an entry below 1 means the restrictions apply at once.
    HPM_CONTROL(constext, ControlKind::text_box, QStringLiteral("9"));
    HPM_CONTROL(Label1, ControlKind::label, QStringLiteral("sommen"));
    HPM_CONTROL(Label7, ControlKind::label, QStringLiteral("(minder dan 1 som = direct)"));
    HPM_CONTROL(instok, ControlKind::button, QStringLiteral("Ok"));
    HPM_CONTROL(instcancel, ControlKind::button, QStringLiteral("Annuleren"));
};

// The settings dialog: shows ten settings and, after a confirmation, stores them in the session
// and in the signed-in pupil's file. init.ini is never written.
class SettingsWindowLogic : public DialogLogic<SettingsWindow> {
  public:
    using DialogLogic::DialogLogic;
    void loaded() override;
    // Receives the pressed control by reference, so this one override has to tell the controls
    // apart itself.
    void pressed(Control& c) override;
};

}  // namespace hpm
