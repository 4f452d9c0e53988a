// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

#include "klas/pupil_record.h"

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace hpm::begeleider {

// The four scores over the pupil's whole sessions, one line each; the caller owns the chart.
QChart* make_score_chart(const klas::PupilRecord& pupil);
// The same chart drawn into an image, for the printed pages.
QImage score_chart_image(const klas::PupilRecord& pupil, QSize size);

}  // namespace hpm::begeleider
