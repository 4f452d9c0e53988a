// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ports.h"
#include "core/session.h"
#include "machine_window.h"

namespace hpm {

// What the machine's procedures work on: the session, the machine window's screen model and
// the ports.
struct Machine {
    Session& s;
    MachineWindow& w;
    Ports& io;
};

// The buttons the dispatcher knows, in the order it tests them. `other` stands for any control
// that is no machine button: the event then only does its timing.
enum class MachineButton {
    fac_1,
    fac_10,
    fac_100,
    fac_1000,
    eraf,
    erbij,
    somaf,
    OK,
    herstel,
    stop,
    other
};

MachineButton machine_button_named(const QString& object_name);

// The control of the machine window a button stands for; "Herstel" for those without one of
// their own.
Control MachineWindow::*machine_button_control(MachineButton b);

}  // namespace hpm
