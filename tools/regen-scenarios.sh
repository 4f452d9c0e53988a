#!/bin/sh
# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the expected transcript of the named scenarios, on purpose: review the change
# with `git diff` before committing it. Nothing regenerates a transcript by itself.
#
#   tools/regen-scenarios.sh BUILD_DIR NAME...
#
# NAME is a scenario file (tests/scenarios/start_no_init.scn) or its name under
# tests/scenarios with or without .scn (start_no_init). The runner is built first.
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 BUILD_DIR NAME..." >&2
    exit 2
fi
build=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)

if ! log=$(cmake --build "$build" --target hapmolen-scenario 2>&1); then
    printf '%s\n' "$log" >&2
    echo "$0: the runner does not build; no transcript was changed" >&2
    exit 1
fi
runner=$(find "$build" -type f \( -name hapmolen-scenario -o -name hapmolen-scenario.exe \) | head -n 1)
if [ -z "$runner" ]; then
    echo "$0: no hapmolen-scenario in $build" >&2
    exit 1
fi

for name in "$@"; do
    case $name in
        *.scn) scenario=$name ;;
        *) scenario=$root/tests/scenarios/$name.scn ;;
    esac
    if [ ! -f "$scenario" ]; then
        echo "$0: no scenario $scenario" >&2
        exit 1
    fi
    cmake -DRUNNER="$runner" -DSCENARIO="$scenario" -DEXPECTED="${scenario%.scn}.out" \
          -DMODE=regen -P "$root/tools/scenario/run_scenario.cmake"
done
