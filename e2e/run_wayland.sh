#!/usr/bin/env bash
# Runs the real program as a native Wayland client of weston and drives it
# with the keyboard and the mouse. weston runs nested, as a window of its own
# X server (Xvfb, see xsession.sh), so xdotool reaches it; the program talks
# Wayland only. It shows that:
#
#   1. only the splash shows at start, and it stays up; a key closes it;
#   2. the main window "Tallisk 3.1" then maps with the caret in the hours
#      box: 3, Tab, A, Enter, Calculate put 4.000 in the GPA box;
#   3. a click on the maximise button of the title bar that Qt draws for it
#      does not end the program: the window comes back to its own size;
#   4. Exit shows the farewell once, in a box wide enough for its title; a
#      click on the box's maximise button does not end the program either;
#      Return dismisses the box and the program exits with status 0;
#   5. the program printed no warning.
#
# The program runs with WAYLAND_DEBUG=client, so its log holds every request
# it sends and every event it receives: which windows it creates and titles,
# their sizes, and whether a click reached the maximise button. Where the
# windows stand is weston's choice; weston, started with its debug protocol,
# tells (weston-debug scene-graph), and the main window's client area is
# found on the screen by its maroon.
#
# Every wait polls with a time limit; nothing waits for ever.
#   run_wayland.sh PATH_TO_TALLISK
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PATH_TO_TALLISK" >&2
  exit 2
fi
tallisk=$(realpath "$1")

for tool in Xvfb openbox weston weston-debug xdotool xwininfo xwd wl-paste; do
  command -v "$tool" >/dev/null || { echo "wayland: $tool is not installed" >&2; exit 1; }
done

# Qt's own title bar (the "bradient" decoration of Qt 6.4 to 6.8, which Qt
# uses wherever the compositor does not draw title bars, as weston does not):
# a border of 3 pixels, a title bar 30 high, and at its right end, 8 pixels
# in from the border, the close, maximise and minimise buttons, 18 pixels
# square with 5 between them. So the maximise button's centre lies 40 pixels
# in from the window's right edge and 15 down from its top. Qt centres the
# title over the whole width and cuts it where the buttons begin.
maximise_from_right=40
maximise_from_top=15
title_room=$((2 * 80 + 60)) # 80 at each end as on the right; "Tallisk" in 14 px is under 60

output_width=800 output_height=600 # weston's screen

step_prefix=wayland
# shellcheck source=e2e/xsession.sh
source "$(dirname "$0")/xsession.sh"

# --- weston ------------------------------------------------------------------

step "starting weston"
# No screen lock, no panel, no on-screen keyboard: a bare desktop.
cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0

[shell]
locking=false
panel-position=none

[input-method]
path=
EOF
socket=tallisk-$$
# Answers: weston 10's X11 backend, when its window maps under the pointer,
# at times gives the pointer to no client ever after: the program saw no
# enter nor motion though the pointer moved over it (3 runs in 6 on Debian
# 12, the pointer at the centre of Xvfb's screen, inside weston's window).
# With the pointer off that window until it shows, the first move onto it is
# a crossing like a person's, and every run (6 in 6) gave the pointer.
# Seen: weston 10.0.1 (Debian 12), nested in Xvfb 21.1.7.
# Can go: when a weston that maps under the pointer always hands it on.
xdotool mousemove "$((${screen_size%x*} - 1))" "$((${screen_size#*x} - 1))"
backend=x11
# weston before 12 names its backends by their module.
[ "$(weston --version | awk '{ split($NF, v, "."); print v[1] }')" -ge 12 ] || backend=x11-backend.so
weston --debug --backend="$backend" --config="$work/weston.ini" --socket="$socket" \
  --width="$output_width" --height="$output_height" >"$work/weston.log" 2>&1 &
server_pids+=($!)
# weston's X window, once it shows.
weston_window() { xwininfo -root -tree | awk '/"Weston Compositor/ && !id { id = $1 } END { print id }'; }
weston_up() {
  kill -0 "${server_pids[0]}" 2>/dev/null || fail "weston did not start"
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && [ -n "$(weston_window)" ]
}
wait_until "weston to listen and show its screen" weston_up
screen_window=$(weston_window)
step "weston on $socket, its screen is X window $screen_window"

# --- helpers -------------------------------------------------------------------

# shellcheck source=e2e/nested_wayland.sh
source "$(dirname "$0")/nested_wayland.sh"

