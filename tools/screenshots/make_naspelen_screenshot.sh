#!/bin/sh
# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's picture of "Naspelen" in docs/: the class folder of the replay tests
# (tests/klas/replay), made by the trainer's scenarios, shown on a virtual screen and grabbed.
#
#   tools/screenshots/make_naspelen_screenshot.sh [BUILD_DIR]
. "$(dirname "$0")/class_folder.sh"
make_class "$ROOT/tests/klas/replay"
mkdir -p "$ROOT/docs"
xvfb-run -a -s "-screen 0 1400x900x24" \
  "$BUILD/bin/hapmolen-naspelen-grab" "$WORK/klas" testLee "$ROOT/docs"
