#!/usr/bin/env bash
# Starts the real program on a private X server, finds its window by title,
# checks the client area and ends it with Alt+E, expecting exit code 0.
set -euo pipefail
program="$1"
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")/../scripts" && pwd)"
source "$scripts/xvfb.sh"
start_xvfb
trap 'kill "${pid:-}" 2>/dev/null || true; stop_xvfb' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# The program must open a real X window even when the suite runs offscreen.
export QT_QPA_PLATFORM=xcb

"$program" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Hydrogen atom wave functions$' | head -n 1) \
  || fail "no window titled 'Hydrogen atom wave functions'"

width=$(xwininfo -id "$window" | awk '/^  Width:/ {print $2}')
height=$(xwininfo -id "$window" | awk '/^  Height:/ {print $2}')
# The X window holds the menu bar above the 704 x 551 client area.
[ "$width" -eq 704 ] || fail "window width $width, expected 704"
menu=$((height - 551))
[ "$menu" -ge 15 ] && [ "$menu" -le 40 ] || fail "window height $height: no 551-pixel client area under a menu bar"

exit_by_alt_e "$pid" "$window" || fail "the program did not end cleanly"
pid=
# At twice the scale the window is larger than the 1280 x 1024 screen: its
# top-left corner, with the menu bar, stays on the screen, and so does the
# Contents window's.
QT_SCALE_FACTOR=2 "$program" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Hydrogen atom wave functions$' | head -n 1) \
  || fail "no window at scale 2"
x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
width=$(xwininfo -id "$window" | awk '/^  Width:/ {print $2}')
[ "$width" -eq 1408 ] || fail "width $width at scale 2, expected 1408"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] || fail "window at ($x, $y) at scale 2: its corner is off the screen"
xdotool windowfocus --sync "$window"
# A busy machine may open the menu late: try the keys a few times.
dialog=
for _ in 1 2 3; do
  xdotool key --clearmodifiers alt+h
  sleep 0.5
  xdotool key --clearmodifiers c
  dialog=$(timeout 5 xdotool search --sync --onlyvisible --name 'Contents$' | head -n 1) && break
  xdotool key --clearmodifiers Escape
done
[ -n "$dialog" ] || fail "no Contents window at scale 2"
read -r dx dy dw dh < <(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print x, y, w, h}')
[ "$dx" -ge 0 ] && [ "$dy" -ge 0 ] && [ $((dx + dw)) -le 1280 ] && [ $((dy + dh)) -le 1024 ] \
  || fail "Contents window at ($dx, $dy), $dw x $dh: not inside the screen"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

echo "PASS: window 704 x 551 under a ${menu}-pixel menu bar, Alt+E exits with 0; at scale 2 the window's corner and the Contents window stay on the screen"
