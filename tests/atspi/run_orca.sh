#!/bin/sh
# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
# run_orca.sh PROGRAM [demo]: a pupil works a sum (or watches the demo) of PROGRAM with the screen reader Orca, on a virtual
# screen with its own D-Bus session and accessibility bus. Exit 77 (skipped) when Orca or what
# the test needs besides is not installed (hapmolen.sh installs it all for the test command).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$1
mode=${2:-}
for tool in xvfb-run dbus-run-session orca xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
# The system's Python, which the screen reader runs on and which has its bindings (a Python of
# the user's own, earlier on the path, has not).
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
# Orca runs once per user, and a pupil's or developer's own screen reader is never stopped
# for a test.
if pgrep -u "$(id -u)" -x orca >/dev/null 2>&1; then
  echo "skipped: Orca already runs for this user"
  exit 77
fi
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "skipped: at-spi-bus-launcher is not installed"; exit 77; }
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_LINUX_ACCESSIBILITY_ALWAYS_ON
run() {
  xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
    sh -c '"$1" --launch-immediately & launcher=$!; "$4" "$2" "$3" $5; status=$?; kill $launcher 2>/dev/null; exit $status' \
    sh "$launcher" "$here/orca_sum.py" "$program" "$python" "$mode"
}
# A screen reader, a virtual screen and two buses on a loaded machine: a key can come before
# the focus it was meant for. One more whole run then tells a slow machine from a fault, which
# fails both times.
status=0
run || status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
  echo "run_orca.sh: the first run failed ($status); once more"
  status=0
  run || status=$?
fi
exit "$status"
