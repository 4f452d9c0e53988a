#!/bin/sh
# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the program against a bare Qt Widgets window, side by side on one X display:
# from exec to the first window mapped, and the memory the process then holds (VmHWM).
#
#   bench/startup/measure_startup.sh BUILD_DIR [RUNS]
#
# Needs Xvfb and xdotool (apt-get install xvfb xdotool). The program runs from a copy of its
# program folder (the executable and the sample files of data/), so a copy someone else is
# running is not disturbed. Goals: at most 1.5 x the bare window's time, at most 45 MiB.
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [RUNS]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-15}
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$build/bin/hapmolen
bare=$build/bin/bare_window
for exe in "$program" "$bare"; do
    if [ ! -x "$exe" ]; then
        echo "$0: no $exe; build the targets hapmolen and bare_window first" >&2
        exit 1
    fi
done
for tool in Xvfb xdotool; do
    if ! command -v $tool >/dev/null 2>&1; then
        echo "$0: $tool is missing (apt-get install xvfb xdotool)" >&2
        exit 1
    fi
done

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

now_ns() { date +%s%N; }

# One start: prints "MILLISECONDS KIB" once a visible window titled TITLE is mapped.
measure() {
    exe=$1
    title=$2
    start=$(now_ns)
    "$exe" >/dev/null 2>&1 &
    pid=$!
    mapped=
    while kill -0 $pid 2>/dev/null; do
        if xdotool search --onlyvisible --pid $pid --name "$title" >/dev/null 2>&1; then
            mapped=$(now_ns)
            break
        fi
    done
    hwm=$(awk '/^VmHWM:/ { print $2 }' /proc/$pid/status 2>/dev/null || echo 0)
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    if [ -z "$mapped" ]; then
        echo "$0: $exe ended before its window was mapped" >&2
        exit 1
    fi
    echo $(( (mapped - start) / 1000000 )) $hwm
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/bare"
: >"$work/program"
# Alternated, so that a slow moment of the machine weighs on both alike; one start of each
# first, not counted, to have the libraries in the page cache.
measure "$bare" "^bare window$" >/dev/null
(cd "$folder" && measure ./hapmolen "^Welkom bij de Hapmolen") >/dev/null
for i in $(seq "$runs"); do
    measure "$bare" "^bare window$" >>"$work/bare"
    (cd "$folder" && measure ./hapmolen "^Welkom bij de Hapmolen") >>"$work/program"
done

bare_ms=$(cut -d' ' -f1 "$work/bare" | median)
bare_kib=$(cut -d' ' -f2 "$work/bare" | median)
program_ms=$(cut -d' ' -f1 "$work/program" | median)
program_kib=$(cut -d' ' -f2 "$work/program" | median)
awk -v runs="$runs" -v bm="$bare_ms" -v bk="$bare_kib" -v pm="$program_ms" -v pk="$program_kib" 'BEGIN {
    ratio = pm / bm
    mib = pk / 1024
    printf "medians of %d starts, exec to window mapped:\n", runs
    printf "  bare window  %6.1f ms  %5.1f MiB\n", bm, bk / 1024
    printf "  hapmolen     %6.1f ms  %5.1f MiB\n", pm, mib
    printf "  ratio        %6.2f (goal at most 1.50)\n", ratio
    printf "  memory       %s (goal at most 45 MiB)\n", mib <= 45 ? "within" : "OVER"
    exit (ratio <= 1.5 && mib <= 45) ? 0 : 1
}'
