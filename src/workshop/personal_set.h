// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/writes_class_folder.h"
#include "klas/diagnosis.h"
#include "workshop/problem_set_generator.h"
#include "workshop/settings_apply.h"

namespace hpm::klas {

// A pupil's own problem set, aimed at what the advice found first, and handing it out.

// The generator's request for the aim, in the digits of the sums the advice judged (more where
// the property needs them).
ProblemSetRequest personal_request(const PersonalAim& aim, const Diagnosis& advice,
                                   const std::vector<TrailSum>& trail, int count, quint32 seed);

// The sums of a pupil's set, for the pupil's files in the folder; empty with *problem (Dutch)
// when no set can be made.
std::vector<Sum> personal_sums(const QString& folder, const QString& key, int count, quint32 seed,
                               QString* problem);

// The set as the class folder holds it: "oefen-KEY.hpm".
QString personal_set_file_name(const QString& key);

// --maak N --voor KEY [--zaad S] FILE: 0 when written, 1 for an unknown pupil or one with too
// few sums, 2 when the file cannot be written.
int run_make_for_pupil(const QString& folder, const MakeCommand& command, QString* message);

// "Toewijzen": saves each pupil's set as personal_set_file_name in the folder and points the
// pupil's sommenbestand at it, at sum 1, remembering the class's set and the sum the pupil was
// at; scores and working time stay. sets[i] belongs to keys[i].
PupilWrites assign_personal_sets(const QString& folder, const QStringList& keys,
                                 const std::vector<std::vector<Sum>>& sets, PupilGate* gate);

// "Terug naar de klassenset": the remembered set and values back.
PupilWrites back_to_class_set(const QString& folder, const QStringList& keys, PupilGate* gate);

// The questions asked first, in Dutch.
QString assign_question(const QString& name, const QString& file_name, int sums, bool locked);
QString back_question(const QString& name, bool locked);

}  // namespace hpm::klas
