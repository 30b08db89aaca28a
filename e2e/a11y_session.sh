# shellcheck shell=bash disable=SC2154
# (work, step and server_pids come from xsession.sh, sourced first.)
# Sourced after xsession.sh, not run: a private D-Bus session bus and an
# AT-SPI bus on it, the way a desktop session gives them to a screen reader.
# Afterwards DBUS_SESSION_BUS_ADDRESS names the private bus; both buses are
# among server_pids, stopped on exit. Needs dbus and at-spi2-core.

step "starting a private D-Bus session bus"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1 &
server_pids+=($!)
bus_known() { grep -q . "$work/bus" 2>/dev/null; }
wait_until "the session bus to report its address" bus_known
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

step "starting the AT-SPI bus"
launcher=$(command -v at-spi-bus-launcher || echo /usr/libexec/at-spi-bus-launcher)
"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
server_pids+=($!)
a11y_bus() {  # asks without starting one by D-Bus activation
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}
wait_until "the AT-SPI bus" a11y_bus
