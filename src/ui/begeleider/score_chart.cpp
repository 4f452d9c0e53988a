// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "score_chart.h"

#include <QChart>
#include <QCoreApplication>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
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
        {QStringLiteral("Acc: nauwkeurigheid"), &klas::LogSession::accscore},
        {QStringLiteral("Tijd: tempo"), &klas::LogSession::tijdscore},
        {QStringLiteral("Eff1: efficiëntie per som"), &klas::LogSession::eff1score},
        {QStringLiteral("Eff2: efficiëntie over alle sommen"), &klas::LogSession::eff2score},
    };
    const std::vector<klas::LogSession>& sessions = pupil.log.sessions;
    // The sessions on the calendar when every start can be read; by number otherwise, so no
    // session is left out or put at a made-up date.
    std::vector<qint64> at;
    for (const klas::LogSession& s : sessions) {
        const QDateTime t = klas::session_start_time(s.started);
        if (!t.isValid())
            break;
        at.push_back(t.toMSecsSinceEpoch());
    }
    const bool by_date = !sessions.empty() && at.size() == sessions.size();
    auto x_of = [&](size_t i) { return by_date ? static_cast<qreal>(at[i]) : qreal(i + 1); };

    QAbstractAxis* x = nullptr;
    if (by_date) {
        auto* dates = new QDateTimeAxis;
        dates->setTitleText(QStringLiteral("Begonnen op"));
        dates->setFormat(QStringLiteral("d-M-yyyy"));
        const auto [first, last] = std::minmax_element(at.begin(), at.end());
        // One day either side, so a single session or one day's sessions still have a width.
        const qint64 day = qint64{24} * 3600 * 1000;
        dates->setRange(QDateTime::fromMSecsSinceEpoch(*first - day),
                        QDateTime::fromMSecsSinceEpoch(*last + day));
        dates->setTickCount(std::clamp(static_cast<int>(sessions.size()) + 2, 3, 7));
        x = dates;
    } else {
        auto* numbers = new QValueAxis;
        numbers->setTitleText(QStringLiteral("Sessie"));
        numbers->setLabelFormat(QStringLiteral("%d"));
        const int n = static_cast<int>(sessions.size());
        numbers->setRange(1, std::max(2, n));
        numbers->setTickCount(std::clamp(n, 2, 11));
        x = numbers;
    }
    int low = 0;
    int high = 100;
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("Score (%)"));
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (const auto& line : lines) {
        auto* series = new QLineSeries;
        series->setName(line.name);
        series->setPointsVisible(true);
        for (size_t i = 0; i < sessions.size(); ++i) {
            const auto v = sessions[i].*(line.score);
            if (!v)
                continue;
            series->append(x_of(i), *v);
            low = std::min(low, *v);
            high = std::max(high, *v);
        }
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    y->setRange(low, high);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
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
