// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoom.h"

#include <QSettings>
#include <algorithm>
#include <cmath>

namespace hpm {

namespace {

// Keeps the zoom percent within its range, steps and fits it, and stores it per user on this
// computer. Both storing and reading clamp, so a value edited by hand cannot leave the range.
const char* const zoom_key = "scherm/grootte";

QSettings computer_settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Hapmolen"),
                     QStringLiteral("hapmolen"));
}

}  // namespace

int clamp_zoom(int percent) {
    return std::clamp(percent, zoom_smallest, zoom_largest);
}

// Rounds down to a step before adding one: 110 gives 125, 125 gives 150, and 250 stays.
int zoom_in(int percent) {
    const int p = clamp_zoom(percent);
    return clamp_zoom((p - zoom_smallest) / zoom_step * zoom_step + zoom_smallest + zoom_step);
}

// Rounds up to a step before taking one off: 130 gives 125, and 125 gives 100.
int zoom_out(int percent) {
    const int p = clamp_zoom(percent);
    const int below = (p - zoom_smallest + zoom_step - 1) / zoom_step * zoom_step + zoom_smallest;
    return clamp_zoom(below - zoom_step);
}

int fitting_zoom(int wanted, int current, const QSize& needed, const QSize& available) {
    const int w = clamp_zoom(wanted);
    if (needed.width() <= 0 || needed.height() <= 0 || current <= 0)
        return w;
    // What the window needs grows with the percent it is drawn at.
    const double across = double(available.width()) * current / needed.width();
    const double down = double(available.height()) * current / needed.height();
    // Rounded down so the window still fits; the result need not be a step.
    const int fits = static_cast<int>(std::floor(std::min(across, down)));
    return std::max(zoom_smallest, std::min(w, fits));
}

int stored_zoom() {
    bool ok = false;
    const int percent = computer_settings().value(QLatin1String(zoom_key)).toInt(&ok);
    // A missing or non-numeric value gives the design size.
    return ok ? clamp_zoom(percent) : zoom_smallest;
}

void store_zoom(int percent) {
    QSettings s = computer_settings();
    s.setValue(QLatin1String(zoom_key), clamp_zoom(percent));
}

}  // namespace hpm
