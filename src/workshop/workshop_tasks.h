// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/writes_class_folder.h"
#include "klas/command_line.h"

namespace hpm::klas {

// The workshop's tasks of the command line.

// --controleer FILE: the check's report on standard output.
Task check_task();

// --maak N [--deeltal MIN-MAX] [--deler MIN-MAX] [--rest ja|nee] [--zaad S] FILE, or
// --maak N --voor KEY [--zaad S] FILE (this needs the class folder)
Task make_task();

}  // namespace hpm::klas
