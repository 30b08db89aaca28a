"""Starts Orca with its debug log written a line at a time.

Orca writes its debug log (--debug-file) through Python's block buffer and
never flushes it, so the last words it spoke may sit in memory until many more
lines follow; a test that waits for them would wait in vain. This runs Orca's
own launcher in this interpreter with that one file opened line-buffered.
Orca 43 (Debian 12) and Debian 13's Orca both open the file with open(); this
can go if Orca ever flushes its log.
   python3 orca_ear.py LOG [ORCA_OPTIONS...]
"""

import builtins
import os
import runpy
import shutil
import sys

log = os.path.abspath(sys.argv[1])
plain_open = builtins.open


def open_log_by_lines(file, mode="r", *args, **kwargs):
    if isinstance(file, str) and os.path.abspath(file) == log and "w" in mode and not args:
        kwargs.setdefault("buffering", 1)
    return plain_open(file, mode, *args, **kwargs)


builtins.open = open_log_by_lines
orca = shutil.which("orca") or "/usr/bin/orca"
sys.argv = [orca, "--debug-file", log, *sys.argv[2:]]
runpy.run_path(orca, run_name="__main__")
