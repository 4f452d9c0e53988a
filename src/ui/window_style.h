// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QWidget>

namespace hpm {

// The fonts are given in points at the windows' design size and grow with ui_scale().
// "MS Sans Serif" where it exists, the system's sans font elsewhere.
QFont sans_font(double point_size, bool bold);
// "Courier New" where it exists, otherwise a fixed-pitch font with the same metrics (Liberation
// Mono on Linux), so columns made by counting characters still line up.
QFont courier_font(double point_size, bool bold);

// A white background for a whole window and everything on it that does not paint itself.
void make_white(QWidget* w);

// A 3D panel: a raised or sunken frame whose caption is centred, as the windows were designed.
// Other controls may lie on it.
QLabel* make_panel(QWidget* parent, const char* name, const QRect& geometry, bool sunken = false);

}  // namespace hpm
