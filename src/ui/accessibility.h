// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRect>
#include <QString>

class QMenu;
class QMenuBar;
class QWidget;

namespace hpm {

// Teaches assistive technology what Qt's own descriptions get wrong here (option buttons
// whose exclusivity the model keeps); safe to call more than once, and before any window.
void install_accessibility();

// Marks a widget that only decorates (a raised panel, a highlight, a rule, a cover): assistive
// technology gets it as a nameless pane, which screen readers pass over, and a leaf (a widget
// without children) as invisible blank space, so that only the controls and their texts are
// read.
void make_decorative(QWidget* w);

// A rectangle in Qt's device-independent pixels as the screen's pixels, for a screen whose top
// left corner is `screen_origin` and whose pixels are `factor` of Qt's: the places assistive
// technology is told.
QRect screen_rect(const QRect& logical, const QPointF& screen_origin, qreal factor);

// The menu bar, named for assistive technology.
void name_menu_bar(QMenuBar* bar);
// A menu of the menu bar with its object name, its title (with its mnemonic) and, for
// assistive technology, the title as it is read.
QMenu* add_menu(QMenuBar* bar, const char* name, const QString& title);

}  // namespace hpm
