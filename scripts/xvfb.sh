# Starts a private virtual X server and exports its DISPLAY; sourced.
start_xvfb() {
  # A runtime folder of its own where there is none, removed again on stop.
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    XVFB_RUNTIME_DIR="$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
  fi
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local number
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
}

stop_xvfb() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  if [ -n "${XVFB_RUNTIME_DIR:-}" ]; then
    rm -rf "$XVFB_RUNTIME_DIR"
    unset XDG_RUNTIME_DIR XVFB_RUNTIME_DIR
  fi
}

# Presses Alt+E ("Exit") in the window given and waits up to 5 s for the
# program of the pid given to end; prints why and returns 1 unless it ended
# with exit code 0.
exit_by_alt_e() {
  local pid="$1" window="$2" rc=0
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers alt+e
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "Alt+E did not end the program"
    return 1
  fi
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || { echo "exit code $rc"; return 1; }
}
