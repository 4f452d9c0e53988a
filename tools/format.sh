#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Puts every C++ file of the repository in the layout of .clang-format.
#
#   tools/format.sh           reformat the files in place
#   tools/format.sh --check   change nothing; list the files that are off and fail if any is
set -eu

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CLANG_FORMAT="${CLANG_FORMAT:-clang-format}"
command -v "$CLANG_FORMAT" >/dev/null 2>&1 || {
  echo "format.sh: $CLANG_FORMAT is not installed (Debian: apt install clang-format)" >&2
  exit 2
}

cd "$ROOT"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
[ "${#files[@]}" -gt 0 ] || exit 0

case "${1:-}" in
  "")
    "$CLANG_FORMAT" -i -- "${files[@]}"
    ;;
  --check)
    off=()
    for f in "${files[@]}"; do
      "$CLANG_FORMAT" --dry-run --Werror -- "$f" >/dev/null 2>&1 || off+=("$f")
    done
    if [ "${#off[@]}" -gt 0 ]; then
      echo "format.sh: not in the layout of .clang-format (run tools/format.sh):" >&2
      printf '  %s\n' "${off[@]}" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: tools/format.sh [--check]" >&2
    exit 2
    ;;
esac
