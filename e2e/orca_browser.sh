# shellcheck shell=bash disable=SC2154
# (work, step, wait_until, server_pids and start_program come from
# xsession.sh, sourced first.)
# Sourced by orca_test.sh, not run: the browser build in a real browser on
# the test's display, for Orca to read.
#   start_browser firefox|chrome SITE
# serves SITE on a free port (web/serve.py, among server_pids) and opens it in
# Firefox ESR or Chromium as the program under test (app_pid), in a window
# of the screen's size with no browser controls (Firefox's kiosk mode,
# Chromium's application window), with a fresh profile in the private home.
# Both are told to offer their accessibility tree to AT-SPI from the start
# (GNOME_ACCESSIBILITY, Chromium's renderer flag), as a desktop with a screen
# reader on has them do; Orca's own settings stay its defaults. As root
# Chromium must run without its sandbox, and then runs as under test
# (--test-type), which keeps away the bar warning of that: Orca read the bar
# and left the page.
# Needs firefox-esr or chromium, and python3 for the server.

serve_py=$(cd "$(dirname "${BASH_SOURCE[0]}")/../web" && pwd)/serve.py

# Firefox's first run, its updates and reports turned off, so that only the
# page opens and nothing else asks for the focus.
firefox_profile() {
  mkdir -p "$1"
  cat >"$1/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.disabledForTesting", true);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("browser.tabs.warnOnClose", false);
PREFS
}

start_browser() {
  local browser=$1 site=$2 url
  step "serving the site"
  python3 "$serve_py" "$site" 0 >"$work/serve.out" 2>"$work/serve.log" &
  server_pids+=($!)
  wait_until "the site's address" grep -q '^http' "$work/serve.out"
  url=$(head -n1 "$work/serve.out")
  export GNOME_ACCESSIBILITY=1
  step "opening $url in $browser"
  if [ "$browser" = firefox ]; then
    firefox_profile "$HOME/firefox"
    start_program firefox-esr --no-remote --profile "$HOME/firefox" --kiosk "$url"
  else
    local unsandboxed=()
    [ "$(id -u)" != 0 ] || unsandboxed=(--no-sandbox --test-type)
    start_program chromium "${unsandboxed[@]}" --user-data-dir="$HOME/chromium" --no-first-run --no-default-browser-check \
      --disable-gpu --disable-background-networking --disable-component-update --disable-sync \
      --password-store=basic --ozone-platform=x11 --force-renderer-accessibility \
      --window-position=0,0 --window-size=1024,768 --app="$url"
  fi
}
