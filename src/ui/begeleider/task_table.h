// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "klas/command_line.h"

namespace hpm::begeleider {

// Every task of the supervisor's command line, in the order the help shows them.
const klas::TaskTable& task_table();

}  // namespace hpm::begeleider
