# shellcheck shell=bash
# How the Windows Installer package is checked under Wine, sourced by
# scripts/check-windows once WINEPREFIX holds a fresh prefix and msi names
# the package (windows/pack):
#   installer   installs it as a user would (msiexec /i, quietly) and checks
#               the Start menu shortcut, where it starts the program from
#               (set as installed), and the Apps & features entry
#   uninstall   removes it (msiexec /x) and checks that nothing of it is left:
#               no file, folder, shortcut or registry key
# (A repair, msiexec /fa, is not checked: Wine 10's msiexec fails it with
# status 69, and REINSTALL=ALL puts back no lost file.)

msi=${msi:?the package to check} work=${work:?a folder for the prefix snapshots}
version=$(basename "$msi" -x64.msi)
version=${version#tallisk-}

# The prefix's folders and files, and its registry keys (the user's, HKCU,
# and the machine's, HKLM), one a line.
snapshot() {
  wineserver -w
  (cd "$WINEPREFIX" && find drive_c | sort)
  sed -n 's/^\[\([^]]*\)\].*/HKCU\\\1/p' "$WINEPREFIX/user.reg" | sort
  sed -n 's/^\[\([^]]*\)\].*/HKLM\\\1/p' "$WINEPREFIX/system.reg" | sort
  # and every registry value that names Tallisk
  { grep -ih tallisk "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" || true; } | sed 's/^/value /' | sort
}
msiexec() {  # msiexec OPTION PACKAGE: quietly, as a user would from a script
  wine msiexec "$1" "$(winepath -w "$2")" /qn || { say "msiexec $1 failed ($?)"; return 1; }
  wineserver -w
}
# The uninstall keys (Apps & features) of Tallisk. Wine's msiexec writes a
# per-user product's to the machine's key, where Windows keeps it per user.
uninstall_entries() {
  local root
  for root in HKCU HKLM; do
    { wine reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null || true; } |
      tr -d '\r' | awk '/^HKEY/ { key = $0 } /DisplayName.*Tallisk/ { print key }'
  done
}
installer() {
  snapshot >"$work/before.txt"
  msiexec /i "$msi"
  local shortcut
  shortcut=$(find "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/Tallisk.lnk')
  [ -n "$shortcut" ] || { say "no Start menu shortcut Tallisk"; return 1; }
  installed=$(winepath -u "$(python3 windows/shortcut-target.py "$shortcut")")
  say "installed; the shortcut ${shortcut#"$WINEPREFIX/"} starts $installed"
  [[ $installed == */AppData/Local/Programs/Tallisk/tallisk.exe ]] || { say "not in the user's programs"; return 1; }
  local entry
  entry=$(uninstall_entries)
  [ "$(grep -c . <<<"$entry")" = 1 ] || { say "Apps & features has not one Tallisk: $entry"; return 1; }
  { wine reg query "$entry" 2>/dev/null || true; } | tr -d '\r' | grep -E 'Display|Publisher|HelpLink' | tee "$work/entry.txt"
  local value
  for value in "DisplayVersion.*$version" 'Publisher.*Tallisk developers' 'HelpLink.*https://'; do
    grep -q "$value" "$work/entry.txt" || { say "the Apps & features entry lacks $value"; return 1; }
  done
  # The entry's icon: the product's, which Windows Installer keeps for it.
  grep -q '"ProductIcon"=".*tallisk.ico"' "$WINEPREFIX/user.reg" ||
    { say "the product has no icon"; return 1; }
}

uninstall() {
  msiexec /x "$msi"
  snapshot >"$work/after.txt"
  say "the prefix before the install and after the removal ($(wc -l <"$work/before.txt") lines):"
  diff "$work/before.txt" "$work/after.txt" | sed 's/^/  /' || true
  local left
  left=$(diff "$work/before.txt" "$work/after.txt" | grep '^>' | grep -i tallisk || true)
  [ -z "$left" ] || { say "left behind: $left"; return 1; }
  [ -z "$(uninstall_entries)" ] || { say "still in Apps & features"; return 1; }
}
