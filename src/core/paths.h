// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace hpm {

// Joins a folder and a file name with the platform's separator; a folder that already ends in
// a separator (blanks around it ignored) gets no second one.
QString join_path(const QString& folder, const QString& file_name);

// The program's version, as shown in captions: "8.0".
QString program_version();

}  // namespace hpm
