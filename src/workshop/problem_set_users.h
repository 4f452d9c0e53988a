// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "core/writes_class_folder.h"

namespace hpm::klas {

// The pupils of the folder who are part-way through the problem set at path: it is the set the
// trainer loads for them (init.ini's sommenbestand) or their own (used after a demo), and their
// next sum lies inside it. Their keys, in name order.
QStringList pupils_working_through(const QString& folder, const QString& path);

// The question before overwriting a set that pupils are working through; empty for none.
QString overwrite_question(int pupils);

}  // namespace hpm::klas
