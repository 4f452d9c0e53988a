// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "score_chart.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QFontMetricsF>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>

namespace hpm::begeleider {

namespace {

// What the chart shows, for the screen's chart and the printed one alike.
struct ScoreLine {
    QString name;
    QList<QPointF> points;
};

// Both charts start from this, so their ranges and ticks agree. With by_date the x values are
// milliseconds since the epoch, otherwise session numbers from 1. The y range starts at 0 to 100
// and is only ever widened.
struct ScoreChartData {
    std::vector<ScoreLine> lines;
    bool by_date = false;
    double x_min = 0;
    double x_max = 0;
    int x_ticks = 2;
    int y_low = 0;
    int y_high = 100;
};

// wall_clock: the starts in UTC as written (see session_start_wall_clock), for the page; the
// screen's date axis shows local times.
ScoreChartData score_chart_data(const klas::PupilRecord& pupil, bool wall_clock) {
    // Each kind pairs a legend name with the member that holds its score, so one loop can fill all
    // the lines. The order here fixes the order of the lines, the legend and the colours, which
    // are looked up by index.
    const struct {
        QString name;
        std::optional<int> klas::LogSession::*score;
    } kinds[] = {
        {QStringLiteral("Acc: nauwkeurigheid"), &klas::LogSession::accscore},
        {QStringLiteral("Tijd: tempo"), &klas::LogSession::tijdscore},
        {QStringLiteral("Eff1: efficiëntie per som"), &klas::LogSession::eff1score},
        {QStringLiteral("Eff2: efficiëntie over alle sommen"), &klas::LogSession::eff2score},
    };
    const std::vector<klas::LogSession>& sessions = pupil.log.sessions;
    // The sessions on the calendar when every start can be read; by number otherwise, so no
    // session is left out or put at a made-up date.
    std::vector<qint64> at;
    // One unreadable start ends the loop, which leaves at shorter than sessions. The size
    // comparison below then turns the whole chart to session numbers.
    for (const klas::LogSession& s : sessions) {
        const QDateTime t = wall_clock ? klas::session_start_wall_clock(s.started)
                                       : klas::session_start_time(s.started);
        if (!t.isValid())
            break;
        at.push_back(t.toMSecsSinceEpoch());
    }
    ScoreChartData d;
    // A pupil without sessions goes by number too, since the date branch takes the first and last
    // of at and needs at least one.
    d.by_date = !sessions.empty() && at.size() == sessions.size();
    auto x_of = [&](size_t i) { return d.by_date ? static_cast<qreal>(at[i]) : qreal(i + 1); };
    if (d.by_date) {
        // The earliest and latest start are searched for, so the sessions need not be in order of
        // time.
        const auto [first, last] = std::minmax_element(at.begin(), at.end());
        // One day either side, so a single session or one day's sessions still have a width.
        const qint64 day = qint64{24} * 3600 * 1000;
        d.x_min = static_cast<double>(*first - day);
        d.x_max = static_cast<double>(*last + day);
        // Two more ticks than sessions, within 3 to 7: one session gives 3 (the day before, the
        // start itself, the day after), five or more give 7.
        d.x_ticks = std::clamp(static_cast<int>(sessions.size()) + 2, 3, 7);
    } else {
        const int n = static_cast<int>(sessions.size());
        d.x_min = 1;
        // With no session or just one the range is still 1 to 2, so it never has zero width.
        d.x_max = std::max(2, n);
        // Up to 11 sessions each have their own tick. With 20 the 11 ticks stand 1.9 apart, at 1,
        // 2.9, 4.8 and so on, and the painted labels are rounded to 1, 3, 5.
        d.x_ticks = std::clamp(n, 2, 11);
    }
    for (const auto& kind : kinds) {
        ScoreLine line{kind.name, {}};
        for (size_t i = 0; i < sessions.size(); ++i) {
            // A session without this score adds no point but keeps its place on the x axis, as
            // x_of works from the session's index. The line then runs straight from the point
            // before to the one after.
            const auto v = sessions[i].*(kind.score);
            if (!v)
                continue;
            line.points.append(QPointF(x_of(i), *v));
            // A score outside 0 to 100 stretches the axis for all four lines: a -20 makes it run
            // from -20 to 100.
            d.y_low = std::min(d.y_low, *v);
            d.y_high = std::max(d.y_high, *v);
        }
        // A line without points is added as well, so the indexes, and with them the colours, do
        // not shift.
        d.lines.push_back(std::move(line));
    }
    return d;
}

const QString& chart_title() {
    static const QString title = QStringLiteral("Scores per sessie");
    return title;
}
const QString& date_axis_title() {
    static const QString title = QStringLiteral("Begonnen op");
    return title;
}
const QString& number_axis_title() {
    static const QString title = QStringLiteral("Sessie");
    return title;
}
const QString& score_axis_title() {
    static const QString title = QStringLiteral("Score (%)");
    return title;
}
const QString& date_format() {
    static const QString format = QStringLiteral("d-M-yyyy");
    return format;
}

// The colours of the screen's chart, in the order of its lines.
const std::array<QColor, 4>& line_colours() {
    // Used by paint_score_chart alone. make_score_chart sets no colours and leaves them to the
    // chart's theme, so a change here does not reach the screen.
    static const std::array<QColor, 4> colours = {
        QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53), QColor(0xf6, 0xa6, 0x25),
        QColor(0x6d, 0x5f, 0xd5)};
    return colours;
}

}  // namespace

