// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/ports.h"

namespace hpm {

// A clock that moves only when told, for the runs without a screen (the scenario runner, the
// tests and the benchmarks): set `now`, or let every reading add `step`.
class ManualClock : public Clock {
  public:
    explicit ManualClock(double step_per_reading = 0) : step(step_per_reading) {}
    double now = 0;
    double step = 0;
    QString date_time = QStringLiteral("22-12-2026 09:00:00");
    QString time = QStringLiteral("09:00:00");
    double seconds() override { return now += step; }
    QString date_time_text() override { return date_time; }
    QString time_text() override { return time; }
};

}  // namespace hpm
