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
// The same chart drawn straight into target of a painter, laid out as at size: the printed
// pages, where a chart's scene for each of hundreds of pupils would cost more than the page.
void paint_score_chart(const klas::PupilRecord& pupil, QPainter* painter, const QRectF& target,
                       QSizeF size);

}  // namespace hpm::begeleider