// Builds the chart from Qt's own axes and series. The chart takes ownership of each axis and
// series added to it, so deleting the chart frees them all.
QChart* make_score_chart(const klas::PupilRecord& pupil) {
    const ScoreChartData d = score_chart_data(pupil, false);
    auto* chart = new QChart;
    chart->setTitle(chart_title());
    QAbstractAxis* x = nullptr;
    if (d.by_date) {
        auto* dates = new QDateTimeAxis;
        dates->setTitleText(date_axis_title());
        dates->setFormat(date_format());
        // The double holds milliseconds of present-day dates exactly, so the cast back loses
        // nothing. Without a time spec the QDateTime is in local time, which fits the starts asked
        // for with wall_clock false.
        dates->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(d.x_min)),
                        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(d.x_max)));
        dates->setTickCount(d.x_ticks);
        x = dates;
    } else {
        auto* numbers = new QValueAxis;
        numbers->setTitleText(number_axis_title());
        numbers->setLabelFormat(QStringLiteral("%d"));
        numbers->setRange(d.x_min, d.x_max);
        numbers->setTickCount(d.x_ticks);
        x = numbers;
    }
    auto* y = new QValueAxis;
    y->setTitleText(score_axis_title());
    y->setLabelFormat(QStringLiteral("%d"));
    // The axes must be in the chart before a series can be attached to them.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (const ScoreLine& line : d.lines) {
        auto* series = new QLineSeries;
        series->setName(line.name);
        series->setPointsVisible(true);
        series->append(line.points);
        chart->addSeries(series);
        // Attaching works only once the series is in the chart, hence after addSeries. Both axes
        // are attached, so the four lines share one scale.
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // Set after the series are attached, so that the range of the data is the one that stands.
    y->setRange(d.y_low, d.y_high);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// Lays everything out in units of size and turns it into painter coordinates with at(). Both sides
