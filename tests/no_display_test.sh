#!/usr/bin/env bash
# Without a display the program says in one line what it needs and exits
# with 1, whether DISPLAY is unset or names no running server.
set -euo pipefail
program="$1"
fail() { echo "FAIL: $*"; exit 1; }
# A display number that no server has: no socket, no lock, no abstract name.
free=97
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ] || grep -q "/tmp/.X11-unix/X$free\$" /proc/net/unix 2>/dev/null; do
  free=$((free + 1))
done
for display in "" ":$free"; do
  rc=0
  err=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" "$program" 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 1 ] || fail "DISPLAY='$display': exit code $rc, expected 1"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "DISPLAY='$display': more than one line on stderr: $err"
  grep -q 'DISPLAY' <<<"$err" && grep -q './scripts/run' <<<"$err" || fail "DISPLAY='$display': unclear message: $err"
done
echo "PASS: without a display: one line on stderr, exit code 1"
