// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

namespace hpm {

// How big the trainer's windows are drawn, in percent of their design: fonts and positions
// together. A pupil who sees little makes them bigger with Ctrl+plus, smaller with Ctrl+minus,
// and back to the design with Ctrl+0.
constexpr int zoom_smallest = 100;
constexpr int zoom_largest = 250;
constexpr int zoom_step = 25;

int clamp_zoom(int percent);
// The next step up or down from `percent` (which need not be a step itself), within the range.
int zoom_in(int percent);
int zoom_out(int percent);

// The largest percent, at most `wanted` and never below the design, at which a window that
// needs `needed` pixels while drawn at `current` percent fits in `available`.
int fitting_zoom(int wanted, int current, const QSize& needed, const QSize& available);

// The size chosen on this computer (not the pupil's: a pupil works on other computers too, and
// a computer by a large screen or for a pupil who sees little keeps its own).
int stored_zoom();
void store_zoom(int percent);

}  // namespace hpm
