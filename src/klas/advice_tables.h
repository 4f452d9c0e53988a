// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "klas/class_model.h"
#include "klas/class_table.h"

namespace hpm::klas {

// The advice as the window, the print and the tab "Fouten" show it.

// What to practise and why, in one sentence: "Neemt te grote happen: in 7 van de 10 sommen een
// te grote hap (9 keer), vaker dan in de 10 sommen ervoor. De oefenset: elke som heeft een
// deler van twee cijfers (10 tot en met 99)."
QString advice_sentence(const Diagnosis& advice);

// The advice for a page: "Advies: " and the sentence, then "Ook: " and every further
// difficulty with its evidence.
QStringList advice_paragraphs(const Diagnosis& advice);

// Moeilijkheid, Code, Wat het laat zien, Verloop: a row per difficulty found.
TextTable advice_table(const Diagnosis& advice);

// The sums the advice judged: Som, Deeltal : deler, Stappen, Minimale happen, Gevonden (the
// codes found in the sum). The sort key of the first column is the sum's index in the trail.
TextTable advice_sums_table(const PupilRecord& pupil, const Diagnosis& advice);

// The tab "Fouten": a row a pupil (by name), a column a difficulty, "x" where it was found;
// the last column "Gaat goed" or "te weinig sommen".
TextTable advice_matrix(const ClassModel& model);

}  // namespace hpm::klas
