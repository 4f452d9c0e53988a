// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

namespace hpm::klas {

// Where the supervisor was in each pupil's replay: the sum chosen and the actions replayed of
// it. The pupil view makes its panels anew whenever the class is read again, which another
// pupil's session can cause at any moment; the places live with the class source, so the
// replay stays where it was.
class ReplayPlaces {
  public:
    struct Place {
        int sum = 0;     // among the pupil's replayed sums
        int action = 0;  // the actions replayed of it
    };

    Place place(const QString& folder, const QString& key) const {
        return places_.value(place_key(folder, key));
    }
    void remember(const QString& folder, const QString& key, Place place) {
        places_.insert(place_key(folder, key), place);
    }

  private:
    static QString place_key(const QString& folder, const QString& key) {
        return folder + QLatin1Char('\n') + key;
    }
    QHash<QString, Place> places_;
};

}  // namespace hpm::klas
