#!/bin/sh
# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
# run_smoke.sh CLIENT PROGRAM: runs CLIENT against PROGRAM on a virtual screen with its own
# D-Bus session and accessibility bus. Exit 77 (skipped) when those are not installed.
set -eu
client=$1
program=$2
for tool in xvfb-run dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "skipped: at-spi-bus-launcher is not installed"; exit 77; }
# Whatever the calling shell set for Qt (the offscreen platform of the other tests) is not for
# this one: the program must be on the X screen and on the bus.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  sh -c '"$1" --launch-immediately & launcher=$!; "$2" "$3"; status=$?; kill $launcher 2>/dev/null; exit $status' \
  sh "$launcher" "$client" "$program"
