"""What Orca says to a blind student walking through tallisk by keys.

Started by orca_test.sh, which provides the X server, the buses, the speech
server, Orca (its debug log in ORCA_LOG) and the program (TALLISK_PID): the
desktop program, or the browser build in Firefox or Chromium (ORCA_CLIENT).
Each step presses keys as a student would, then waits until Orca has spoken
every expected phrase; the log's "SPEECH OUTPUT" lines are the ear.
"""

import json
import os
import re
import subprocess
import sys
import time

LIMIT = float(os.environ.get("TALLISK_E2E_WAIT", "15"))
LOG = os.environ["ORCA_LOG"]
CLIENT = os.environ.get("ORCA_CLIENT", "desktop")
# Orca 43 writes "SPEECH OUTPUT: 'words'{voice}", Debian 13's Orca a blank
# before the voice; the words may hold quotes of their own.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'|SPEECH OUTPUT: '(.*)'")

# The walk's three courses, earlier GPA and result, which the browser walks
# walk too, and what Orca says of them.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing", "scenario.json")) as file:
    SCENARIO = json.load(file)
COURSES = SCENARIO["courses"]
GPA = SCENARIO["gpa"]
TOTALS = (
    "Total Quality Points {qualityPoints}, Total Credit Hours Earned {earnedHours},"
    " Total Credit Hours Attempted {attemptedHours}".format(**SCENARIO["totals"])
)


def course_said(row):
    course = COURSES[row]
    return f"{course['hours']} hours, {course['letter']}, {course['qualityPoints']} quality points"


def row_said(column, key, row):
    return f"{COURSES[row][key]}, {column}, course {row + 1} of {len(COURSES)}"


def course_entered(row):
    course = COURSES[row]
    keys = ["shift+Tab", "shift+Tab"] if row else []
    keys += [f"type:{course['hours']}", "Tab", f"type:{course['letter']}", "Tab", "space"]
    return (f"course {row + 1} entered", keys, [f"Course {row + 1}: {course_said(row)}"])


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
    *(course_entered(row) for row in range(len(COURSES))),
    (
        "Tab into the earned hours",
        ["Tab"] * 5,
        ["Credit Hours Earned", row_said("Credit Hours Earned", "earnedHours", 0)],
    ),
    ("Down in the earned hours", ["Down"], [row_said("Credit Hours Earned", "earnedHours", 1), course_said(1)]),
    ("Tab into the quality points", ["Tab"], ["Quality Points", row_said("Quality Points", "qualityPoints", 1)]),
    ("Down in the quality points", ["Down"], [row_said("Quality Points", "qualityPoints", 2), course_said(2)]),
    ("Tab into the letters", ["Tab"], ["Letter Grades", row_said("Letter Grades", "letter", 2)]),
    ("an earlier GPA", ["Tab", f"type:{SCENARIO['earlierGpa']}"], ["Previous GPA 1"]),
    ("Calculate", ["shift+Tab"] * 7 + ["space"], [f"GPA {GPA}. {TOTALS}"]),
    ("the GPA box", ["shift+Tab"] * 4, ["GPA", GPA, TOTALS]),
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

# What Orca says otherwise of the page than of the desktop program, in Firefox
# and Chromium alike: a text box is an "entry"; the windows are parts of one
# page, so Space on the splash moves the focus to Credit Hours rather than to
# a window of its own; a dialog is heard with its name, then its button, then
# what it says, which is the button's description (the splash's texts; a
# message box, named Tallisk, its message). Chromium names the splash as the
# page's window ("Tallisk 3.1 frame"), at times the dialog too. Where Am I
# mostly says "Credit Hours entry" in both, but Firefox's Orca at times says
# nothing (its web speech generator, just after a second load-complete of
# the page, finds no name or role for the focused control's stand-in): the
# key is pressed, nothing awaited.
BROWSER_WORDS = {"Credit Hours text": "Credit Hours entry"}
BROWSER_STEPS = {
    "the splash opens": ["Tallisk 3.1", "Start button", TAGLINE],
    "Start": ["Credit Hours entry"],
    "Where Am I": [],
    "a refused entry": ["Tallisk", "OK button", "Invalid Character"],
    "Exit": ["Tallisk", "OK button", "See Ya!"],
}


def heard_in(client, doing, phrases):
    """The phrases Orca must say after a step of the walk, in that client."""
    if client == "desktop":
        return phrases
    return [BROWSER_WORDS.get(phrase, phrase) for phrase in BROWSER_STEPS.get(doing, phrases)]


# Never heard twice in a row: a box's message, which a screen reader could read
# both as the box's text and from the label that shows it. (Debian 13's Orca
# may say a whole box again when it handles a key late.)
MESSAGES = ["Invalid Character", "See Ya!"]

# Never heard: the GPA cut short, as Qt 6.4's line edit once had Orca say it.
NEVER = [(f"the GPA cut to '{GPA[:-1]}'", re.compile(re.escape(GPA[:-1]) + f"(?!{GPA[-1]})"))]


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
        phrases = heard_in(CLIENT, doing, phrases)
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
