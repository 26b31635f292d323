# Sourced by the command-line tests, which define run and fail:
# expect CODE ARGS... runs the program with ARGS and checks that it exits
# with CODE and says why in one line on standard error.
expect() {
  local code="$1"
  shift
  local rc=0 err
  err=$(run "$@" 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq "$code" ] || fail "'$*': exit code $rc, expected $code"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [ -n "$err" ] || fail "'$*': not one line on stderr: $err"
}
