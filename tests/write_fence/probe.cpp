// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Code as the read side of the supervisor's program would write it, built with HPM_READ_ONLY
// as the read side and the replay are. HPM_PROBE 0 only reads and must build; every other
// probe writes into the class folder in one way and must not.

#include <QDateTime>

#include "core/ini_file.h"
#include "core/text_file.h"
#include "klas/class_model.h"
#include "pupil/pupil_lock.h"
#if HPM_PROBE == 1
#include "pupil/pupil_files.h"
#elif HPM_PROBE == 2
#include "workshop/settings_apply.h"
#elif HPM_PROBE == 3
#include "workshop/reset_memory_writes.h"
#endif

int probe() {
    const QString path = QStringLiteral("KEY.ini");
    auto touched = hpm::read_text_file(path).text().size();  // reading is allowed
    touched += hpm::live_lock_holder(QStringLiteral("."), QStringLiteral("KEY"),
                                     QDateTime::currentDateTimeUtc())
                   .has_value();
#if HPM_PROBE == 4
    touched += hpm::replace_file_bytes(path, "x");
#elif HPM_PROBE == 5
    touched += hpm::append_text_file(path, QStringLiteral("x"));
#elif HPM_PROBE == 6
    touched += hpm::write_ini_string(QStringLiteral("sommen"), QStringLiteral("volgende_som"),
                                     QStringLiteral("1"), path);
#elif HPM_PROBE == 7
    hpm::PupilLock lock(QStringLiteral("."), QStringLiteral("KEY"), {}, nullptr);
    touched += lock.take().outcome == hpm::LockOutcome::taken;
#endif
    return touched;
}
