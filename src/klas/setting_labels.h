// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

namespace hpm::klas {

// The keys of a pupil file with what each means, in Dutch, in the order the file is made.
// The one place these meanings live in the supervisor's program.
struct SettingLabel {
    QString section;
    QString key;
    QString meaning;
};

const std::vector<SettingLabel>& pupil_file_keys();

}  // namespace hpm::klas
