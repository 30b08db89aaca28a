#!/usr/bin/env bash
# Runs the real program in an X server of its own (Xvfb) under a light window
# manager (openbox) and drives it with the keyboard and the mouse, the way a
# student would:
#
#   1. only the splash shows at start; a key closes it; the main window
#      "Tallisk 3.1" shows, its frame (title bar and border included)
#      centred on the screen within a pixel, its client area 516 x 441;
#      3, Tab, A, Enter, Calculate puts 4.000 in the GPA box; Alt+X brings
#      one box titled "Tallisk" (the farewell); Return dismisses it and the
#      program exits with status 0;
#   2. the same start, then the window's close box (wmctrl -c): exactly one
#      "Tallisk" box, Return, and the program exits with status 0.
#
# Every wait polls with a time limit; nothing waits for ever.
#   run_e2e.sh PATH_TO_TALLISK
#   TALLISK_LAUNCHER=wine run_e2e.sh PATH_TO_TALLISK.EXE   (the Windows program)
# TALLISK_LAUNCHER, when set, is the command that runs the program, such as
# wine for tallisk.exe (scripts/check-windows). TALLISK_E2E_CENTRE_SLACK
# widens "within a pixel" to that many pixels: under Wine the program centres
# the frame Windows would draw, while openbox draws a frame of its own.
set -euo pipefail

read -r -a launcher <<<"${TALLISK_LAUNCHER:-}"
if [ $# -ne 1 ] || [ ! -f "$1" ] || { [ ${#launcher[@]} -eq 0 ] && [ ! -x "$1" ]; }; then
  echo "usage: [TALLISK_LAUNCHER=COMMAND] $0 PATH_TO_TALLISK" >&2
  exit 2
fi
tallisk=$(realpath "$1")

for tool in Xvfb openbox xdotool xwininfo xprop wmctrl xclip; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is not installed" >&2; exit 1; }
done

step_prefix=e2e
# shellcheck source=e2e/xsession.sh
source "$(dirname "$0")/xsession.sh"
# shellcheck source=e2e/x11_windows.sh
source "$(dirname "$0")/x11_windows.sh"
# shellcheck source=e2e/main_window_map.sh
source "$(dirname "$0")/main_window_map.sh"
read -r screen_width screen_height < <(xdotool getdisplaygeometry)

# Waits until exactly one of the program's windows (with that title) shows
# and prints its id.
one_window() {
  local what=$1
  shift
  local deadline=$((SECONDS + limit)) ids
  while :; do
    ids=$(x_windows --own "$@")
    if [ "$(grep -c . <<<"$ids" || true)" -eq 1 ]; then
      echo "$ids"
      return
    fi
    exited && fail "the program exited with status $(cat "$work/status") while waiting for $what"
    ((SECONDS < deadline)) || fail "timed out after ${limit}s waiting for $what; windows shown: $(tr '\n' ' ' <<<"$ids")"
    sleep 0.1
  done
}

# Start-up, common to both runs: the splash alone, a key, then the main
# window, centred and of the right size. Leaves its id in $main and the menu
# bar's height in $menu_bar.
splash_then_main_window() {
  local splash
  splash=$(one_window "the splash, alone")
  [ "$(x_count_windows --own "Tallisk 3.1")" -eq 0 ] || fail "the main window shows beside the splash"
  if xwininfo -id "$splash" | grep -q 'Override Redirect State: yes'; then
    # A window the window manager leaves alone has neither frame nor title
    # bar (Wine maps a captionless tool window so).
    step "splash shown alone, unmanaged: no frame, no title bar; pressing a key"
  else
    # No title: nothing in WM_NAME, and the window manager draws no frame.
    xprop -id "$splash" WM_NAME | grep -qE '= *("")?$' || fail "the splash has a title: $(xprop -id "$splash" WM_NAME)"
    wait_until "openbox to frame the splash" x_framed "$splash"
    [ "$(x_frame_extents "$splash")" = "0 0 0 0" ] || fail "the splash is framed: $(x_frame_extents "$splash")"
    step "splash shown alone, without a title; pressing a key"
  fi

  x_focus "$splash"
  xdotool key t
  wait_until "the splash to close" gone_window "$splash"
  main=$(one_window "the main window" "Tallisk 3.1")
  [ "$(x_count_windows --own)" -eq 1 ] || fail "more than the main window shows: $(x_windows --own | tr '\n' ' ')"

  local x y w h
  read -r x y w h < <(x_geometry "$main")
  menu_bar=$((h - client_height))
  [ "$w" -eq "$client_width" ] || fail "the main window is $w pixels wide, not $client_width"
  ((menu_bar >= 10 && menu_bar <= 40)) ||
    fail "the main window is $h pixels high: no room for a menu bar over a client area $client_height high"

  # Centred on the screen, the frame that openbox put round it included,
  # within a pixel.
  wait_until "openbox to frame the main window" x_framed "$main"
  centred_with_frame() {
    local left right top bottom
    read -r x y w h < <(x_geometry "$main")
    read -r left right top bottom < <(x_frame_extents "$main")
    # Twice the frame's offset from the centre, to stay in whole pixels.
    off_x=$((2 * (x - left) + left + w + right - screen_width))
    off_y=$((2 * (y - top) + top + h + bottom - screen_height))
    local slack=$((2 * ${TALLISK_E2E_CENTRE_SLACK:-1}))
    ((${off_x#-} <= slack && ${off_y#-} <= slack))
  }
  if ! centred_with_frame; then
    step "the main window's frame stands $((off_x / 2)),$((off_y / 2)) off the centre"
    wait_until "the main window to stand centred, frame included" centred_with_frame
  fi
  step "main window shown: ${w}x$h at $x,$y (client area ${w}x$client_height under a menu bar of $menu_bar)"
}

gone_window() { ! x_windows --own | grep -qx "$1"; }

# --- first run: a course, Calculate, Alt+X ------------------------------------
step "first run"
start_program "${launcher[@]}" "$tallisk"
splash_then_main_window

x_focus "$main"
xdotool type --delay 50 3
xdotool key Tab
xdotool type --delay 50 A
x_click "$main" "${enter_at[0]}" $((menu_bar + enter_at[1]))
x_click "$main" "${calculate_at[0]}" $((menu_bar + calculate_at[1]))
# Copy the result the way a student would: click into it, select it, copy.
x_click "$main" "${gpa_at[0]}" $((menu_bar + gpa_at[1]))
xdotool key ctrl+a ctrl+c
wait_until "the GPA box to read 4.000" x_clipboard_is 4.000
step "3 hours of A give a GPA of 4.000"

xdotool key alt+x
farewell=$(one_window "the farewell box" "Tallisk")
step "Alt+X: one box titled Tallisk"
x_focus "$farewell"
xdotool key Return
expect_exit_status 0
step "Return: the program exited with status 0"

# --- second run: the close box ------------------------------------------------
step "second run"
start_program "${launcher[@]}" "$tallisk"
splash_then_main_window
wmctrl -F -c "Tallisk 3.1"
farewell=$(one_window "the farewell box" "Tallisk")
step "close box: one box titled Tallisk"
x_focus "$farewell"
xdotool key Return
expect_exit_status 0
[ "$(x_count_windows --own)" -eq 0 ] || fail "windows still show after the exit"
step "Return: the program exited with status 0"

echo "e2e: all checks passed"
