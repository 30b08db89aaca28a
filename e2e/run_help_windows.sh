#!/usr/bin/env bash
# Help on Windows, under Wine, whose notepad.exe stands in for Windows' own:
# the real tallisk.exe in an X server of its own (Xvfb) under openbox.
#
#   1. F1 opens Instructions.txt in Notepad, maximised; closing Notepad
#      leaves the program as it was;
#   2. Help > ReadMe opens ReadMe.txt the same way;
#   3. from a copy of the program without Instructions.txt, F1 shows the
#      program's message box "  Cannot open Instructions.txt", as on Linux,
#      and no Notepad; then Alt+X, Return: the program exits with status 0.
#
# Every wait polls with a time limit; nothing waits for ever.
#   WINEPREFIX=... run_help_windows.sh PATH_TO_TALLISK.EXE
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 PATH_TO_TALLISK.EXE" >&2
  exit 2
fi
program=$(realpath "$1")

for tool in Xvfb openbox xdotool xwininfo xprop wmctrl xclip wine; do
  command -v "$tool" >/dev/null || { echo "help: $tool is not installed" >&2; exit 1; }
done

step_prefix=help
# shellcheck source=e2e/xsession.sh
source "$(dirname "$0")/xsession.sh"
# shellcheck source=e2e/x11_windows.sh
source "$(dirname "$0")/x11_windows.sh"

# Starts the program and leaves the main window's id in $main.
start() {
  start_program wine "$1"
  local splash
  splash_shown() { [ -n "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null)" ]; }
  wait_until "the splash" splash_shown
  splash=$(xdotool search --onlyvisible --pid "$app_pid" | head -n1)
  x_focus "$splash"
  xdotool key t
  wait_until "the main window" x_one_window --own "Tallisk 3.1"
  main=$(x_windows --own "Tallisk 3.1")
  x_focus "$main"
}

# Opens a document with KEYS... and checks that Notepad shows it, maximised,
# then closes Notepad.
opens_in_notepad() {
  local document=$1 notepad
  shift
  xdotool key "$@"
  wait_until "Notepad on $document" x_one_window "$document - Notepad"
  notepad=$(x_windows "$document - Notepad")
  wait_until "Notepad on $document to stand maximised" x_maximised "$notepad"
  step "$*: $document in Notepad, maximised"
  wmctrl -i -c "$notepad"
  wait_until "Notepad to close" x_no_window "$document - Notepad"
}

farewell() {
  x_focus "$main"
  xdotool key alt+x
  wait_until "the farewell box" x_one_window --own "Tallisk"
  x_focus "$(x_windows --own "Tallisk")"
  xdotool key Return
  expect_exit_status 0
  step "Alt+X, Return: the program exited with status 0"
}

step "the program with its documents"
start "$program"
opens_in_notepad Instructions.txt F1
x_focus "$main"
# Return only once the Help menu shows, beside the main window: sent with
# Alt+H, it could reach the main window before Wine has opened the menu.
xdotool key alt+h
menu_open() { [ "$(x_count_windows --own)" -eq 2 ]; }
wait_until "the Help menu" menu_open
opens_in_notepad ReadMe.txt Return
farewell

step "a copy without Instructions.txt"
bare="$work/without help/$(basename "$(dirname "$program")")"
mkdir -p "$bare"
cp -r "$(dirname "$program")/." "$bare/"
rm "$bare/Instructions.txt"
start "$bare/$(basename "$program")"
xdotool key F1
wait_until "the message box" x_one_window --own "Tallisk"
box=$(x_windows --own "Tallisk")
x_focus "$box"
# A message box copies its text with Ctrl+C.
xdotool key ctrl+c
wait_until "the message to read Cannot open Instructions.txt" x_clipboard_has "  Cannot open Instructions.txt"
x_no_window "Instructions.txt - Notepad" || fail "Notepad started on a missing document"
step "F1: the message box says   Cannot open Instructions.txt"
xdotool key Return
wait_until "the message box to close" x_no_window --own "Tallisk"
farewell

echo "help: all checks passed"
