// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window.h"

#include <QApplication>
#include <QMainWindow>

#include "workshop_menu.h"

namespace hpm::begeleider {

int run_window(const QString& folder, const QString& problem) {
    Q_UNUSED(problem);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Hapmolen voor de begeleider"));
    add_workshop_menu(&window, folder);
    window.show();
    return QApplication::exec();
}

}  // namespace hpm::begeleider