// of size must be above zero, as they are divisors. The painter's state is saved at the start and
// restored at the end, so the caller gets it back as it was.
void paint_score_chart(const klas::PupilRecord& pupil, QPainter* painter, const QRectF& target,
                       QSizeF size) {
    const ScoreChartData d = score_chart_data(pupil, true);
    // Laid out in the chart's own units (size), then drawn scaled into target: the letters
    // keep the size they have at the chart's size.
    const double u = target.width() / size.width();
    const double v = target.height() / size.height();
    auto at = [&](double x, double y) {
        return QPointF(target.left() + x * u, target.top() + y * v);
    };
    auto font_of = [&](double units, bool bold) {
        QFont f;
        // Qt wants a pixel size above zero, so a very small target still gets 1. At v = 2.5 a font
        // of 12 units becomes 30 pixels.
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(units * v))));
        f.setBold(bold);
        return f;
    };
    const QFont title_font = font_of(13, false);
    const QFont label_font = font_of(12, false);
    const QFont axis_font = font_of(12, true);
    // Measured for the painter's device, so widths and heights come out in painter coordinates.
    // They are divided by u or v below before they join the layout in chart units.
    const QFontMetricsF labels(label_font, painter->device());
    const QColor text(0x40, 0x40, 0x44);
    const QColor grid(0xd7, 0xd6, 0xd5);

    // The plot's frame in the chart's units: room for the title above, the score's labels and
    // title on the left, the dates, their title and the legend below.
    const double left = 60;
    const double right = size.width() - 35;
    const double top = 38;
    const double bottom = size.height() - 85;
    // From a data value to chart units. A range without width would divide by zero; it puts
    // everything at the left edge instead.
    auto x_at = [&](double x) {
        return left +
               (d.x_max > d.x_min ? (x - d.x_min) / (d.x_max - d.x_min) : 0) * (right - left);
    };
    // Turned over, because a painter's y grows downwards. With a height of 300 the frame runs from
    // 38 to 215, and a score of 50 on 0 to 100 lands at 215 - 0.5 * 177 = 126.5.
    auto y_at = [&](double y) {
        return bottom -
               (d.y_high > d.y_low ? (y - d.y_low) / (d.y_high - d.y_low) : 0) * (bottom - top);
    };

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(text);
    painter->setFont(title_font);
    painter->drawText(QRectF(at(0, 6), at(size.width(), 26)), Qt::AlignCenter, chart_title());

    // The grid, the scores' labels on the left and the sessions' labels below.
    const double label_height = labels.height() / v;
    // Five is also the tick count a QValueAxis has by default, which the screen's score axis
    // keeps.
    constexpr int y_ticks = 5;
    QPen grid_pen(grid);
    // The painter itself is not scaled, so each pen width is multiplied by v by hand.
    grid_pen.setWidthF(1 * v);
    for (int i = 0; i < y_ticks; ++i) {
        // Evenly spread from low to high: 0, 25, 50, 75, 100, or -20, 10, 40, 70, 100 when the
        // lowest score is -20.
        const double value =
            d.y_low + (d.y_high - d.y_low) * static_cast<double>(i) / (y_ticks - 1);
        const double y = y_at(value);
        painter->setPen(grid_pen);
        painter->drawLine(at(left, y), at(right, y));
        painter->setPen(text);
        painter->setFont(label_font);
        painter->drawText(QRectF(at(0, y - label_height / 2), at(left - 5, y + label_height / 2)),
                          Qt::AlignRight | Qt::AlignVCenter,
                          QString::number(static_cast<int>(std::lround(value))));
    }
    for (int i = 0; i < d.x_ticks; ++i) {
        const double value =
            d.x_min + (d.x_max - d.x_min) * static_cast<double>(i) / std::max(1, d.x_ticks - 1);
        const double x = x_at(value);
        painter->setPen(grid_pen);
        painter->drawLine(at(x, top), at(x, bottom));
        const QString label =
            d.by_date ? QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(value), Qt::UTC)
                            .toString(date_format())
                      : QString::number(static_cast<int>(std::lround(value)));
        // Half the label's width in chart units, with 2 units to spare, so the text is centred
        // under its grid line.
        const double half = labels.horizontalAdvance(label) / u / 2 + 2;
        painter->setPen(text);
        painter->setFont(label_font);
        painter->drawText(QRectF(at(x - half, bottom + 4), at(x + half, bottom + 4 + label_height)),
                          Qt::AlignCenter, label);
    }
    // Drawn after the grid, so the darker frame lies over the outermost grid lines.
    QPen frame(grid.darker(115));
    frame.setWidthF(1 * v);
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(at(left, top), at(right, bottom)));

    // The axes' titles.
    painter->setPen(text);
    painter->setFont(axis_font);
    const double axis_height = QFontMetricsF(axis_font, painter->device()).height() / v;
    painter->drawText(QRectF(at(left, bottom + 8 + label_height),
                             at(right, bottom + 8 + label_height + axis_height)),
                      Qt::AlignCenter, d.by_date ? date_axis_title() : number_axis_title());
    // A save of its own, as the move and the turn would otherwise carry on into everything drawn
    // later.
    painter->save();
    const QPointF middle = at(12, (top + bottom) / 2);
    painter->translate(middle);
    painter->rotate(-90);
    // After the turn the text runs up the page, so the box is as wide as the frame is high. It is
    // centred on the new origin and measured in painter coordinates, since at() no longer applies.
    const double along = (bottom - top) * v;
    painter->drawText(QRectF(-along / 2, -axis_height * v / 2, along, axis_height * v),
                      Qt::AlignCenter, score_axis_title());
    painter->restore();

    // The lines with their points, inside the frame.
    painter->save();
    // The clip lies 4 units outside the frame: a dot has a radius of 2.75, and one at a score of 0
    // or 100 would otherwise be cut in half.
    painter->setClipRect(
        QRectF(at(left, top), at(right, bottom)).adjusted(-4 * u, -4 * v, 4 * u, 4 * v));
    for (size_t l = 0; l < d.lines.size(); ++l) {
        const ScoreLine& line = d.lines[l];
        if (line.points.isEmpty())
            continue;
        const QColor colour = line_colours()[l % line_colours().size()];
        QPolygonF path;
        path.reserve(line.points.size());
        for (const QPointF& p : line.points) path << at(x_at(p.x()), y_at(p.y()));
        QPen pen(colour);
        pen.setWidthF(2 * v);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(path);
        // The points as round dots: a pen as wide as the dot, with round ends.
        const QPen dot(colour, 5.5 * v, Qt::SolidLine, Qt::RoundCap);
        painter->setPen(dot);
        painter->drawPoints(path);
    }
    // Takes the clip away again; the legend lies below the frame and would not be drawn with it.
    painter->restore();

    // The legend: a square in the line's colour and its name, the four side by side, centred.
    painter->setFont(label_font);
    const double square = 8;
    const double gap = 14;
    double width = 0;
    // Each entry takes its square, 4 units of space, its name and a gap. The gap after the last
    // one is taken off below, or the row would stand 7 units too far left.
    for (const ScoreLine& line : d.lines)
        width += square + 4 + labels.horizontalAdvance(line.name) / u + gap;
    width -= gap;
    double x = (size.width() - width) / 2;
    const double legend_middle = size.height() - 22;
    for (size_t l = 0; l < d.lines.size(); ++l) {
        const QColor colour = line_colours()[l % line_colours().size()];
        QPen edge(colour.darker(130));
        edge.setWidthF(0.5 * v);
        painter->setPen(edge);
        painter->setBrush(colour);
        painter->drawRect(
            QRectF(at(x, legend_middle - square / 2), at(x + square, legend_middle + square / 2)));
        x += square + 4;
        const double w = labels.horizontalAdvance(d.lines[l].name) / u;
        painter->setPen(text);
        // The box is 2 units wider than the measured name, so rounding does not cut off the last
        // letter. The step to the next entry uses the measured width, as the sum for centring did.
        painter->drawText(QRectF(at(x, legend_middle - label_height / 2),
                                 at(x + w + 2, legend_middle + label_height / 2)),
                          Qt::AlignLeft | Qt::AlignVCenter, d.lines[l].name);
        x += w + gap;
    }
    painter->restore();
}

}  // namespace hpm::begeleider
