# shellcheck shell=bash
# Sourced by the scripts that set a machine up: installs Debian packages by
# name, only those not yet installed, as root or through sudo.
#   install_missing PACKAGE...

if [ "$(id -u)" -eq 0 ]; then
  as_root() { "$@"; }
else
  as_root() { sudo "$@"; }
fi

install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}" >&2
  # Another apt (a second script, the desktop's updater) may hold the lock.
  as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}"
}

# Whether this machine builds for the browser itself: Debian 13 and later
# have emscripten 3.1.69 and Qt 6.8's host tools; older releases build in a
# Debian 13 root (scripts/web-root).
builds_for_browser() {
  local version
  # shellcheck source=/dev/null
  version=$(. /etc/os-release && echo "${VERSION_ID%%.*}")
  [ "${version:-0}" -ge 13 ] 2>/dev/null
}
