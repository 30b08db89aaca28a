#!/usr/bin/env bash
# Retakes the screenshots in this folder from the real program, run in an X
# server of its own (Xvfb) under openbox:
#   splash.png       the splash screen at start-up
#   main-window.png  the main window with four courses, an earlier GPA and the result
#   farewell.png     the farewell box after Exit
# Needs xvfb, openbox, xdotool, x11-utils and imagemagick.
#   docs/screenshots/take.sh [PATH_TO_TALLISK]     (default: build/app/tallisk)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tallisk=$(realpath "${1:-$here/../../build/app/tallisk}")
[ -x "$tallisk" ] || { echo "no program at $tallisk; build it first" >&2; exit 1; }
for tool in Xvfb openbox xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

wait_until() {  # wait_until WHAT COMMAND...: polls for at most 15 seconds
  local what=$1 deadline=$((SECONDS + 15))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || { echo "timed out waiting for $what" >&2; exit 1; }
    sleep 0.1
  done
}

export HOME=$work XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS QT_SCALE_FACTOR QT_FONT_DPI QT_STYLE_OVERRIDE

Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
display_known() { grep -qE '^[0-9]+$' "$work/display" 2>/dev/null; }
wait_until "Xvfb" display_known
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_until "openbox" wm_running

"$tallisk" </dev/null >/dev/null 2>&1 &
app=$!
pids+=("$app")

window() {  # the id of the one mapped window of the program titled $1 ("" for any)
  local ids
  if [ -n "$1" ]; then
    ids=$(xdotool search --all --onlyvisible --pid "$app" --name "^$1\$" 2>/dev/null) || return 1
  else
    ids=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null) || return 1
  fi
  [ "$(wc -l <<<"$ids")" -eq 1 ] && echo "$ids"
}
has_window() { window "$1" >/dev/null; }
no_window() { ! has_window "$1"; }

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

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

wait_until "the splash" has_window ""
splash=$(window "")
shoot "$splash" "$here/splash.png"
xdotool windowfocus "$splash"
xdotool key space
wait_until "the main window" has_window "Tallisk 3.1"
main=$(window "Tallisk 3.1")
xdotool windowactivate "$main" 2>/dev/null || xdotool windowfocus "$main"

menu_bar=$(($(xwininfo -id "$main" | sed -n 's/^ *Height: //p') - 441))
for course in "4 A" "3 B" "3 A" "2 C"; do
  read -r hours letter <<<"$course"
  click "$main" 235 $((menu_bar + 80))  # txtCH
  xdotool type --delay 30 "$hours"
  xdotool key Tab
  xdotool type --delay 30 "$letter"
  click "$main" 416 $((menu_bar + 80))  # cmdEnter
done
click "$main" 104 $((menu_bar + 248))  # txt1
xdotool type --delay 30 3.6
click "$main" 416 $((menu_bar + 216))  # cmdTotal
shoot "$(frame_of "$main")" "$here/main-window.png"

xdotool key alt+x
wait_until "the farewell" has_window "Tallisk"
farewell=$(window "Tallisk")
shoot "$(frame_of "$farewell")" "$here/farewell.png"
xdotool windowfocus "$farewell"
xdotool key Return
wait_until "the program to end" no_window "Tallisk 3.1"
