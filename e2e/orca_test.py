"""What Orca says to a blind student walking through tallisk by keys.

Started by orca_test.sh, which provides the X server, the buses, the speech
server, Orca (its debug log in ORCA_LOG) and the program (TALLISK_PID). Each
step presses keys as a student would, then waits until Orca has spoken every
expected phrase; the log's "SPEECH OUTPUT" lines are the ear.
"""

import os
import re
import subprocess
import sys
import time

LIMIT = float(os.environ.get("TALLISK_E2E_WAIT", "15"))
LOG = os.environ["ORCA_LOG"]
# Orca 43 writes "SPEECH OUTPUT: 'words'{voice}", Debian 13's Orca a blank
# before the voice; the words may hold quotes of their own.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'|SPEECH OUTPUT: '(.*)'")

# The student's walk: what is done, the keys pressed (each a key name for
# xdotool, "type:TEXT" for text typed, "keydown:KEY" and "keyup:KEY" for a key
# held and let go), and phrases Orca must say after them.
TAGLINE = "Calculate your GPA with ease."
WALK = [
    ("the splash opens", [], ["Tallisk 3.1 dialog", TAGLINE, "Start button"]),
    # The main window's title, with its role ("frame") or, as Debian 13's Orca
    # sometimes says it, without. Debian 13's Orca may handle the Space only
    # once the main window is up, and then names the window but not the box
    # that has the focus; Where Am I (keypad Enter) says it either way.
    ("Start", ["space"], ["Tallisk 3.1"]),
    ("Where Am I", ["KP_Enter"], ["Credit Hours text"]),
    # Alt is held as a hand holds it: Orca 43 gets Qt 6.4's keys from the
    # program, which holds each one until Orca has seen it, and a chord sent
    # at once reaches the menu bar out of order.
    ("Alt held", ["keydown:alt"], ["left alt"]),
    ("the File menu", ["f", "keyup:alt"], ["New", "Ctrl+N"]),
    ("Down in the File menu", ["Down"], ["Exit", "Ctrl+X"]),
    # One Escape closes the menu, the next leaves the menu bar: each waits for
    # the last, or Qt 6.4 may take the second while the menu is still closing.
    ("the File menu closed", ["Escape"], ["File"]),
    ("the menu bar left", ["Escape"], ["Credit Hours text"]),
    ("Alt held again", ["keydown:alt"], ["left alt"]),
    ("the Help menu", ["h", "keyup:alt"], ["ReadMe"]),
    ("Down in the Help menu", ["Down"], ["Instructions", "F1"]),
    ("the Help menu closed", ["Escape"], ["Help"]),
    ("the menu bar left again", ["Escape"], ["Credit Hours text"]),
    ("course 1 entered", ["type:3", "Tab", "type:A", "Tab", "space"], ["Course 1: 3 hours, A, 12 quality points"]),
    (
        "course 2 entered",
        ["shift+Tab", "shift+Tab", "type:4", "Tab", "type:B", "Tab", "space"],
        ["Course 2: 4 hours, B, 12 quality points"],
    ),
    (
        "course 3 entered",
        ["shift+Tab", "shift+Tab", "type:2", "Tab", "type:F", "Tab", "space"],
        ["Course 3: 2 hours, F, 0 quality points"],
    ),
    ("Tab into the earned hours", ["Tab"] * 5, ["Credit Hours Earned", "3, Credit Hours Earned, course 1 of 3"]),
    ("Down in the earned hours", ["Down"], ["4, Credit Hours Earned, course 2 of 3", "4 hours, B, 12 quality points"]),
    ("Tab into the quality points", ["Tab"], ["Quality Points", "12, Quality Points, course 2 of 3"]),
    ("Down in the quality points", ["Down"], ["0, Quality Points, course 3 of 3", "2 hours, F, 0 quality points"]),
    ("Tab into the letters", ["Tab"], ["Letter Grades", "F, Letter Grades, course 3 of 3"]),
    ("an earlier GPA", ["Tab", "type:3.5"], ["Previous GPA 1"]),
    (
        "Calculate",
        ["shift+Tab"] * 7 + ["space"],
        ["GPA 3.083. Total Quality Points 24, Total Credit Hours Earned 7, Total Credit Hours Attempted 9"],
    ),
    (
        "the GPA box",
        ["shift+Tab"] * 4,
        ["GPA", "3.083", "Total Quality Points 24, Total Credit Hours Earned 7, Total Credit Hours Attempted 9"],
    ),
    (
        "a refused entry",
        ["Tab", "type:x", "Tab", "type:A", "Tab", "space"],
        ["alert Tallisk", "Invalid Character", "OK button"],
    ),
    ("the message closed", ["Return"], ["Enter button"]),
    # A button is heard before it is pressed: Debian 13's Orca drops what it
    # was saying of a control when a box comes up straight away.
    ("Tab to Clear Values", ["Tab"] * 4, ["Clear Values button"]),
    ("Clear Values", ["space"], ["entry cleared"]),
    ("Tab back to Start Over", ["shift+Tab", "shift+Tab"], ["Start Over button"]),
    ("Start Over", ["space"], ["all courses cleared"]),
    ("Tab to Exit", ["Tab"], ["Exit button"]),
    ("Exit", ["space"], ["alert Tallisk", "See Ya!", "OK button"]),
    ("the farewell closed", ["Return"], []),
]

