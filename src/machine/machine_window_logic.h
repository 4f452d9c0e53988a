// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/window.h"
#include "machine.h"

namespace hpm {

// The event handlers of hpm1: every machine button goes to the one dispatcher; "HPM Stoppen"
// asks first; "DEMO Stoppen" and the menus have handlers of their own.
class MachineWindowLogic : public Window {
  public:
    MachineWindowLogic(Session& s, MachineWindow& w, Ports& io) : m_{s, w, io} {}
    WindowModel& model() override { return m_.w; }
    Machine& machine() { return m_; }

    void loaded() override;
    void pressed(Control& c) override;
    void menu_chosen(Control& item) override;

  private:
    Machine m_;
};

}  // namespace hpm
