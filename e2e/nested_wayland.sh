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

# The main window's client area below the menu bar, in pixels, and the
# centres of the controls clicked, from its top-left corner (as in
# run_e2e.sh).
client_width=516
client_height=441
enter_at=(416 80)
calculate_at=(416 216)
gpa_at=(278 384)
exit_at=(456 416) # cmdExit: x 416..496, y 400..432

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

click() { # click X Y on the compositor's screen
  xdotool mousemove --window "$screen_window" "$1" "$2" click 1
}

clipboard_is() {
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
  click $((x + enter_at[0])) $((y + enter_at[1]))
  click $((x + calculate_at[0])) $((y + calculate_at[1]))
  click $((x + gpa_at[0])) $((y + gpa_at[1]))
  xdotool key ctrl+a ctrl+c
  wait_until "the GPA box to read 4.000" clipboard_is 4.000
  [ "$(live_windows)" -eq 1 ] || fail "a message box came up while entering 3 hours of A"
}
