#!/usr/bin/env bash
# Test programs built for Windows, run under Wine on Qt's own windows platform
# in an X server of their own (Xvfb) under openbox, so that they measure text
# with the fonts and the font engine (DirectWrite) a student's Windows uses.
#
#   WINEPREFIX=... WINEPATH=... run_tests_wine.sh TEST.EXE [ARGUMENT...]
set -euo pipefail

if [ $# -lt 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 TEST.EXE [ARGUMENT...]" >&2
  exit 2
fi

step_prefix=$(basename "$1" .exe)
# shellcheck source=e2e/xsession.sh
source "$(dirname "$0")/xsession.sh"
# On the command line: Wine hands Windows programs no QT_* variable of Linux's.
wine "$1" -platform windows "${@:2}"
