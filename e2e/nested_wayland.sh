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

# --- input that waits for the program -----------------------------------------
#
# xdotool hands its events to the X server and returns at once; the
# compositor passes them on when it gets round to it. So every key and click
# below is sent only once the program's window holds the keyboard or the
# pointer, and is done only once the program has received it (its log
# shows the event). Nothing is sent while earlier input is still on its way:
# wl-paste reads the clipboard by showing a surface of its own, which takes
# the keyboard from the program: one started while keys are still in flight
# to the program would take them.

# The wl_surface of the newest toplevel window titled TITLE, as in the log
# ("wl_surface@16"), or nothing. Object ids are used again once freed.
surface_titled() {
  protocol | sed 's/#/@/g' | awk -v title="(\"$1\")" '
    /\.get_xdg_surface\(/ && match($0, /new id xdg_surface@[0-9]+, wl_surface@[0-9]+/) {
      split(substr($0, RSTART + 7, RLENGTH - 7), ids, ", "); surface[ids[1]] = ids[2]
    }
    /\.get_toplevel\(/ && match($0, /xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@[0-9]+/) {
      split(substr($0, RSTART, RLENGTH), parts, /\.get_toplevel\(new id /); toplevel[parts[2]] = surface[parts[1]]
    }
    /\.set_title\(/ && match($0, /xdg_toplevel@[0-9]+\.set_title/) && index($0, ".set_title" title) {
      found = toplevel[substr($0, RSTART, RLENGTH - 10)]
    }
    END { print found }'
}

# Whether the device (wl_keyboard, wl_pointer) last entered the window
# titled TITLE and has not left it since.
device_on() { # device_on DEVICE TITLE
  local surface last
  surface=$(surface_titled "$2")
  [ -n "$surface" ] || return 1
  last=$(protocol | sed 's/#/@/g' | grep -E " $1@[0-9]+\.(enter|leave)\(" | tail -n1)
  [[ $last == *".enter("*", $surface,"* || $last == *".enter("*", $surface)"* ]]
}

# Events of this pattern the program received since protocol line $1.
received_since() { protocol | tail -n +"$1" | grep -cE "$2" || true; }
key_presses='wl_keyboard[@#][0-9]+\.key\([0-9]+, [0-9]+, [0-9]+, 1\)'
button_releases='wl_pointer[@#][0-9]+\.button\([0-9]+, [0-9]+, [0-9]+, 0\)'
pointer_moves='wl_pointer[@#][0-9]+\.(enter|motion)\('
at_least() { (($(received_since "$1" "$2") >= $3)); }

# Sends keys to the window titled TITLE once it holds the keyboard, and
# waits until the program has received PRESSES key presses (a capital typed
# takes two, Shift and the letter).
#   send_keys TITLE PRESSES XDOTOOL_ARGUMENT...   e.g. send_keys T 1 key Tab
send_keys() {
  local title=$1 presses=$2 mark
  shift 2
  wait_until "the window $title to hold the keyboard" device_on wl_keyboard "$title"
  mark=$(($(protocol_lines) + 1))
  xdotool "$@"
  wait_until "the program to receive $presses key presses of xdotool $*" at_least "$mark" "$key_presses" "$presses"
}

# Clicks at X Y on the compositor's screen, on the window titled TITLE:
# the pointer is moved there, the click sent once the program knows the
# pointer is over that window, and done once it has received the click.
screen_click() { # screen_click TITLE X Y
  local title=$1 mark before
  mark=$(($(protocol_lines) + 1))
  before=$(xdotool getmouselocation)
  xdotool mousemove --window "$screen_window" "$2" "$3"
  # The program hears of a move (unless the pointer stood there already).
  [ "$(xdotool getmouselocation)" = "$before" ] ||
    wait_until "the program to see the pointer move to $2,$3" at_least "$mark" "$pointer_moves" 1
  wait_until "the pointer to be over the window $title" device_on wl_pointer "$title"
  xdotool click 1
  wait_until "the program to receive the click at $2,$3" at_least "$mark" "$button_releases" 1
}

screen_clipboard_is() {
  [ "$(WAYLAND_DISPLAY=$socket timeout 5 wl-paste --no-newline 2>/dev/null)" = "$1" ]
}

# The last window size the program gave the newest window titled TITLE:
# width height, or nothing before it gave one. (Not simply the last size
# given: a box just created has not yet given one, and the last is then
# the main window's.)
size_of() {
  protocol | sed 's/#/@/g' | awk -v title="(\"$1\")" '
    /\.get_toplevel\(/ && match($0, /xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@[0-9]+/) {
      split(substr($0, RSTART, RLENGTH), parts, /\.get_toplevel\(new id /); surface_of[parts[2]] = parts[1]
    }
    /\.set_title\(/ && match($0, /xdg_toplevel@[0-9]+\.set_title/) && index($0, ".set_title" title) {
      surface = surface_of[substr($0, RSTART, RLENGTH - 10)]; size = ""
    }
    surface != "" && index($0, surface ".set_window_geometry(0, 0, ") && match($0, /[0-9]+, [0-9]+\)/) {
      size = substr($0, RSTART, RLENGTH - 1); sub(/, /, " ", size)
    }
    END { print size }'
}
sized() { [ -n "$(size_of "$1")" ]; }

# With the caret in the hours box of the main window whose client area is at
# X Y: 3, Tab, A, Enter, Calculate, and the GPA box copied must read 4.000,
# with no message box on the way.
enter_a_course_and_calculate() { # X Y
  local x=$1 y=$2 main="Tallisk 3.1" mark
  send_keys "$main" 1 type 3
  send_keys "$main" 1 key Tab
  send_keys "$main" 2 type A
  screen_click "$main" $((x + enter_at[0])) $((y + enter_at[1]))
  no_message_box "the click on Enter"
  screen_click "$main" $((x + calculate_at[0])) $((y + calculate_at[1]))
  no_message_box "the click on Calculate"
  screen_click "$main" $((x + gpa_at[0])) $((y + gpa_at[1]))
  mark=$(($(protocol_lines) + 1))
  send_keys "$main" 4 key ctrl+a ctrl+c
  # Only now ask for the clipboard: wl-paste takes the keyboard.
  copied() { at_least "$mark" 'wl_data_device[@#][0-9]+\.set_selection\(' 1; }
  wait_until "the program to copy the GPA box" copied
  gpa_copied() { no_message_box "the copy of the GPA box" && screen_clipboard_is 4.000; }
  wait_until "the GPA box to read 4.000" gpa_copied
}

# Fails if a window beside the main window showed up (a message box).
no_message_box() {
  [ "$(live_windows)" -eq 1 ] || fail "a message box came up after $1 while entering 3 hours of A"
}
