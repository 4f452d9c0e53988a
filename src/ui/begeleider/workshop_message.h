// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace hpm::begeleider {

// The workshop's message boxes, titled "Informatie" like the trainer's.
void inform(QWidget* parent, const QString& text);
// "Ja" and "Nee"; true for "Ja". "Nee" is the default, so a stray Enter writes nothing.
bool ask(QWidget* parent, const QString& text);

}  // namespace hpm::begeleider
