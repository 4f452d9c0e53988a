// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "task_table.h"

#include "printing.h"
#include "replay/replay_command.h"
#include "workshop/workshop_tasks.h"

namespace hpm::begeleider {

// A new task of the command line is one more line here.
const klas::TaskTable& task_table() {
    static const klas::TaskTable tasks = {
        klas::csv_task(),   klas::advice_task(), pdf_task(),
        klas::check_task(), klas::make_task(),   klas::replay_task(),
    };
    return tasks;
}

}  // namespace hpm::begeleider
