#!/usr/bin/env bash
# The command line: --help and --version, --export with no display at all
# (every file of every selection, each pane equal to its stored picture), and
# the exit codes of its errors.
set -euo pipefail
program="$1"
checker="$2"
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

# The help read whole: a reader that stops early would cut the program's
# writing short, which it reports as a failure.
help=$(run --help)
grep -q -- '--export' <<<"$help" || fail "--help does not describe --export"
# The usage line names the program, and the options are spelt as they are taken.
[ "$(head -1 <<<"$help")" = "Usage: hydrogen-wave-functions [options]" ] || fail "usage: $(head -1 <<<"$help")"
for o in n l m; do
  grep -q -- "^  --$o <" <<<"$help" || fail "--help does not list --$o"
  ! grep -q -- "^  -$o " <<<"$help" || fail "--help lists -$o"
done
[ "$(run --version)" = "hydrogen-wave-functions 1.0" ] || fail "--version: $(run --version)"

run --export "$work/all" >"$work/out" || fail "--export exited with $?"
[ "$(wc -l <"$work/out")" -eq 20 ] && grep -qx '\[6/20\] n3-l1-m0' "$work/out" || fail "progress lines: $(cat "$work/out")"
[ "$(ls "$work/all" | wc -l)" -eq 100 ] || fail "$(ls "$work/all" | wc -l) files, expected 100"

# At scale 1 each pane is its stored picture, by the picture tests' own rule.
"$checker" "$work/all" >"$work/checked" || fail "exported pictures differ from the baselines: $(cat "$work/checked")"
grep -qx '80 pictures checked, 0 differ' "$work/checked" || fail "$(cat "$work/checked")"
for n in 1 2 3 4; do
  for ((l = 0; l < n; l++)); do
    for ((m = 0; m <= l; m++)); do
      [ "$(identify -format '%wx%h' "$work/all/n$n-l$l-m$m-all.png")" = 660x501 ] || fail "n$n-l$l-m$m-all.png is not 660 x 501"
    done
  done
done

run --export "$work/one" --n 4 --l 3 --m 2 --scale 3 >/dev/null || fail "one selection at scale 3 failed"
[ "$(ls "$work/one" | wc -l)" -eq 5 ] || fail "one selection wrote $(ls "$work/one" | wc -l) files"
[ "$(identify -format '%wx%h' "$work/one/n4-l3-m2-density.png")" = 900x900 ] || fail "scale 3 map is not 900 x 900"

source "$(dirname "${BASH_SOURCE[0]}")/expect_error.sh"
expect 2 --frobnicate
expect 2 -reverse
expect 2 -style windows
expect 2 --export
expect 2 --export "$work/x" --n 5 --l 0 --m 0
expect 2 --export "$work/x" --n 2 --l 2 --m 0
expect 2 --export "$work/x" --n 3 --l 1 --m 2
expect 2 --export "$work/x" --n 3 --l 1
expect 2 --export "$work/x" --scale 9
expect 2 --export "$work/x" --scale two
expect 2 --n 1 --l 0 --m 0
# Standard output that cannot be written is an error, as in the GNU tools.
for args in "--help" "--version" "--export $work/full --n 1 --l 0 --m 0" "--describe --orbital 3s"; do
  rc=0
  err=$(run $args 2>&1 >/dev/full) || rc=$?
  [ "$rc" -eq 1 ] || fail "'$args' >/dev/full: exit code $rc, expected 1"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && grep -q 'write error' <<<"$err" || fail "'$args' >/dev/full: $err"
done
# A folder name that the locale's encoding cannot hold is refused, and
# nothing is written anywhere.
rc=0
LC_ALL=C.UTF-8 run --export "$work/caf"$'\xe9' --n 1 --l 0 --m 0 >/dev/null 2>"$work/err" || rc=$?
[ "$rc" -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] || fail "invalid folder name: exit code $rc, $(cat "$work/err")"
[ -z "$(ls -d "$work"/caf* 2>/dev/null)" ] || fail "invalid folder name: $(ls -d "$work"/caf*) was written"
touch "$work/file"
expect 1 --export "$work/file"
expect 1 --export "$work/file/below"
echo "PASS: --help, --version, 100 exported files equal to the window's panes, error exit codes"
