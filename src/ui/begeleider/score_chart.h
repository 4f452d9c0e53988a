// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

#include "klas/pupil_record.h"

QT_BEGIN_NAMESPACE
class QChart;
class QPainter;
QT_END_NAMESPACE

namespace hpm::begeleider {

// The four scores over the pupil's whole sessions, one line each; the caller owns the chart.
QChart* make_score_chart(const klas::PupilRecord& pupil);
// The same chart laid out at size and drawn into target of a painter: the printed pages.
void render_score_chart(const klas::PupilRecord& pupil, QPainter* painter, const QRectF& target,
                        QSizeF size);

}  // namespace hpm::begeleider
