// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "klas/class_model.h"

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace hpm::klas {
class ClassSource;
}

namespace hpm::begeleider {

// The places where further views join the window, one entry each.

// A tab of the main window beside "Klasoverzicht", made once when the window opens.
struct ClassViewEntry {
    QString title;
    std::function<QWidget*(klas::ClassSource& source, QWidget* parent)> make;
};
const std::vector<ClassViewEntry>& class_views();

// A panel of the pupil view beside "Sessies", "Sommen" and "Instellingen", made again each
// time the pupil's files are read.
struct PupilPanelEntry {
    QString title;
    std::function<QWidget*(const klas::Pupil& pupil, const klas::ClassModel& model,
                           QWidget* parent)>
        make;
};
const std::vector<PupilPanelEntry>& pupil_panels();

}  // namespace hpm::begeleider
