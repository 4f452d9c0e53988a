// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "machine.h"
#include "machine/rules.h"

namespace hpm {

// The worksheet: Label3, List1 and Picture1.

void show_sum_heading(Machine& m);
QString quotient_text(int32_t quotient, bool classic);
void show_quotient_heading(Machine& m);
void add_bite_lines_colon(Machine& m);
void add_bite_lines_slash(Machine& m);

}  // namespace hpm
