#!/usr/bin/env bash
# Installs the build into a scratch directory, twice (once as a package would,
# with DESTDIR and prefix /usr, once into a plain prefix), and checks what
# lands there: exactly the expected files, the command in bin a relative
# symlink to the real executable with the help documents beside it, icons of
# the right sizes, and a desktop entry and metainfo that their validators pass.
#   install_layout_test.sh CMAKE BUILD_DIR APP_ID
set -euo pipefail

cmake=$1
build=$2
app_id=$3
sizes=(16 32 48 64 128 256)

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Width and height of a PNG, from its IHDR chunk.
png_size() {
  local bytes
  read -ra bytes < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))x$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))"
}

check_tree() {
  local root=$1  # the installed prefix, as it lies on disk
  echo "== checking $root"

  local expected=(
    bin/tallisk
    libexec/tallisk/Instructions.txt
    libexec/tallisk/ReadMe.txt
    libexec/tallisk/tallisk
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    share/man/man1/tallisk.1
  )
  local size
  for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png"); done
  local want got
  want=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
  got=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
  [ "$want" = "$got" ] || fail "installed files differ from the expected:"$'\n'"$(diff <(echo "$want") <(echo "$got") || true)"

  # The command: a relative symlink to the executable, which runs from its own
  # directory (the program finds its documents through /proc/self/exe, which
  # names the symlink's target).
  local link="$root/bin/tallisk"
  if [ -L "$link" ]; then
    local target
    target=$(readlink "$link")
    [[ $target != /* ]] || fail "bin/tallisk links to an absolute path: $target"
    [ "$target" = ../libexec/tallisk/tallisk ] || fail "bin/tallisk links to $target"
  else
    fail "bin/tallisk is not a symlink"
  fi
  local program
  program=$(readlink -f "$link")
  [ "$program" = "$(readlink -f "$root/libexec/tallisk/tallisk")" ] || fail "bin/tallisk resolves to $program"
  [[ -f $program && -x $program ]] || fail "the installed program is not an executable file: $program"
  local doc
  for doc in Instructions.txt ReadMe.txt; do
    [ -s "$(dirname "$program")/$doc" ] || fail "$doc is not beside the installed program"
  done

  for size in "${sizes[@]}"; do
    local icon="$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || continue
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
  done

  desktop-file-validate "$root/share/applications/$app_id.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
}

for tool in "$cmake" desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

DESTDIR="$work/dest" "$cmake" --install "$build" --prefix /usr >"$work/install-destdir.log" || {
  cat "$work/install-destdir.log"
  fail "cmake --install with DESTDIR"
}
check_tree "$work/dest/usr"

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install-prefix.log" || {
  cat "$work/install-prefix.log"
  fail "cmake --install --prefix"
}
check_tree "$work/prefix"

if ((failures)); then
  echo "install_layout: $failures check(s) failed" >&2
  exit 1
fi
echo "install_layout: all checks passed"
