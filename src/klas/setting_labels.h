// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

namespace hpm::klas {

// The keys of a pupil file with what each means, in Dutch, in the order the file is made: the
// trainer's key table (core/settings.h), seen as the supervisor's program shows it.
struct SettingLabel {
    QString section;
    QString key;
    QString meaning;
};

const std::vector<SettingLabel>& pupil_file_keys();

}  // namespace hpm::klas
