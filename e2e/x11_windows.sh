# shellcheck shell=bash
# Sourced, after xsession.sh, by the tests that drive the program's own X11
# windows (run_e2e.sh, run_help_windows.sh): finding, focusing, measuring and
# clicking windows, and reading the clipboard. Every name starts with x_, apart
# from those of nested_wayland.sh, which work on a compositor's screen.

# Mapped windows whose title is exactly TITLE (any title if it is empty), one
# id a line; with --own, only the program's ($app_pid).
#   x_windows [--own] [TITLE]
x_windows() {
  local own=()
  if [ "${1:-}" = --own ]; then
    own=(--pid "$app_pid")
    shift
  fi
  if [ $# -eq 0 ]; then
    xdotool search --onlyvisible "${own[@]}" 2>/dev/null || true
  else
    local pattern
    pattern="^$(printf '%s' "$1" | sed 's/[][\.*^$]/\\&/g')\$"
    xdotool search --all --onlyvisible "${own[@]}" --name "$pattern" 2>/dev/null || true
  fi
}
x_count_windows() { x_windows "$@" | grep -c . || true; }
x_one_window() { [ "$(x_count_windows "$@")" -eq 1 ]; }
x_no_window() { [ -z "$(x_windows "$@")" ]; }

x_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Gives a window the keyboard, the way a click on it would.
x_focus() {
  x_focused "$1" && return
  xdotool windowactivate "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
  wait_until "window $1 to take the keyboard" x_focused "$1"
}

# Geometry of a window's client area: x y width height, on the screen.
x_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $NF }
    /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF }
    /^ *Height:/ { h = $NF }
    END { print x, y, w, h }'
}

# What the window manager added around a window: left right top bottom.
x_frame_extents() {
  xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1 \2 \3 \4/p'
}
x_framed() { [ -n "$(x_frame_extents "$1")" ]; }

x_maximised() {
  local state
  state=$(xprop -id "$1" _NET_WM_STATE)
  [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

x_click() { # x_click WINDOW X Y, the point given from the client area's corner
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

x_clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }
x_clipboard_is() { [ "$(x_clipboard)" = "$1" ]; }
x_clipboard_has() { x_clipboard | grep -qF -- "$1"; }
