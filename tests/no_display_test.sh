#!/usr/bin/env bash
# Without a display the program says in one line what it needs and exits
# with 1, whether DISPLAY is unset or names no running server.
set -euo pipefail
program="$1"
fail() { echo "FAIL: $*"; exit 1; }
for display in "" ":97"; do
  rc=0
  err=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" "$program" 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 1 ] || fail "DISPLAY='$display': exit code $rc, expected 1"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "DISPLAY='$display': more than one line on stderr: $err"
  grep -q 'DISPLAY' <<<"$err" && grep -q './scripts/run' <<<"$err" || fail "DISPLAY='$display': unclear message: $err"
done
echo "PASS: without a display: one line on stderr, exit code 1"