# Where weston shows the window of this title, title bar and border
# included: left top right bottom, or nothing.
window_place() {
  WAYLAND_DISPLAY=$socket timeout 10 weston-debug scene-graph 2>/dev/null | awk -v title="'$1'" '
    index($0, "top-level window " title " ") { found = 1; next }
    found && /position:/ {
      while (k < 4 && match($0, /-?[0-9]+(\.[0-9]+)?/)) { n[++k] = int(substr($0, RSTART, RLENGTH)); $0 = substr($0, RSTART + RLENGTH) }
      print n[1], n[2], n[3], n[4]; exit
    }'
}

# Clicks the maximise button of the window of this title, and waits until
# the click has reached the program and the window has its own size again.
click_maximise() {
  local top right _
  read -r _ top right _ <<<"$(window_place "$1")"
  [ -n "$right" ] || fail "weston does not show a window titled $1"
  mark=$(($(protocol_lines) + 1))
  screen_click "$1" $((right - maximise_from_right)) $((top + maximise_from_top))
  wait_until "the click to ask weston to maximise $1" maximise_requested
  # A time-out tells what weston showed instead, and what the program last
  # asked for.
  restoring=$1
  shown_instead() {
    printf '; weston shows it as %s (left top right bottom); the program asked since the click: %s' \
      "$(window_place "$restoring")" "$(protocol | tail -n +"$mark" | grep -oE '[a-z_]+maximized\(\)|set_window_geometry\([0-9, ]+\)' | tr '\n' ' ')"
  }
  wait_until "$1 to come back to its size, $window_size" normal_size_again "$1"
  shown_instead() { :; }
}

# The size at which weston shows the window of this title: width height.
# That, and not the last window geometry the program gave, is the size the
# student sees: where the program restores a window before the
# compositor's answer comes, Qt 6.4 may leave the maximised geometry
# standing, which weston then cuts to the window's own surface.
shown_size() {
  local left top right bottom
  read -r left top right bottom <<<"$(window_place "$1")"
  [ -z "$bottom" ] || echo "$((right - left)) $((bottom - top))"
}

normal_size_again() { # normal_size_again TITLE
  running || fail "the program ended after the click on maximise, status $(cat "$work/status")"
  at_least "$mark" 'unset_maximized\(\)' 1 && [ "$(shown_size "$1")" = "${window_size/x/ }" ]
}
maximise_requested() {
  running || fail "the program ended after the click on maximise, status $(cat "$work/status")"
  at_least "$mark" '\.set_maximized\(\)' 1
}

# --- the run -------------------------------------------------------------------

export WAYLAND_DISPLAY=$socket
start_program "${wayland_program[@]}" "$tallisk"

wait_until "the splash to show" splash_shown
# A window stays up unless something closes it; give the program a moment in
# which it could wrongly open the main window or close the splash.
sleep 1
[ "$(live_windows)" -eq 1 ] || fail "$(live_windows) windows show beside the splash"
[ "$(titled "Tallisk 3.1")" -eq 0 ] || fail "the main window shows while the splash is up"
step "the splash shows alone and stays up; pressing a key"

focus_screen
send_keys Tallisk 1 key t
only_main_window() { [ "$(live_windows)" -eq 1 ] && [ "$(titled "Tallisk 3.1")" -eq 1 ] && main_window_shown; }
wait_until "the splash to close and the main window to show alone" only_main_window
read -r x y _ _ < <(maroon_area)
since_main_window=$(protocol_lines)
step "main window shown, its client area at $x,$y on weston's screen"

enter_a_course_and_calculate "$x" "$y"
step "3 hours of A give a GPA of 4.000 (the caret was in the hours box)"

# The window as the program gives it to weston, title bar included.
window_size=$(size_of "Tallisk 3.1" | tr ' ' x)
click_maximise "Tallisk 3.1"
wait_until "the main window to show again" main_window_shown
step "maximise clicked: the program lives on, the window at its own size, $window_size"

# Exit by a click on the button. (Qt 6.8 loses track of its focused window
# after the maximise and restore above, until the next click in the window:
# typing still reaches the focused box, but shortcuts such as Alt+X do
# nothing in the meantime. Qt 6.4 keeps track.)
screen_click "Tallisk 3.1" $((x + exit_at[0])) $((y + exit_at[1]))
wait_until "the farewell box" farewell_shown
wait_until "the farewell box to be given its size" sized Tallisk
window_size=$(size_of Tallisk | tr ' ' x)
((${window_size%x*} >= title_room)) || fail "the farewell box is ${window_size%x*} wide: too narrow for its whole title"
step "Exit: one box titled Tallisk, $window_size"
click_maximise Tallisk
step "maximise on the box clicked: the program lives on, the box at its own size"
send_keys Tallisk 1 key Return
farewell_dismissed
step "Return: the program exited with status 0"

warnings=$(program_warnings)
[ -z "$warnings" ] || fail "the program printed: $warnings"
step "the program printed nothing"

echo "wayland: all checks passed"
