#!/bin/sh
# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's pictures of the supervisor's program in docs/: the class of the marks'
# test (tests/klas/marks, made by the trainer's scenarios, its dates counted back from today)
# with a class list that names one pupil more, shown on a virtual screen (xvfb-run) and grabbed;
# and the first page of its printed overview (pdftoppm, poppler-utils).
#
#   tools/screenshots/make_screenshots.sh [BUILD_DIR]
. "$(dirname "$0")/class_folder.sh"
mkdir -p "$WORK/scenarios"
for scenario in "$ROOT"/tests/klas/marks/*.scn; do
  text="$(cat "$scenario")"
  for days in $(grep -o '@DAY-[0-9]*@' "$scenario" | tr -dc '0-9\n' | sort -u); do
    text="$(printf '%s\n' "$text" | sed "s/@DAY-$days@/$(date -d "$days days ago" +%-d-%-m-%Y)/g")"
  done
  printf '%s\n' "$text" >"$WORK/scenarios/$(basename "$scenario")"
done
make_class "$WORK/scenarios"
printf 'Eva Terug\r\nFleur Klaar\r\nLot Nieuw\r\nNoor de Nieuwe\r\nRik Oud\r\nSam Vast\r\n' \
  >"$WORK/klas/klaslijst.txt"
mkdir -p "$ROOT/docs"
xvfb-run -a -s "-screen 0 1400x900x24" \
  "$BUILD/bin/hapmolen-begeleider-grab" "$WORK/klas" evaTer "$ROOT/docs"
# A page of the print: the overview of the same class, under the name a teacher gives it.
cp -a "$WORK/klas" "$WORK/groep 6"
"$BUILD/bin/hapmolen-begeleider" --map "$WORK/groep 6" --pdf "$WORK/klas.pdf" --overzicht
pdftoppm -png -r 70 -f 1 -l 1 -singlefile "$WORK/klas.pdf" "$ROOT/docs/begeleider-afdruk"
