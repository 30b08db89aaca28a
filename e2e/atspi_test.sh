#!/usr/bin/env bash
# What a screen reader gets from the real program. Runs tallisk in an X server
# of its own with a private D-Bus session and AT-SPI bus, the way Orca meets
# it, and lets atspi_test.py read the controls, drive the program with the
# keyboard and mouse, and check the events and texts that come out.
# Needs xvfb, openbox, xdotool, x11-utils, wmctrl, dbus, at-spi2-core and
# gir1.2-atspi-2.0 with python3-gi.
#   e2e/atspi_test.sh PATH_TO_TALLISK
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tallisk=$(realpath "${1:?usage: atspi_test.sh PATH_TO_TALLISK}")
[ -x "$tallisk" ] || { echo "no program at $tallisk" >&2; exit 1; }

step_prefix=atspi
# shellcheck source=e2e/xsession.sh
source "$here/xsession.sh"

# shellcheck source=e2e/a11y_session.sh
source "$here/a11y_session.sh"

step "starting tallisk with accessibility on"
start_program env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tallisk"

python=/usr/bin/python3  # Debian's, which has the GObject bindings
TALLISK_PID=$app_pid "$python" "$here/atspi_test.py" || fail "what a screen reader gets is not right"
expect_exit_status 0
step "passed"
