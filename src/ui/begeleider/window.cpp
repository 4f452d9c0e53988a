// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window.h"

#include <QApplication>
#include <QMainWindow>

namespace hpm::begeleider {

int run_window(const QString& folder, const QString& problem) {
    Q_UNUSED(folder);
    Q_UNUSED(problem);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Hapmolen voor de begeleider"));
    window.show();
    return QApplication::exec();
}

}  // namespace hpm::begeleider
