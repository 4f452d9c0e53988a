#!/bin/sh
# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's pictures of the supervisor's program in docs/: a class folder made by the
# trainer's scenarios (tests/klas/class) and the hand-made pupils of tests/klas/awkward, shown
# on a virtual screen (xvfb-run) and grabbed; and the first page of its printed overview
# (pdftoppm, poppler-utils).
#
#   tools/screenshots/make_screenshots.sh [BUILD_DIR]
. "$(dirname "$0")/class_folder.sh"
make_class "$ROOT/tests/klas/class"
cp "$ROOT"/tests/klas/awkward/* "$WORK/klas/"
# One pupil who has not worked for three weeks, to show the mark.
touch -d "21 days ago" "$WORK/klas/anna Özt.log"
mkdir -p "$ROOT/docs"
xvfb-run -a -s "-screen 0 1400x900x24" \
  "$BUILD/bin/hapmolen-begeleider-grab" "$WORK/klas" janVri "$ROOT/docs"
# A page of the print: the overview of the same class, under the name a teacher gives it.
cp -a "$WORK/klas" "$WORK/groep 6"
"$BUILD/bin/hapmolen-begeleider" --map "$WORK/groep 6" --pdf "$WORK/klas.pdf" --overzicht
pdftoppm -png -r 70 -f 1 -l 1 -singlefile "$WORK/klas.pdf" "$ROOT/docs/begeleider-afdruk"