# Never heard twice in a row: a box's message, which a screen reader could read
# both as the box's text and from the label that shows it. (Debian 13's Orca
# may say a whole box again when it handles a key late.)
MESSAGES = ["Invalid Character", "See Ya!"]

# Never heard: the GPA cut short, as Qt 6.4's line edit once had Orca say it.
NEVER = [("the GPA cut to '3.08'", re.compile(r"3\.08(?!3)"))]


def spoken():
    try:
        with open(LOG, errors="replace") as log:
            found = [m.group(1) or m.group(2) or "" for m in map(SPOKEN.search, log) if m]
    except FileNotFoundError:
        return []
    # Orca 43 says "push button" where Debian 13's Orca says "button".
    return [line.replace("push button", "button") for line in found]


def press(keys):
    for key in keys:
        if key.startswith("type:"):
            subprocess.run(["xdotool", "type", "--delay", "120", key[5:]], check=True)
        elif key.startswith(("keydown:", "keyup:")):
            subprocess.run(["xdotool", *key.split(":")], check=True)
        else:
            subprocess.run(["xdotool", "key", key], check=True)


def missing(phrases, lines):
    """The phrases not yet said in order, each within one line."""
    left = list(phrases)
    for line in lines:
        while left and left[0] in line:
            left.pop(0)
    return left


def main():
    failures = []
    heard_before = 0
    for doing, keys, phrases in WALK:
        press(keys)
        deadline = time.monotonic() + LIMIT
        while True:
            lines = spoken()[heard_before:]
            left = missing(phrases, lines)
            if not left or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        print(f"--- {doing}: {' '.join(keys)}")
        for line in lines:
            print(f"    '{line}'")
        if left:
            print(f"FAIL {doing}: Orca did not say {left}")
            failures.append(doing)
        else:
            print(f"ok   {doing}")
        heard_before += len(lines)
    everything = spoken()
    for what, pattern in NEVER:
        said = [line for line in everything if pattern.search(line)]
        if said:
            print(f"FAIL {what}: {said}")
            failures.append(what)
    told = sum(line.count(TAGLINE) for line in everything)
    if told != 1:
        print(f"FAIL the tagline is said {told} times, not once")
        failures.append("the tagline once")
    for message in MESSAGES:
        if any(message in said and message in after for said, after in zip(everything, everything[1:])):
            print(f"FAIL '{message}' is said twice in a row")
            failures.append(f"'{message}' read twice")
    checks = len(WALK) + len(NEVER) + 1 + len(MESSAGES)
    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    sys.stdout.reconfigure(line_buffering=True)
    main()
