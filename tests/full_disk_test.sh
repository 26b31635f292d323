#!/usr/bin/env bash
# On a disk that is full, or that fills part-way through a file, --export,
# --render and --cube exit with 1, say why in one line, and leave no file
# behind, not even an empty one. Needs a small tmpfs of its own: skipped
# (exit 77) where mounting is not allowed.
set -euo pipefail
program="$1"
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
disk="$work/disk"
mkdir "$disk"
cleanup() { umount "$disk" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
  echo "SKIP: mounting a small tmpfs is not allowed here"
  exit 77
fi
mkdir "$disk/out"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }
check() {
  local rc=0 err
  err=$(run "$@" 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 1 ] || fail "'$*' on a full disk: exit code $rc, expected 1"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "'$*': more than one line: $err"
  grep -q 'No space left on device' <<<"$err" || fail "'$*': the reason is lost: $err"
  [ -z "$(ls -A "$disk/out")" ] || fail "'$*' left files behind: $(ls -la "$disk/out")"
}
# A picture larger than the whole disk fills it part-way through.
check --render "$disk/out" --orbital 10d_z2 --view cloud --size 1200
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
check --export "$disk/out" --n 1 --l 0 --m 0
check --render "$disk/out" --orbital 3d_z2 --view slice --size 64
check --cube "$disk/out/x.cube" --orbital 2p_z --points 4
echo "PASS: a full disk: exit code 1, the reason in one line, no file left behind"
