# shellcheck shell=bash
# Sourced, not run: an X server of the script's own (Xvfb, on a display number
# it picks free itself) under a light window manager (openbox), for driving
# the real program. Afterwards:
#   work        a temporary folder, removed on exit unless TALLISK_E2E_KEEP is
#               set (then its name is printed); fail shows its *.log files
#   DISPLAY     the new server's display
#   step, fail, wait_until WHAT COMMAND...  (polls for at most $limit seconds)
#   start_program COMMAND...  starts the program under test in the background,
#               its output in $work/tallisk.log; exited, expect_exit_status N
#   app_pid     set it to the program under test: on exit it is stopped first,
#               then whatever else the script started (server_pids), then
#               openbox, then Xvfb
#   server_pids add the process ids of servers the script starts itself
# The screen is 1024x768 unless the script sets screen_size before sourcing.
# A clean environment too: no desktop session, nothing written to the real home.

limit=${TALLISK_E2E_WAIT:-15}  # seconds that any one thing may take to happen
step_prefix=${step_prefix:-x}
work=$(mktemp -d)
[ -z "${TALLISK_E2E_KEEP:-}" ] || echo "$step_prefix: the session's files are kept in $work"
xvfb_pid='' wm_pid='' app_pid='' server_pids=()

stop() {  # stops one process that this script started, if it still runs
  local pid=$1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
}

end_session() {
  stop "$app_pid"
  local pid
  for pid in "${server_pids[@]}"; do stop "$pid"; done
  stop "$wm_pid"
  stop "$xvfb_pid"
  wait 2>/dev/null || true
  [ -n "${TALLISK_E2E_KEEP:-}" ] || rm -rf "$work"
}
trap end_session EXIT

step() { echo "$step_prefix: $*"; }

fail() {
  echo "$step_prefix: FAIL: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
  done
  exit 1
}

# What a time-out shows beside its message: nothing, unless the test
# defines this again.
shown_instead() { :; }
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out after ${limit}s waiting for $what$(shown_instead)"
    sleep 0.1
  done
}

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY SESSION_MANAGER DESKTOP_SESSION XDG_CURRENT_DESKTOP DBUS_SESSION_BUS_ADDRESS
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_STYLE_OVERRIDE
export QT_QPA_PLATFORM=xcb

step "starting Xvfb"
screen_size=${screen_size:-1024x768}
Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -dpi 96 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_known() {
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
  grep -qE '^[0-9]+$' "$work/display" 2>/dev/null
}
wait_until "Xvfb to report its display" display_known
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY
step "display $DISPLAY"
x_answers() { xwininfo -root >/dev/null 2>&1; }
wait_until "the X server to answer" x_answers

step "starting openbox"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() {
  kill -0 "$wm_pid" 2>/dev/null || fail "openbox did not start"
  wmctrl -m >/dev/null 2>&1
}
wait_until "openbox to manage the screen" wm_running

# --- the program under test --------------------------------------------------

start_program() {
  rm -f "$work/status" "$work/pid"
  # Under LeakSanitizer the program's stacks are unwound in full, so that the
  # suppressions in scripts/lsan.supp can name Qt's own leaks at exit, whose
  # frames (Qt is built without frame pointers) the fast unwinder misses.
  [ -z "${LSAN_OPTIONS:-}" ] || set -- env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" "$@"
  # The subshell keeps the program's exit status once it has ended.
  ( "$@" </dev/null >>"$work/tallisk.log" 2>&1 &
    echo $! >"$work/pid"
    wait $! && echo 0 >"$work/status" || echo $? >"$work/status" ) &
  wait_until "the program to start" test -s "$work/pid"
  app_pid=$(cat "$work/pid")
}

exited() { [ -s "$work/status" ]; }

expect_exit_status() {
  wait_until "the program to exit" exited
  local status
  status=$(cat "$work/status")
  [ "$status" = "$1" ] || fail "the program exited with status $status, not $1"
  app_pid=
}
