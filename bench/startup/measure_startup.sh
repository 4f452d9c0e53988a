#!/bin/sh
# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the program against a bare Qt Widgets window, side by side on one X display:
# from exec to the first window mapped, as the X server tells it (map_timer), and the memory
# the process then holds (VmHWM); the ratio of the two times in the one run.
#
#   bench/startup/measure_startup.sh BUILD_DIR [RUNS]
#
# Needs Xvfb (apt-get install xvfb) and the targets hapmolen, bare_window and map_timer (built
# where libxcb1-dev is installed). The program runs from a copy of its program folder (the
# executable and the sample files of data/), so a copy someone else is running is not
# disturbed. Goals: at most 1.3 x the bare window's time, at most 45 MiB.
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [RUNS]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-21}
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$build/bin/hapmolen
bare=$build/bin/bare_window
timer=$build/bin/map_timer
for exe in "$program" "$bare" "$timer"; do
    if [ ! -x "$exe" ]; then
        echo "$0: no $exe; build the targets hapmolen, bare_window and map_timer first" >&2
        exit 1
    fi
done
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "$0: Xvfb is missing (apt-get install xvfb)" >&2
    exit 1
fi

work=$(mktemp -d)
folder=$work/hapmolen
mkdir -p "$folder"
cp "$program" "$root"/data/* "$folder"/

# Xvfb picks a display number nobody uses and says which.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    kill $xvfb 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
for i in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "$0: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=:$(cat "$work/display")
export XDG_RUNTIME_DIR=$work

status=0
"$timer" "$runs" 1.3 "$work:$bare" "$folder:./hapmolen" | tee "$work/result" || status=$?
awk '/ hapmolen / && mib == "" { mib = $5 } END {
    printf "  memory: %s (goal at most 45 MiB)\n", mib <= 45 ? "within" : "OVER"
    exit mib <= 45 ? 0 : 1
}' "$work/result" || status=1
exit $status
