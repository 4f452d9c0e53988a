# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the picture scripts: ROOT, BUILD (the first argument, or build/), a scratch WORK
# folder removed on exit, and make_class DIR, which runs DIR's scenarios into $WORK/klas.
set -eu
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD="${1:-$ROOT/build}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

make_class() {
  for scenario in "$1"/*.scn; do
    "$BUILD/bin/hapmolen-scenario" --folder "$WORK/klas" "$scenario" >/dev/null
  done
}
