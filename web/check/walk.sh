#!/usr/bin/env bash
# One browser's walk of the site, as ctest runs it (the tests labelled
# "browser", web/site.cmake): the site served on a free port (web/serve.py)
# and a virtual display (Xvfb, on the first free number), on which Firefox
# and WebKit run as on a desk (Chromium runs headless); then the walk itself,
# web/check/walk.mjs for chrome and firefox, walk-webkit.mjs for webkit.
#
#   walk.sh chrome|firefox|webkit SITE NEXT_SITE CHECK
#
# CHECK is where scripts/check-web put the walk with its npm package and the
# second site, NEXT_SITE; the screenshots go to CHECK/screenshots.
set -euo pipefail
browser=$1 site=$2 next=$3 check=$4
serve_py=$(cd "$(dirname "$0")/.." && pwd)/serve.py

# wait_for_line FILE PID LOG: the first line PID writes to FILE, once
# written; if PID ends first, its LOG.
wait_for_line() {
  local line
  until line=$(head -n1 "$1" 2>/dev/null) && [ -n "$line" ]; do
    kill -0 "$2" || { cat "$3" >&2; exit 1; }
    sleep 0.2
  done
  echo "$line"
}

logs=$check/$browser
mkdir -p "$logs"
python3 "$serve_py" "$site" 0 >"$logs/serve.log" 2>&1 &
server=$!
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$logs/xvfb.display" 2>"$logs/xvfb.log" &
xvfb=$!
trap 'kill "$server" "$xvfb" 2>/dev/null || true' EXIT
url=$(wait_for_line "$logs/serve.log" "$server" "$logs/serve.log")
DISPLAY=:$(wait_for_line "$logs/xvfb.display" "$xvfb" "$logs/xvfb.log")
export DISPLAY

echo "== $browser"
if [ "$browser" = webkit ]; then
  # WebKit (Safari's engine): WebKitGTK's MiniBrowser, which its WebDriver
  # starts.
  node "$check/walk-webkit.mjs" "$url" "$check/screenshots"
else
  node "$check/walk.mjs" "$url" "$browser" "$check/screenshots" "$site" "$next" "$serve_py"
fi
