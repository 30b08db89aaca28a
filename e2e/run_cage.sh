#!/usr/bin/env bash
# Runs the real program as the one client of cage, the kiosk compositor,
# which keeps every window maximised (as phoc does on phones), and drives it
# with the keyboard and the mouse. cage runs nested, as a window of its own
# X server (Xvfb, see xsession.sh) through wlroots' X11 backend, so xdotool
# reaches it; the program talks Wayland only. It shows that:
#
#   1. the splash shows; a key closes it; the main window "Tallisk 3.1" shows;
#   2. left alone for 10 seconds the program idles: it spends at most
#      $idle_cpu_limit s of processor time (user and system) in them, and in
#      the whole run asks to be restored from maximised at most once for
#      each window;
#   3. the main window, maximised to cage's screen, shows its client area
#      (516 x 441) centred across the screen within 2 pixels, and down the
#      screen with the menu bar above it: below it as much room as above
#      its menu bar, Qt's title bar apart; where margins of the client
#      area's maroon fill the window, menu bar and client area stand
#      centred in it within 2 pixels;
#   4. 3, Tab, A, a click on Enter and one on Calculate put 4.000 in the GPA
#      box; a click on Exit shows the farewell once, in a box at least as
#      large as the least size it asks for, title bar included where Qt
#      draws one; Return dismisses it and the program exits with status 0,
#      and cage with it;
#   5. the program printed no warning.
#
# Checks 2, 3, the farewell box's size and 5 are measured and reported whatever they find, and the run
# goes on to the end before it fails on them, so one run shows every fault.
#
# cage will not run as root. Run by root (as CI does), cage and the program
# run as the user nobody, in a session folder that user owns; the program is
# copied there first if nobody cannot reach it where it was built.
#
# The program runs with WAYLAND_DEBUG=client, so its log holds every request
# it sends and every event it receives.
#
# With TALLISK_E2E_SHOTS set to a folder, the screen is saved there as X
# window dumps (xwd; `convert NAME.xwd NAME.png` shows one) as the splash,
# the main window and the farewell show, and on failure.
#
# Every wait polls with a time limit; nothing waits for ever, and nothing
# sleeps but the 10 seconds in which the idle program is measured.
#   run_cage.sh PATH_TO_TALLISK
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PATH_TO_TALLISK" >&2
  exit 2
fi
tallisk=$(realpath "$1")

for tool in Xvfb openbox cage Xwayland xdotool xwininfo xprop xwd wl-paste setpriv; do
  command -v "$tool" >/dev/null || { echo "cage: $tool is not installed" >&2; exit 1; }
done

idle_seconds=10
idle_cpu_limit=0.5 # seconds of processor time in those 10

# Room for cage's window (1024 x 768, wlroots' size for an X11 output) and
# openbox's frame around it, so that openbox need not shrink it.
screen_size=1280x1024
step_prefix=cage
# shellcheck source=e2e/xsession.sh
source "$(dirname "$0")/xsession.sh"

# --- the user that runs cage -------------------------------------------------

if [ "$(id -u)" -eq 0 ]; then
  user=nobody
  as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
  # The session folder (home, runtime folder, logs) becomes the user's.
  chown -R nobody:nogroup "$work"
  # A build under a folder closed to others (root's home, say) is out of
  # its reach: the program then runs from a copy. It needs nothing beside it
  # for what this test does.
  if ! as_user test -x "$tallisk"; then
    mkdir "$work/bin"
    cp "$tallisk" "$work/bin/tallisk"
    chown -R nobody:nogroup "$work/bin"
    step "nobody cannot run $tallisk; running a copy"
    tallisk=$work/bin/tallisk
  fi
  # So with the sanitizers' suppressions.
  if [[ "${LSAN_OPTIONS:-}" =~ (^|:)suppressions=([^:]+) ]] && ! as_user test -r "${BASH_REMATCH[2]}"; then
    cp "${BASH_REMATCH[2]}" "$work/lsan.supp"
    chown nobody:nogroup "$work/lsan.supp"
    LSAN_OPTIONS=${LSAN_OPTIONS/"${BASH_REMATCH[2]}"/$work/lsan.supp}
  fi
else
  user=$(id -un)
  as_user() { "$@"; }
fi

