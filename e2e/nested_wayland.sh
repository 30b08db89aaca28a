# shellcheck shell=bash disable=SC2034,SC2154,SC2317
# (Its variables are shared with the scripts that source it.)
# Sourced, after xsession.sh, by the tests that run the program as a native
# Wayland client of a compositor nested in the Xvfb (weston, cage): reading
# the program's WAYLAND_DEBUG=client log, finding the main window on the
# compositor's screen, clicking and typing there. The sourcing script sets
#   screen_window                the compositor's X window, once it shows
#   output_width, output_height  the size of its screen
#   socket                       its Wayland socket: a name in
#                                $XDG_RUNTIME_DIR, or a full path
# and starts the program with WAYLAND_DEBUG=client, its output in $log.

# shellcheck source=e2e/main_window_map.sh
source "$(dirname "${BASH_SOURCE[0]}")/main_window_map.sh"

log=$work/tallisk.log

# Requests the program sent and events it received, from WAYLAND_DEBUG: a
# line each, "[time]", then "->" for a request, then object.message(...).
# Older libwayland writes objects as interface@id, newer as interface#id,
# and may name the event queue first.
protocol() { grep -E '^\[ *[0-9]+\.[0-9]+\]' "$log" || true; }
protocol_lines() { protocol | wc -l; }
# Toplevel windows created and not yet destroyed.
live_windows() {
  local created destroyed
  created=$(protocol | grep -c '\.get_toplevel(' || true)
  destroyed=$(protocol | grep -cE -- '-> xdg_toplevel[@#][0-9]+\.destroy\(\)' || true)
  echo $((created - destroyed))
}
# Windows given this title (from protocol line $2 on, if given). Qt titles
# a window without a title of its own, as the splash, by the program's name.
titled() { protocol | tail -n +"${2:-1}" | grep -cF -- ".set_title(\"$1\")" || true; }

running() { ! exited; }

# The steps that weston's test and cage's share.

# The program as either compositor starts it: every request and event in its
# log, and under the sanitizers nothing else, not even the list of Qt's own
# leaks that scripts/lsan.supp names.
wayland_program=(env WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0")

# The splash: one window, configured and drawn.
splash_shown() {
  running || fail "the program exited with status $(cat "$work/status") at start"
  [ "$(live_windows)" -eq 1 ] && protocol | grep -q 'ack_configure(' && protocol | grep -qE 'wl_surface[@#][0-9]+\.attach\(wl_buffer'
}

# The farewell: a box titled Tallisk beside the main window, since protocol
# line $since_main_window.
farewell_shown() {
  running || fail "the program exited with status $(cat "$work/status") before its farewell"
  [ "$(titled Tallisk "$since_main_window")" -ge 1 ] && [ "$(live_windows)" -eq 2 ]
}

# After Return on the farewell: shown once, and the program exited with 0.
farewell_dismissed() {
  expect_exit_status 0
  local farewells
  farewells=$(titled Tallisk "$since_main_window")
  [ "$farewells" -eq 1 ] || fail "the farewell showed $farewells times"
}

# What the program printed besides the protocol: nothing, or its warnings.
program_warnings() { grep -vE '^\[ *[0-9]+\.[0-9]+\]' "$log" | grep -v '^$' || true; }

# Gives the compositor's screen the keyboard, so that keys reach the focused
# client.
focus_screen() {
  xdotool windowactivate "$screen_window" 2>/dev/null || xdotool windowfocus "$screen_window" 2>/dev/null || true
  focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((screen_window))" ]; }
  wait_until "the compositor's screen to take the keyboard" focused
}

# The maroon client area on the compositor's screen: x y width height, or
# nothing. xwd gives the window's pixels last, 4 bytes each (blue, green,
# red, unused on this little-endian server); the area is every pixel of
# #800000.
maroon_area() {
  xwd -id "$screen_window" -silent | tail -c $((output_width * output_height * 4)) |
    od -An -v -tu1 -w4 | awk -v width="$output_width" '
      $1 == 0 && $2 == 0 && $3 == 128 {
        i = NR - 1; x = i % width; y = int(i / width)
        if (!n++) { left = right = x; top = bottom = y }
        if (x < left) left = x; if (x > right) right = x; if (y > bottom) bottom = y
      }
      END { if (n) print left, top, right - left + 1, bottom - top + 1 }'
}
main_window_shown() {
  local area x y w h
  area=$(maroon_area)
  [ -n "$area" ] && read -r x y w h <<<"$area" && [ "$w" -eq "$client_width" ] && [ "$h" -eq "$client_height" ]
}

screen_click() { # screen_click X Y on the compositor's screen
  xdotool mousemove --window "$screen_window" "$1" "$2" click 1
}

screen_clipboard_is() {
  [ "$(WAYLAND_DISPLAY=$socket timeout 5 wl-paste --no-newline 2>/dev/null)" = "$1" ]
}

# The last window size the program gave for a window: width height.
last_size() {
  protocol | grep -oE 'set_window_geometry\(0, 0, [0-9]+, [0-9]+\)' | tail -n1 | grep -oE '[0-9]+, [0-9]+\)' | tr -d ',)'
}

# With the caret in the hours box of the main window whose client area is at
# X Y: 3, Tab, A, Enter, Calculate, and the GPA box copied must read 4.000,
# with no message box on the way.
enter_a_course_and_calculate() { # X Y
  local x=$1 y=$2
  xdotool type --delay 50 3
  xdotool key Tab
  xdotool type --delay 50 A
  screen_click $((x + enter_at[0])) $((y + enter_at[1]))
  screen_click $((x + calculate_at[0])) $((y + calculate_at[1]))
  screen_click $((x + gpa_at[0])) $((y + gpa_at[1]))
  xdotool key ctrl+a ctrl+c
  wait_until "the GPA box to read 4.000" screen_clipboard_is 4.000
  [ "$(live_windows)" -eq 1 ] || fail "a message box came up while entering 3 hours of A"
}
