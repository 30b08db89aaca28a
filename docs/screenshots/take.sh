#!/usr/bin/env bash
# Retakes the screenshots in this folder from the real program, run in an X
# server of its own (Xvfb) under openbox:
#   splash.png       the splash screen at start-up
#   focus-NN-NAME.png  the main window as it opens, once for each of its
#                    fourteen focus stops in Tab order, NAME having the focus
#   main-window.png  the main window with four courses, an earlier GPA and the result
#   farewell.png     the farewell box after Exit
# Needs xvfb, openbox, wmctrl, xdotool, x11-utils and imagemagick.
#   docs/screenshots/take.sh [PATH_TO_TALLISK]     (default: build/app/tallisk)
# The Windows program under Wine, as windows-splash.png, windows-main-window.png
# and windows-farewell.png, in a Wine prefix set up as scripts/check-windows
# sets up its own (Arial and Times New Roman from windows/stand-in-fonts.py):
#   TALLISK_LAUNCHER=wine TALLISK_SHOTS=windows- docs/screenshots/take.sh .../tallisk.exe
# (TALLISK_SHOTS, a prefix for the names, also leaves the focus stops out.)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tallisk=$(realpath "${1:-$here/../../build/app/tallisk}")
[ -x "$tallisk" ] || { echo "no program at $tallisk; build it first" >&2; exit 1; }
for tool in Xvfb openbox wmctrl xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

step_prefix=take
# shellcheck source=e2e/xsession.sh
source "$here/../../e2e/xsession.sh"

read -r -a launcher <<<"${TALLISK_LAUNCHER:-}"
shots=${TALLISK_SHOTS:-}
"${launcher[@]}" "$tallisk" </dev/null >/dev/null 2>&1 &
app_pid=$!

# shellcheck source=e2e/x11_windows.sh
source "$here/../../e2e/x11_windows.sh"
# shellcheck source=e2e/main_window_map.sh
source "$here/../../e2e/main_window_map.sh"
window() { x_one_window --own "$@" && x_windows --own "$@"; }  # the one mapped window titled $1, or any
has_window() { x_one_window --own "$@"; }
no_window() { x_no_window --own "$@"; }

# The window manager's frame around a client window, or the window itself.
frame_of() {
  local id=$1 parent
  while parent=$(xwininfo -children -id "$id" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
    ! xwininfo -children -id "$id" | grep -q 'Parent window id: .*(the root window)'; do
    id=$parent
  done
  echo "$id"
}

# Saves a window once two grabs in a row agree, so that it has finished painting.
shoot() {
  local id=$1 out=$2 previous="" current
  xdotool mousemove 1 1
  for _ in $(seq 50); do
    import -window "$id" "rgb:$work/grab" 2>/dev/null
    current=$(md5sum <"$work/grab")
    [ "$current" = "$previous" ] && break
    previous=$current
    sleep 0.2
  done
  import -window "$id" -strip "png:$out"
  echo "wrote $out"
}

wait_until "the splash" has_window
splash=$(window)
shoot "$splash" "$here/${shots}splash.png"
xdotool windowfocus "$splash"
xdotool key space
wait_until "the main window" has_window "Tallisk 3.1"
main=$(window "Tallisk 3.1")
xdotool windowactivate "$main" 2>/dev/null || xdotool windowfocus "$main"

# The focus frame on every stop, the lists still empty: Tab from the hours box.
[ -z "$shots" ] || focus_stops=()
for i in "${!focus_stops[@]}"; do
  shoot "$(frame_of "$main")" "$(printf '%s/focus-%02d-%s.png' "$here" $((i + 1)) "${focus_stops[i]}")"
  xdotool key Tab
done

menu_bar=$(($(xwininfo -id "$main" | sed -n 's/^ *Height: //p') - client_height))
for course in "4 A" "3 B" "3 A" "2 C"; do
  read -r hours letter <<<"$course"
  x_click "$main" "${hours_at[0]}" $((menu_bar + hours_at[1]))
  xdotool type --delay 30 "$hours"
  xdotool key Tab
  xdotool type --delay 30 "$letter"
  x_click "$main" "${enter_at[0]}" $((menu_bar + enter_at[1]))
done
x_click "$main" "${previous_gpa_at[0]}" $((menu_bar + previous_gpa_at[1]))
xdotool type --delay 30 3.6
x_click "$main" "${calculate_at[0]}" $((menu_bar + calculate_at[1]))
shoot "$(frame_of "$main")" "$here/${shots}main-window.png"

xdotool key alt+x
wait_until "the farewell" has_window "Tallisk"
farewell=$(window "Tallisk")
shoot "$(frame_of "$farewell")" "$here/${shots}farewell.png"
xdotool windowfocus "$farewell"
xdotool key Return
wait_until "the program to end" no_window "Tallisk 3.1"
