// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/setting_labels.h"

#include "core/settings.h"

namespace hpm::klas {

// The trainer's own key table, in the order a new pupil's file is made; its Dutch labels are
// the meanings.
const std::vector<SettingLabel>& pupil_file_keys() {
    static const std::vector<SettingLabel> keys = [] {
        std::vector<SettingLabel> list;
        for (const KeyRow* row : keys_in(KeyOrder::new_pupil))
            list.push_back(
                {section_name(row->section), row->key_text(), QString::fromUtf8(row->label)});
        return list;
    }();
    return keys;
}

}  // namespace hpm::klas
