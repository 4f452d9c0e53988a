// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "machine.h"

namespace hpm {

// The OK button: the quotient, then the rest.
void confirm_answer(Machine& m);
// A right rest: books the sum, chooses the next (or the same) sum, or ends the session.
void complete_sum(Machine& m);
// The stop button after the pupil confirmed: the session's times and the pupil's files.
void record_stop(Machine& m);
// The machine window's menu exit, after the pupil confirmed (einde).
void end_session_from_menu(Machine& m);

}  // namespace hpm
