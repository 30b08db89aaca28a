#!/usr/bin/env bash
# Test programs built for Windows, run under Wine on Qt's own windows platform
# in an X server of their own (Xvfb) under openbox, so that they measure text
# with the fonts and the font engine (DirectWrite) a student's Windows uses.
# The Windows build's ctest runs its tests of windows with it.
#
#   WINEPREFIX=... WINEPATH=... run_tests_wine.sh TEST.EXE [ARGUMENT...]
set -euo pipefail

if [ $# -lt 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 TEST.EXE [ARGUMENT...]" >&2
  exit 2
fi

# Wine's server, left by a program before (a test without an X server, or
# with one now gone), would keep this test's windows from its X server: it
# ends first, and this test's own ends before its X server does.
wineserver -w
step_prefix=$(basename "$1" .exe)
# shellcheck source=e2e/xsession.sh
source "$(dirname "$0")/xsession.sh"
# On the command line: Wine hands Windows programs no QT_* variable of Linux's.
status=0
wine "$1" -platform windows "${@:2}" || status=$?
wineserver -w
exit "$status"
