// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/writes_class_folder.h"
#include "klas/reset_memory.h"

namespace hpm::klas {

// Remembers a reset of the pupil with what the pupil's files hold now, replacing the file
// atomically; false when it could not be written.
[[nodiscard]] bool remember_reset(const QString& folder, const QString& pupil_key, ResetPoint at);

// Remembers, or forgets, where the pupil was in the class's set; false when not written.
[[nodiscard]] bool remember_class_set(const QString& folder, const QString& pupil_key,
                                      const ClassSetPoint& at);
[[nodiscard]] bool forget_class_set(const QString& folder, const QString& pupil_key);

}  // namespace hpm::klas
