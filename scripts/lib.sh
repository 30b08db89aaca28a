# shellcheck shell=bash
# The scripts' shared helpers, sourced by each of them:
#   say TEXT...           a message on standard error, after the script's name
#                         (standard output is kept for what a script hands
#                         back, as web-build the site's folder)
#   timed WHAT COMMAND... runs the command, then says "WHAT in N s"
#   as_root COMMAND...    as root, or through sudo
#   apt_get ARGUMENT...   apt-get as root, without questions, waiting for
#                         another apt to let go of its lock
#   install_missing PACKAGE...   installs the Debian packages not yet
#                         installed, by name
#   cross_builds_here     whether this machine builds for the browser and
#                         for Windows itself
#   source_files          the repository's files, a path a line
#   project_version       the program's version, as CMakeLists.txt's project() has it
#   files_outside_builds  the files below this folder but for the build
#                         folders, .git and node_modules, a path a line

say() { echo "${0##*/}: $*" >&2; }

timed() {
  local what=$1 start=$SECONDS
  shift
  "$@"
  say "$what in $((SECONDS - start)) s"
}

if [ "$(id -u)" -eq 0 ]; then
  as_root() { "$@"; }
else
  as_root() { sudo "$@"; }
fi

# Another apt (a second script, the desktop's updater) may hold the lock.
apt_get() { as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }

install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}" >&2
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# Whether this machine builds for the browser and for Windows itself: Debian
# 13 and later have emscripten 3.1.69, Qt 6.8's host tools and Wine 10; older
# releases build in a Debian 13 root (scripts/web-root, scripts/check-windows).
cross_builds_here() {
  local version
  # shellcheck source=/dev/null
  version=$(. /etc/os-release && echo "${VERSION_ID%%.*}")
  [ "${version:-0}" -ge 13 ] 2>/dev/null
}

# The repository's files, committed or not yet added, less what git
# ignores; in a copy without git (an export, a fresh root), every file
# outside the build folders.
source_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard
  else
    files_outside_builds
  fi
}

project_version() { sed -n 's/^project(Tallisk VERSION \([0-9.]*\).*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt"; }
files_outside_builds() {
  find . \( -name .git -o -name 'build*' -o -name node_modules \) -prune -o -type f -print | sed 's|^\./||'
}
