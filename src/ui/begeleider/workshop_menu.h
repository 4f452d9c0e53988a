// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QMainWindow;

namespace hpm::begeleider {

// The menu "Werkplaats" of the main window: "Sommen", "Standaardinstellingen" and
// "Instellingen toepassen op…" (for the pupils chosen_pupils names when it is asked).
void add_workshop_menu(QMainWindow* window, const QString& folder,
                       std::function<QStringList()> chosen_pupils = {});

}  // namespace hpm::begeleider
