#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb (1920x1080, 24 bits, Mesa's llvmpipe for GL)
# on a free display that the server picks itself, so any number of these run side by side.
# The server stops when the command ends; the command's exit status is the script's.
# Usage: with_display.sh COMMAND [ARGS...]
set -euo pipefail
work=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2> /dev/null || true; wait "$xvfb" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
number=
read -r number < "$work/display" || true
if [ -z "$number" ]; then
  echo "with_display: Xvfb did not start (scripts/setup installs it)"
  cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$number"
# The private display has no session bus: without this, libdbus would try to start one.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
# LeakSanitizer's exit check now and then crashes in its own thread tracer while the GL
# driver's threads wind down ("LeakSanitizer has encountered a fatal error"): that is no report
# about the program, so such a run is made once more. A real leak report still fails.
run() {
  status=0
  "$@" 2>&1 | tee "$work/output" || status=${PIPESTATUS[0]}
}
run "$@"
if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$work/output"; then
  echo "with_display: LeakSanitizer's tracer crashed at exit; running once more"
  run "$@"
fi
exit "$status"
