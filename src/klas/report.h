// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "klas/class_model.h"

namespace hpm::klas {

// The printed pages as rich text for a text document: a page with the class overview, then a
// page per pupil with the chart of its scores (the image named chart_resource(i), i the
// pupil's place in the model) and its sums. With only_key, that pupil's page alone.
QString report_html(const ClassModel& model, const QString& only_key = {});
QString chart_resource(size_t pupil_index);

}  // namespace hpm::klas