# --- cage and the program ------------------------------------------------------

# shellcheck source=e2e/nested_wayland.sh
source "$(dirname "$0")/nested_wayland.sh"

# cage gives its own exit status, not its client's: a shell between them
# keeps the program's process id and exit status in the session folder,
# where xsession.sh's exited and expect_exit_status look.
program=("${wayland_program[@]}")
# Under LeakSanitizer the stacks are unwound in full, as start_program does.
[ -z "${LSAN_OPTIONS:-}" ] || program+=(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0")
program+=("$tallisk")

step "starting cage as $user"
# shellcheck disable=SC2016 # the inner shell expands them
as_user env WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 \
  cage -- sh -c '
    work=$1
    shift
    "$@" </dev/null >>"$work/tallisk.log" 2>&1 &
    echo $! >"$work/pid"
    wait $!
    echo $? >"$work/status"' sh "$work" "${program[@]}" </dev/null >"$work/cage.log" 2>&1 &
cage_pid=$!
server_pids+=("$cage_pid")

# cage's X window: the one window openbox manages on this screen (cage is
# its only X client), rather than the window titled "wlroots - X11-1":
# wlroots 0.18 sets that title only if the X server already knows the
# atoms it names (not so before a window manager has run). Its id, width
# and height, or nothing.
cage_window() {
  local ids size
  # (Not `wmctrl -l`: Debian 13's crashes on this screen.)
  ids=$(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ,)
  [ "$(wc -w <<<"$ids")" -eq 1 ] || return 0
  size=$(xwininfo -id "$ids" 2>/dev/null | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { if (w && h) print w, h }')
  [ -z "$size" ] || echo "$ids $size"
}
cage_socket() { find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-[0-9]*' | head -n1; }
cage_alive() { kill -0 "$cage_pid" 2>/dev/null || fail "cage ended at start"; }
# Each thing cage brings up is awaited on its own, so that a time-out names
# the one that did not come.
program_started() { cage_alive && [ -s "$work/pid" ]; }
socket_listening() { cage_alive && socket=$(cage_socket) && [ -n "$socket" ]; }
screen_shown() {
  cage_alive
  read -r screen_window output_width output_height <<<"$(cage_window)" || true
  [ -n "${screen_window:-}" ]
}
wait_until "cage to start the program" program_started
wait_until "cage's Wayland socket in $XDG_RUNTIME_DIR" socket_listening
# From here on a time-out lists the X windows there were.
shown_instead() { printf '; the X windows:\n%s' "$(xwininfo -root -tree 2>&1 | grep -v '^$')"; }
wait_until "cage's screen, an X window that openbox manages" screen_shown
app_pid=$(cat "$work/pid")
step "cage on $socket, its screen ${output_width}x$output_height is X window $screen_window; the program is process $app_pid"

problems=() # checks 2, 3, the farewell box's size and 5 that failed

shot() { # shot NAME: cage's screen, if asked for
  [ -z "${TALLISK_E2E_SHOTS:-}" ] || xwd -id "$screen_window" -silent >"$TALLISK_E2E_SHOTS/$1.xwd"
}

# A program caught in a loop of maximise and restore logs thousands of
# requests a second: on failure, its log shows only the last 200 of them.
eval "whole_log_$(declare -f fail)"
fail() {
  local lines
  shot failure 2>/dev/null || true
  lines=$(protocol_lines)
  if ((lines > ${TALLISK_E2E_LOG_LINES:-200})); then
    { grep -vE '^\[ *[0-9]+\.[0-9]+\]' "$log" || true
      echo "... the last 200 of $lines lines of the Wayland protocol:"
      protocol | tail -n 200; } >"$work/shortened" && mv "$work/shortened" "$log"
  fi
  if (($(wc -l <"$work/cage.log") > 200)); then
    tail -n 200 "$work/cage.log" >"$work/shortened" && mv "$work/shortened" "$work/cage.log"
  fi
  whole_log_fail "$@"
}

# --- 1. the splash, then the main window --------------------------------------

wait_until "the splash to show" splash_shown
[ "$(titled "Tallisk 3.1")" -eq 0 ] || fail "the main window shows while the splash is up"
shot splash
step "the splash shows; pressing a key"

focus_screen
send_keys Tallisk 1 key t
only_main_window() {
  running || fail "the program exited with status $(cat "$work/status") after the splash"
  [ "$(live_windows)" -eq 1 ] && [ "$(titled "Tallisk 3.1")" -eq 1 ] && main_window_up
}
# The client area shows, or a larger window of its maroon.
main_window_up() {
  local area _ w h
  area=$(maroon_area)
  [ -n "$area" ] && read -r _ _ w h <<<"$area" && ((w >= client_width && h >= client_height))
}
wait_until "the splash to close and the main window to show alone" only_main_window
shot main-window
step "the main window shows"

# --- 2. idle -------------------------------------------------------------------

cpu_ticks() { # user and system time of the program so far, in clock ticks
  local stat
  stat=$(cat "/proc/$app_pid/stat")
  # After "pid (name) " come the fields from the third on: utime is the
  # 14th, stime the 15th.
  read -ra fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}
restores() { protocol | grep -cE -- '-> xdg_toplevel[@#][0-9]+\.unset_maximized\(\)' || true; }

ticks=$(cpu_ticks) restores_before=$(restores)
sleep "$idle_seconds" # the measurement itself
ticks=$(($(cpu_ticks) - ticks))
idle_cpu=$(awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", t / hz }')
idle_restores=$(($(restores) - restores_before))
step "idle for ${idle_seconds} s: ${idle_cpu} s of processor time, $idle_restores requests to be restored"
awk -v cpu="$idle_cpu" -v max="$idle_cpu_limit" 'BEGIN { exit !(cpu <= max) }' ||
  problems+=("idle for ${idle_seconds} s the program spent ${idle_cpu} s of processor time (at most $idle_cpu_limit) and asked $idle_restores times to be restored")

# --- 3. the main window's content, centred -------------------------------------

# The client area is found by its maroon. A window larger than its content
# shows margins of the same maroon around it, so the maroon is then the
# whole window, Qt's title bar and border apart: the menu bar is the first
# thing in it that is not maroon, its left end the content's left edge,
# and the client area starts right below it.
menu_bar_in() { # menu_bar_in X Y WIDTH HEIGHT of the maroon: x y width height
  xwd -id "$screen_window" -silent | tail -c $((output_width * output_height * 4)) |
    od -An -v -tu1 -w4 | awk -v width="$output_width" -v x0="$1" -v y0="$2" -v x1="$(($1 + $3))" -v y1="$(($2 + $4))" '
      {
        i = NR - 1; x = i % width; y = int(i / width)
        if (x < x0 || x >= x1 || y < y0 || y >= y1) next
        maroon = $1 == 0 && $2 == 0 && $3 == 128
        if (!found) { if (!maroon) { found = 1; left = x; top = y; run = bar = 1 }; next }
        if (maroon) next
        if (y == top && x == left + run) run++         # along its top row
        else if (x == left && y == top + bar) bar++    # down its left end
      }
      END { if (found) print left, top, run, bar }'
}

read -r mx my mw mh < <(maroon_area)
if ((mw == client_width && mh == client_height)); then
  x=$mx y=$my
  step "client area ${client_width}x$client_height at $x,$y on the ${output_width}x$output_height screen, no maroon around it"
else
  read -r bar_x bar_y bar_w bar_h < <(menu_bar_in "$mx" "$my" "$mw" "$mh")
  ((${bar_w:-0} == client_width && bar_h >= 10 && bar_h <= 40)) ||
    fail "no menu bar ${client_width} wide in the ${mw}x$mh maroon at $mx,$my: found ${bar_w:-nothing}x${bar_h:-} at ${bar_x:-},${bar_y:-}"
  x=$bar_x y=$((bar_y + bar_h))
  margins=("$((x - mx))" "$((mx + mw - x - client_width))" "$((bar_y - my))" "$((my + mh - y - client_height))")
  step "window ${mw}x$mh at $mx,$my on the ${output_width}x$output_height screen; in it a menu bar ${bar_w}x$bar_h at $bar_x,$bar_y over the client area at $x,$y; margins left ${margins[0]}, right ${margins[1]}, top ${margins[2]}, bottom ${margins[3]}"
  # Down the window: the content, menu bar and client area, centred within
  # 2 pixels (the margins within 4 of each other).
  ((margins[2] - margins[3] >= -4 && margins[2] - margins[3] <= 4)) ||
    problems+=("the content is not centred down the window: ${margins[2]} pixels above the menu bar, ${margins[3]} below the client area")
fi
# Across the screen: the client area's centre on the screen's, within 2
# pixels (twice the distance, in whole pixels, at most 4).
across=$((2 * x + client_width - output_width))
((across >= -4 && across <= 4)) ||
  problems+=("the client area is not centred across the screen: at x $x, where $(((output_width - client_width) / 2)) would centre it")
# Down the screen: the room below the client area, and what stands above it
# beyond as much room again: the menu bar, and Qt's title bar if it draws
# one.
below=$((output_height - y - client_height))
above=$((y - below))
((above >= 10 && above <= 80)) ||
  problems+=("the client area is not centred down the screen: at y $y, $below pixels below it, so $above above it beyond that, where the menu bar and title bar take 10 to 80")

# --- 4. a course, Calculate, Exit ------------------------------------------------

focus_screen
enter_a_course_and_calculate "$x" "$y"
step "3 hours of A give a GPA of 4.000"

since_main_window=$(protocol_lines)
screen_click "Tallisk 3.1" $((x + exit_at[0])) $((y + exit_at[1]))
wait_until "the farewell box" farewell_shown
shot farewell
# The box's size as the program last gave it, and the least it asked for
# (Qt 6.4 asks without its title bar and border, Qt 6.8 with them): the box
# must have at least that room, or its text and button are cut (as when Qt
# 6.8 fitted a title bar into the size the box had before it).
read -r box_width box_height least_width least_height < <(protocol | awk '
  function size_in(line) { sub(/.*\(/, "", line); sub(/\).*/, "", line); sub(/^0, 0, /, "", line); sub(/, /, " ", line); return line }
  /get_toplevel\(/ {
    match($0, /xdg_surface[@#][0-9]+\./); surface = substr($0, RSTART, RLENGTH - 1); sub(/#/, "@", surface)
    match($0, /xdg_toplevel[@#][0-9]+\)/); toplevel = substr($0, RSTART, RLENGTH - 1); sub(/#/, "@", toplevel)
    size = least = "0 0"
  }
  { line = $0; gsub(/#/, "@", line) }
  surface != "" && index(line, surface ".set_window_geometry(") { size = size_in(line) }
  toplevel != "" && index(line, toplevel ".set_min_size(") { least = size_in(line) }
  END { print size, least }')
step "Exit: one box titled Tallisk, ${box_width}x$box_height (at least ${least_width}x$least_height); pressing Return"
((box_width >= least_width && box_height >= least_height && least_width > 0 && least_height > 0)) ||
  problems+=("the farewell box is ${box_width}x$box_height, less than the ${least_width}x$least_height it needs: its text is cut")
focus_screen
send_keys Tallisk 1 key Return
farewell_dismissed
cage_ended() { ! kill -0 "$cage_pid" 2>/dev/null; }
wait_until "cage to end with its client" cage_ended
step "Return: the program exited with status 0, and cage with it"

windows=$(protocol | grep -c '\.get_toplevel(' || true)
all_restores=$(restores)
# The requests to be restored for each window, in the order they were
# created (the splash, the main window, the farewell box).
each_window=$(protocol | awk '
  /get_toplevel\(/ && match($0, /xdg_toplevel[@#][0-9]+\)/) { id = substr($0, RSTART + 13, RLENGTH - 14); window[id] = ++n; count[n] = 0 }
  / -> xdg_toplevel[@#][0-9]+\.unset_maximized\(\)/ && match($0, /xdg_toplevel[@#][0-9]+/) { count[window[substr($0, RSTART + 13, RLENGTH - 13)]]++ }
  END { for (i = 1; i <= n; i++) printf "%s%d", (i > 1 ? ", " : ""), count[i] }')
step "$windows windows in all, $all_restores requests to be restored ($each_window)"
((all_restores <= windows)) || problems+=("the program asked $all_restores times to be restored, for $windows windows")

warnings=$(program_warnings)
[ -z "$warnings" ] || problems+=("the program printed: $warnings")

if ((${#problems[@]})); then
  fail "$(printf '%s\n' "${problems[@]}")"
fi
echo "cage: all checks passed"
