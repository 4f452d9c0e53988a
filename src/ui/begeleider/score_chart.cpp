// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "score_chart.h"

#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>

namespace hpm::begeleider {

QChart* make_score_chart(const klas::PupilRecord& pupil) {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Scores per sessie"));
    const struct {
        QString name;
        std::optional<int> klas::LogSession::*score;
    } lines[] = {
        {QStringLiteral("Acc"), &klas::LogSession::accscore},
        {QStringLiteral("Tijd"), &klas::LogSession::tijdscore},
        {QStringLiteral("Eff1"), &klas::LogSession::eff1score},
        {QStringLiteral("Eff2"), &klas::LogSession::eff2score},
    };
    int low = 0;
    int high = 100;
    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("Sessie"));
    x->setLabelFormat(QStringLiteral("%d"));
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("Score (%)"));
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    const int sessions = static_cast<int>(pupil.log.sessions.size());
    for (const auto& line : lines) {
        auto* series = new QLineSeries;
        series->setName(line.name);
        series->setPointsVisible(true);
        for (int i = 0; i < sessions; ++i) {
            const auto v = pupil.log.sessions[static_cast<size_t>(i)].*(line.score);
            if (!v)
                continue;
            series->append(i + 1, *v);
            low = std::min(low, *v);
            high = std::max(high, *v);
        }
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    x->setRange(1, std::max(2, sessions));
    x->setTickCount(std::clamp(sessions, 2, 11));
    y->setRange(low, high);
    return chart;
}

void render_score_chart(const klas::PupilRecord& pupil, QPainter* painter, const QRectF& target,
                        QSizeF size) {
    QGraphicsScene scene;
    QChart* chart = make_score_chart(pupil);
    scene.addItem(chart);  // the scene owns it
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    scene.setSceneRect(chart->geometry());
    // The chart lays itself out on posted events; they must have run before it is drawn.
    QCoreApplication::sendPostedEvents();
    if (chart->layout() != nullptr)
        chart->layout()->activate();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    scene.render(painter, target);
    painter->restore();
}

}  // namespace hpm::begeleider
