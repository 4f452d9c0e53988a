// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

#include "core/ini_file.h"

namespace hpm::klas {

// Where "Opnieuw beginnen" left each pupil, kept by this program in a file of its own in the
// class folder, never in the pupil's files (the trainer and the replay read those as they
// are). The reset rewrites the pupil's progress but keeps the log and the trail, so the marks
// that look back ("scores gedaald", "vastgelopen") count only what came after it.
//
//   [opnieuw begonnen]
//   <the pupil's key, UTF-8 in hex>=<sums in the trail> <whole sessions in the log>
//
// The key is in hex because INI keys match without regard to case and pupil keys do not. An
// entry that is not two whole numbers of at least 0, or that names more sums or sessions than
// the pupil's files now hold (they were replaced or cut since), is taken as no reset at all:
// everything of the pupil counts. A file that cannot be read holds no entries.
QString reset_memory_file_name();

// The same file remembers, for a pupil given a personal problem set, what the pupil's file held
// before, so "Terug naar de klassenset" can put it back:
//
//   [klassenset]
//   <the pupil's key, UTF-8 in hex>=<volgende_som> <maxsomeff> <sommenbestand>
//
// An entry that is empty or not of that form is none.
struct ClassSetPoint {
    int volgende_som = 1;
    int maxsomeff = 0;
    QString sommenbestand;
};

struct ResetPoint {
    int trail_sums = 0;  // the trail's sum headers before the reset
    int sessions = 0;    // the log's whole sessions before the reset
};

struct ResetMemory {
    IniDocument file;
    // The pupil's last reset, or nothing when none is remembered or its entry is damaged.
    std::optional<ResetPoint> point(const QString& pupil_key) const;
    std::optional<ClassSetPoint> class_set(const QString& pupil_key) const;
};

ResetMemory parse_reset_memory(QByteArrayView bytes);
ResetMemory read_reset_memory(const QString& folder);

// Where the pupil's entries stand in the file: their sections, and the key of both.
QString reset_section_name();
QString class_set_section_name();
QString reset_memory_key(const QString& pupil_key);

}  // namespace hpm::klas
