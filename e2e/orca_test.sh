#!/usr/bin/env bash
# What a blind student hears: Orca itself, the GNOME screen reader, reading the
# real program. Runs tallisk in an X server of its own with a private D-Bus
# session and AT-SPI bus, a private speech-dispatcher whose only voice is its
# dummy module (nothing reaches a sound card), and Orca with a private home,
# writing its debug log. orca_test.py then drives a student's walk by keys and
# waits at each step for the words Orca speaks, read from that log.
# Needs orca, speech-dispatcher and the AT-SPI test's packages.
#   e2e/orca_test.sh PATH_TO_TALLISK
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
tallisk=$(realpath "${1:?usage: orca_test.sh PATH_TO_TALLISK}")
[ -x "$tallisk" ] || { echo "no program at $tallisk" >&2; exit 1; }

step_prefix=orca
# shellcheck source=e2e/xsession.sh
source "$here/xsession.sh"
# shellcheck source=e2e/a11y_session.sh
source "$here/a11y_session.sh"

# No settings store of the machine's: GSettings keeps what Orca writes in memory.
export GSETTINGS_BACKEND=memory XDG_DATA_HOME=$HOME/.local/share
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

step "starting speech-dispatcher with the dummy voice into libao's null device"
mkdir -p "$work/speechd" "$XDG_RUNTIME_DIR/speech-dispatcher"
cat >"$work/speechd/speechd.conf" <<'CONF'
LogLevel 2
AudioOutputMethod "libao"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
CONF
echo "default_driver=null" >"$HOME/.libao"
socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" --log-dir "$work" \
  --communication-method unix_socket --socket-path "$socket" >"$work/speechd.log" 2>&1 &
server_pids+=($!)
wait_until "speech-dispatcher's socket" test -S "$socket"
export SPEECHD_ADDRESS=unix_socket:$socket

step "starting Orca"
ear=$work/orca-debug.out  # not *.log: fail shows only its spoken lines
/usr/bin/python3 "$here/orca_ear.py" "$ear" --replace --user-prefs "$work/orca" >"$work/orca.log" 2>&1 &
server_pids+=($!)
orca_pid=$!
orca_speaks() {
  kill -0 "$orca_pid" 2>/dev/null || fail "Orca did not start"
  grep -q "SPEECH OUTPUT" "$ear" 2>/dev/null
}
wait_until "Orca's first words" orca_speaks

step "starting tallisk"
start_program "$tallisk"

python=/usr/bin/python3  # Debian's, which has the GObject bindings
if ! ORCA_LOG=$ear TALLISK_PID=$app_pid "$python" "${ORCA_DRIVER:-$here/orca_test.py}"; then
  grep -a "SPEECH OUTPUT" "$ear" >"$work/orca-speech.log" || true
  fail "Orca did not say what a student must hear"
fi
expect_exit_status 0
step "passed"
