#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs clang-tidy with the checks of .clang-tidy over every source file of src/ and tools/, in
# parallel, on the compile database of a build (CMake writes it: CMAKE_EXPORT_COMPILE_COMMANDS).
# Fails when any check reports.
#
#   tools/tidy.sh [BUILD_DIR]   default: build/
set -eu

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
JOBS="${HAPMOLEN_TIDY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
RUN_CLANG_TIDY="${RUN_CLANG_TIDY:-}"
if [ -z "$RUN_CLANG_TIDY" ]; then
  for candidate in run-clang-tidy run-clang-tidy-14 run-clang-tidy.py; do
    if command -v "$candidate" >/dev/null 2>&1; then
      RUN_CLANG_TIDY="$candidate"
      break
    fi
  done
fi
[ -n "$RUN_CLANG_TIDY" ] || {
  echo "tidy.sh: run-clang-tidy is not installed (Debian: apt install clang-tidy)" >&2
  exit 2
}
[ -f "$BUILD/compile_commands.json" ] || {
  echo "tidy.sh: no $BUILD/compile_commands.json; build first" >&2
  exit 2
}

# The database also names the generated files of the build folder; only our own are checked.
"$RUN_CLANG_TIDY" -p "$BUILD" -j "$JOBS" -quiet "^$ROOT/(src|tools)/.*\\.cpp\$"
