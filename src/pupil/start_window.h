// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ports.h"
#include "core/session.h"
#include "core/window.h"

namespace hpm {

// The screen model of the start window aanmeldfrm.
class StartWindow : public WindowModel {
  public:
    StartWindow();

    HPM_CONTROL(vnaamlab, ControlKind::label, QStringLiteral("Type hier je voornaam in:"));
    HPM_CONTROL(vnaamtxt, ControlKind::text_box);
    HPM_CONTROL(vnaamklaarbut, ControlKind::button, QStringLiteral("Voornaam klaar"));
    HPM_CONTROL(anaamlab, ControlKind::label, QStringLiteral("Type hier je achternaam in:"));
    HPM_CONTROL(anaamtxt, ControlKind::text_box);
    HPM_CONTROL(anaamklaarbut, ControlKind::button, QStringLiteral("Achternaam klaar"));
    HPM_CONTROL(bestaandbut, ControlKind::ribbon);
    HPM_CONTROL(bestaandlab, ControlKind::label,
                QStringLiteral("Klik op deze knop als je al eerder met de HPM hebt gewerkt"));
    HPM_CONTROL(nieuwbut, ControlKind::ribbon);
    HPM_CONTROL(nieuwlab, ControlKind::label,
                QStringLiteral("Klik op deze knop als je voor het eerst met de HPM werkt"));
    HPM_CONTROL(demobut, ControlKind::ribbon);
    HPM_CONTROL(demobutlab, ControlKind::label,
                QStringLiteral("Klik op deze knop als je eerst een demo wilt zien"));
    HPM_CONTROL(startbut, ControlKind::button, QStringLiteral("Start de Hapmolen !"));
    HPM_CONTROL(Panel3D_date, ControlKind::panel);
    HPM_CONTROL(stopbut, ControlKind::button, QStringLiteral("HPM Stoppen"));
    // Menus "&Hapmolen" (hpm), "&Opties" (opties) and "&Help" (help).
    HPM_CONTROL(einde, ControlKind::menu_item, QStringLiteral("HPM &verlaten"));
    HPM_CONTROL(result, ControlKind::menu_item, QStringLiteral("&Resultaten ..."));
    HPM_CONTROL(instel, ControlKind::menu_item, QStringLiteral("&Instellingen ..."));
    HPM_CONTROL(subhelp, ControlKind::menu_item, QStringLiteral("&Help"));
    HPM_CONTROL(info, ControlKind::menu_item, QStringLiteral("&Informatie"));
};

// The event handlers of the start window: start-up, sign-in, the start button, the demo
// ribbon, the menus and the stop button.
class StartWindowLogic : public Window {
  public:
    StartWindowLogic(Session& s, StartWindow& w, Ports& io) : s_(s), w_(w), io_(io) {}
    WindowModel& model() override { return w_; }

    void loaded() override;  // the load handler, ending with reset_session
    void pressed(Control& c) override;
    void focused(Control& c) override;
    void typed(Control& c) override;
    void menu_opened(const QString& menu) override;
    void menu_chosen(Control& item) override;

    StartWindow& window() { return w_; }
    // The pupil has said to be a returning one ("bestaandbut" is down).
    bool returning_pupil_chosen() const { return w_.bestaandbut.down; }
    // The demo has ended: its ribbon comes back up as if the pupil had released it, so the
    // start button reads and acts as the start of real work again.
    void demo_ended();

  private:
    void move_focus(Control& c);
    bool names_present() const;
    bool refuse_unsafe_names(Control& ribbon);
    bool refuse_locked_pupil(Control& ribbon);
    bool refuse_files_out_of_folder(Control& ribbon);
    bool refuse_unwritable_folder(Control& ribbon);
    // Two pupils' files that cannot be told apart: only the supervisor can sort them out.
    void naming_problem();
    void new_pupil_pressed();
    void returning_pupil_pressed();
    void after_ribbon(bool chosen, bool new_pupil);
    void demo_ribbon_pressed();
    void start_pressed();
    void stop_asked();
    void opties_opened();

    Session& s_;
    StartWindow& w_;
    Ports& io_;
    // Once a pupil has signed in, the sign-in is final for this run: its controls no longer
    // change, so the pupil's file and paths cannot be swapped from under the session.
    bool signed_in_ = false;
};

}  // namespace hpm
