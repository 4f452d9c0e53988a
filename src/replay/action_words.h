// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace hpm::klas {

// The six-character codes the trainer writes into a sum's code trail, blanks included.
bool is_action_code(QStringView code);

// What a code means, in Dutch words for the supervisor: "10 x gedrukt", "hap te groot,
// hersteld", "fout quotiënt". A code the trainer never writes is named as it stands.
QString action_words(QStringView code);

// The seconds before an action: "na 1 seconde", "na 12 seconden".
QString seconds_words(int seconds);

}  // namespace hpm::klas
