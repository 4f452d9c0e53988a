// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The supervisor's program only reads the class folder, except in its workshop, which writes
// under the pupil's lock. The read side and the replay are built with HPM_READ_ONLY defined,
// and every header whose functions write into the class folder includes this one (or hides
// those functions behind #ifndef HPM_READ_ONLY where it also declares readers), so that a write
// from there does not build.
#ifdef HPM_READ_ONLY
#error "This code only reads the class folder; its writes belong in the workshop."
#endif
