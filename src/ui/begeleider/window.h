// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace hpm::begeleider {

// Opens the class overview on the folder and runs until it closes. A problem with the folder
// (in Dutch) is told first; the supervisor can then open another with "Map openen…".
int run_window(const QString& folder, const QString& problem);

}  // namespace hpm::begeleider
