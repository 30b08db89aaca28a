#!/usr/bin/env bash
# What a blind student hears: Orca itself, the GNOME screen reader, reading the
# real program. Runs tallisk in an X server of its own with a private D-Bus
# session and AT-SPI bus, a private speech-dispatcher whose only voice is its
# dummy module (nothing reaches a sound card), and Orca with a private home,
# writing its debug log. orca_test.py then drives a student's walk by keys and
# waits at each step for the words Orca speaks, read from that log.
# Needs orca, speech-dispatcher and the AT-SPI test's packages.
#   e2e/orca_test.sh PATH_TO_TALLISK
#   e2e/orca_test.sh firefox|chrome SITE
# The second reads the browser build instead: SITE served on a free port
# (web/serve.py) and opened in Firefox ESR or Chromium, on the display as on
# a desk (a headless browser offers nothing to AT-SPI), each with a profile
# of its own in the private home; e2e/orca_browser.sh starts them.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
usage="usage: orca_test.sh PATH_TO_TALLISK | orca_test.sh firefox|chrome SITE"
client=desktop
case ${1:?$usage} in
  firefox | chrome)
    client=$1
    site=$(realpath "${2:?$usage}")
    [ -s "$site/index.html" ] || { echo "no site at $site" >&2; exit 1; }
    ;;
  *)
    tallisk=$(realpath "$1")
    [ -x "$tallisk" ] || { echo "no program at $tallisk" >&2; exit 1; }
    ;;
esac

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

# Orca allows one Orca per user on the whole machine, found by its process
# name, and --replace would kill every other: another test's, one in a Debian
# root (whose /proc shows the host's processes), the student's own screen
# reader. In a process namespace with a /proc of its own it sees no other Orca
# and no other Orca sees it. The namespace's /proc is made private before a
# new one is mounted over it, so nothing reaches the machine's mounts (unshare
# cannot make / private inside a chroot, where / is no mount point). Where no
# namespace can be made, Orca starts beside the others and refuses to start
# if one runs, which the test reports; it never kills one.
own_processes=()
if [ "$(id -u)" != 0 ]; then own_processes=(--map-current-user); fi
own_processes=(unshare --pid --fork --kill-child --mount --propagation unchanged "${own_processes[@]}"
  sh -c 'mount --make-private /proc && mount -t proc proc /proc && exec "$@"' sh)
"${own_processes[@]}" true 2>/dev/null || {
  step "no process namespace here ($("${own_processes[@]}" true 2>&1 | head -1)): Orca shares the machine's"
  own_processes=()
}

# Orca keeps every default setting, in the browsers as on the desktop.
step "starting Orca"
ear=$work/orca-debug.out  # not *.log: fail shows only its spoken lines
"${own_processes[@]}" /usr/bin/python3 "$here/orca_ear.py" "$ear" --user-prefs "$work/orca" >"$work/orca.log" 2>&1 &
orca_pid=$!
if [ ${#own_processes[@]} -gt 0 ]; then
  # unshare ignores SIGTERM while it waits: Orca itself, the first process of
  # its namespace, is stopped, and unshare ends with it.
  wait_until "Orca's namespace" pgrep -P "$orca_pid" >/dev/null
  server_pids+=("$(pgrep -P "$orca_pid")")
fi
server_pids+=("$orca_pid")
orca_speaks() {
  kill -0 "$orca_pid" 2>/dev/null || fail "Orca did not start"
  grep -q "SPEECH OUTPUT" "$ear" 2>/dev/null
}
wait_until "Orca's first words" orca_speaks

if [ "$client" = desktop ]; then
  step "starting tallisk"
  start_program "$tallisk"
else
  # shellcheck source=e2e/orca_browser.sh
  source "$here/orca_browser.sh"
  start_browser "$client" "$site"
fi

python=/usr/bin/python3  # Debian's, which has the GObject bindings
if ! ORCA_LOG=$ear ORCA_CLIENT=$client TALLISK_PID=$app_pid "$python" "${ORCA_DRIVER:-$here/orca_test.py}"; then
  grep -a "SPEECH OUTPUT" "$ear" >"$work/orca-speech.log" || true
  fail "Orca did not say what a student must hear"
fi
# The desktop program ends; in the browser the page says it has (the walk
# heard it), and the browser is stopped.
[ "$client" != desktop ] || expect_exit_status 0
step "passed"
