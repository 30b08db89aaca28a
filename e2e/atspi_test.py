"""What a screen reader gets from the running tallisk, read over AT-SPI.

Started by atspi_test.sh, which provides the X server, the session and
AT-SPI buses and the program (its process id in TALLISK_PID). The program is
driven with xdotool, as a student would; what it tells a screen reader is read
with the AT-SPI client library that Orca uses.
"""

import json
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

LIMIT = float(os.environ.get("TALLISK_E2E_WAIT", "15"))
PID = int(os.environ["TALLISK_PID"])
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def pump(seconds):
    """Lets AT-SPI events arrive for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(what, probe, instead=None):
    """Waits until probe() gives something; on a time-out, fails with what
    instead() tells was found in its place."""
    deadline = time.monotonic() + LIMIT
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        pump(0.1)
    found_instead = f" (found instead: {instead()})" if instead else ""
    print(f"FAIL timed out waiting for {what}{found_instead}", flush=True)
    failures.append("timed out waiting for " + what)
    finish()


def finish():
    if failures:
        print(f"{len(failures)} check(s) failed", flush=True)
        sys.exit(1)
    sys.exit(0)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def children(node):
    try:
        found = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:
        return []
    return [child for child in found if child is not None]


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def application():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == PID:
                return app
        except GLib.Error:
            pass
    return None


# Newer AT-SPI releases call a push button "button"; a reader means the same.
ROLE_ALIASES = {"button": "push button"}


def role_of(node):
    """The node's role name, as older and newer AT-SPI releases both give it."""
    name = node.get_role_name()
    return ROLE_ALIASES.get(name, name)


def window(role, name=None):
    """A shown top-level window of the program with this role (and name)."""
    app = application()
    for top in children(app) if app else []:
        try:
            if role_of(top) == role and name in (None, top.get_name()) and showing(top):
                return top
        except GLib.Error:
            pass  # a window that went away while it was looked at
    return None


def showing(node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)


def named(root, role, name):
    for node in descendants(root):
        if role_of(node) == role and node.get_name() == name:
            return node
    return None


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def click(node):
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    xdotool("mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2), "click", "1")


def click_row(row):
    extents = row.get_extents(Atspi.CoordType.SCREEN)
    xdotool("mousemove", str(extents.x + 8), str(extents.y + extents.height // 2), "click", "1")


def describe(node):
    return f"{role_of(node)} '{node.get_name()}'"


events = []


def heard(event):
    events.append((event.type, event.source, event.detail1))


listener = Atspi.EventListener.new(heard)
for kind in ("object:state-changed:focused", "object:state-changed:selected", "focus:"):
    listener.register(kind)


def rows(lst):
    return [row.get_name() for row in children(lst)]


def row_name(lst, row, value, count=3):
    """What a row is called: its value, its column and its place."""
    return f"{value}, {lst}, course {row + 1} of {count}"


def has(node, state):
    return node.get_state_set().contains(state)


def selected_rows(lst):
    return list(Atspi.Table.get_selected_rows(lst))


def focus_events():
    """The focus changes heard since the last clear, as (list, row, text)."""
    found = []
    for kind, source, gained in events:
        if kind == "object:state-changed:focused" and gained:
            parent = source.get_parent()
            found.append(
                (parent.get_name() if parent else "", source.get_index_in_parent(), role_of(source), source.get_name())
            )
    return found


def selection_events():
    found = []
    for kind, source, gained in events:
        if kind == "object:state-changed:selected" and gained:
            parent = source.get_parent()
            found.append((parent.get_name() if parent else "", source.get_index_in_parent(), source.get_name()))
    return found


def focus_report(main):
    """What was heard of the focus and the selection, and where the focus is."""
    x_focus = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True, text=True)
    active = "active" if has(main, Atspi.StateType.ACTIVE) else "not active"
    return (
        f"focus events {focus_events()}, selection events {selection_events()}, "
        f"the main window {active}, the X focus on {x_focus.stdout.strip()!r}"
    )


def expect_row_focus(main, lst, row, text, doing, selects=True):
    """Waits for the focus to land on one row, then checks what was heard;
    selects: the row was not the selected one before."""
    wait_for(
        f"the focus on row {row} of {lst} after {doing}",
        lambda: any(e[0] == lst and e[1] == row for e in focus_events()),
        lambda: focus_report(main),
    )
    pump(0.5)
    heard_rows = [e for e in focus_events() if e[2] == "list item"]
    text = row_name(lst, row, text)
    check(
        heard_rows == [(lst, row, "list item", text)],
        f"{doing}: one focus event, on row {row} '{text}' of {lst} (heard {heard_rows})",
    )
    if selects:
        wanted = [e for e in selection_events() if e[1] == row]
        check((lst, row, text) in wanted, f"{doing}: row {row} of {lst} announced as selected (heard {wanted})")
    for name in VISIBLE_LISTS:
        column = named(main, "list", name)
        check(selected_rows(column) == [row], f"{doing}: {name} exposes row {row} as its selected row")
        check(has(children(column)[row], Atspi.StateType.SELECTED), f"{doing}: row {row} of {name} is selected")
    item = children(named(main, "list", lst))[row]
    check(has(item, Atspi.StateType.FOCUSED), f"{doing}: row {row} of {lst} has the focus")


# Every control of the main window: its role and the name a reader says.
CONTROLS = [
    ("text", "Credit Hours"),
    ("text", "Letter Grade"),
    ("text", "Previous GPA 1"),
    ("text", "Previous GPA 2"),
    ("text", "Previous GPA 3"),
    ("text", "GPA"),
    ("text", "Total Quality Points"),
    ("text", "Total Credit Hours Earned"),
    ("text", "Total Credit Hours Attempted"),
    ("list", "Quality Points"),
    ("list", "Letter Grades"),
    ("list", "Credit Hours Earned"),
    ("list", "Credit Hours Attempted"),
    ("push button", "Enter"),
    ("push button", "Calculate"),
    ("push button", "Start Over"),
    ("push button", "Exit"),
    ("push button", "Clear Values"),
    ("label", "Credit"),
    ("label", "Hours"),
    ("label", "Letter"),
    ("label", "Grade"),
    ("label", "Quality"),
    ("label", "Points"),
    ("label", "Credit Hours"),
    ("label", "Attempted"),
    ("label", "Totals"),
    ("label", "Enter any previous GPA scores you want to include in the total"),
    ("label", "# 1"),
    ("label", "# 2"),
    ("label", "# 3"),
    ("label", "GPA"),
    ("label", "   # 1 "),
    ("menu bar", ""),
    ("menu item", "File"),
    ("menu item", "New"),
    ("menu item", "Exit"),
    ("menu item", "Edit"),
    ("menu item", "Clear Values"),
    ("menu item", "Enter Values"),
    ("menu item", "Calculate GPA"),
    ("menu item", "Help"),
    ("menu item", "ReadMe"),
    ("menu item", "Instructions"),
]
# Each menu item's keys as AT-SPI lays them out, "mnemonic;path;shortcut":
# Orca speaks the shortcut.
MENU_KEYS = {"New": "Alt+N;;Ctrl+N", "Exit": "Alt+E;;Ctrl+X", "Clear Values": ";;", "Instructions": ";;F1"}
VISIBLE_LISTS = ["Quality Points", "Letter Grades", "Credit Hours Earned"]
# The walk's three courses, which Orca's test and the browser walks enter too;
# here with an earlier GPA of its own.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing", "scenario.json")) as file:
    SCENARIO = json.load(file)
COURSES = [(course["hours"], course["letter"]) for course in SCENARIO["courses"]]
ROWS = {
    name: [course[key] for course in SCENARIO["courses"]]
    for name, key in [
        ("Quality Points", "qualityPoints"),
        ("Letter Grades", "letter"),
        ("Credit Hours Earned", "earnedHours"),
        ("Credit Hours Attempted", "hours"),
    ]
}
TOTALS = SCENARIO["totals"]


def check_splash():
    splash = wait_for("the splash screen", lambda: window("dialog"))
    check(splash.get_name() == "Tallisk 3.1", f"the splash is named 'Tallisk 3.1' (is '{splash.get_name()}')")
    check(named(splash, "label", "Calculate your GPA with ease.") is not None, "the splash shows its tagline")
    check(named(splash, "push button", "Start") is not None, "the splash has its Start button")
    xdotool("key", "space")


def check_controls(main):
    found = {(role_of(node), node.get_name()) for node in descendants(main)}
    for control in CONTROLS:
        check(control in found, f"the main window has a {control[0]} named '{control[1]}'")
    for node in descendants(main):
        if role_of(node) in ("text", "list", "push button"):
            name = node.get_name()
            check(name != "" and name == name.strip(), f"{describe(node)} has a name without outer blanks")
    check(has(named(main, "text", "Credit Hours"), Atspi.StateType.FOCUSED), "the hours box has the focus at start")
    for item, keys in MENU_KEYS.items():
        said = named(main, "menu item", item).get_action_iface().get_key_binding(0)
        check(said == keys, f"the menu item {item} has the keys '{keys}' (has '{said}')")


def box(main, name):
    return named(main, "text", name)


def enter_courses(main):
    for count, (hours, letter) in enumerate(COURSES, start=1):
        type_into(main, "Credit Hours", hours)
        type_into(main, "Letter Grade", letter)
        click(named(main, "push button", "Enter"))
        wait_for(f"course {count} in the table", lambda: len(rows(named(main, "list", "Quality Points"))) == count)
    for name, values in ROWS.items():
        texts = [row_name(name, row, value) for row, value in enumerate(values)]
        check(
            rows(named(main, "list", name)) == texts, f"{name} reads {texts} (reads {rows(named(main, 'list', name))})"
        )
        column = named(main, "list", name)
        check(all(role_of(row) == "list item" for row in children(column)), f"the rows of {name} are list items")
        check(Atspi.Table.get_n_rows(column) == len(texts), f"{name} counts {len(texts)} rows")


def check_selection(main):
    letters = named(main, "list", "Letter Grades")
    events.clear()
    click_row(children(letters)[1])
    expect_row_focus(main, "Letter Grades", 1, "B", "a click on row 1 of the letters")
    events.clear()
    xdotool("key", "Down")
    expect_row_focus(main, "Letter Grades", 2, "F", "Down in the letters")
    events.clear()
    xdotool("key", "shift+Tab")  # back to the quality points
    expect_row_focus(main, "Quality Points", 2, "0", "Shift+Tab into the quality points", selects=False)
    events.clear()
    xdotool("key", "Up")
    expect_row_focus(main, "Quality Points", 1, "12", "Up in the quality points")


def check_result(main):
    click(box(main, "Previous GPA 1"))
    xdotool("type", "3.6")
    click(named(main, "push button", "Calculate"))
    wait_for("the result", lambda: text_of(box(main, "GPA")) == "3.133")
    expected = {
        "Previous GPA 1": "3.600",
        "Total Quality Points": TOTALS["qualityPoints"],
        "Total Credit Hours Attempted": TOTALS["attemptedHours"],
        "Total Credit Hours Earned": TOTALS["earnedHours"],
    }
    for name, text in expected.items():
        check(text_of(box(main, name)) == text, f"{name} reads '{text}' (reads '{text_of(box(main, name))}')")


def message_box():
    return window("alert", "Tallisk")


def expect_message(text, doing):
    shown = wait_for(f"the message box after {doing}", message_box)
    labels = [node.get_name() for node in descendants(shown) if role_of(node) == "label"]
    check(text in labels, f"{doing}: the box says '{text}' (says {labels})")
    ok = named(shown, "push button", "OK")
    check(ok is not None, f"{doing}: the box has its OK button")
    # A click, not Return: Qt's AT-SPI bridge holds each key press until the
    # reader's bus has answered for it, and the farewell's OK ends the program.
    click(ok)
    wait_for(f"the box to close after {doing}", lambda: message_box() is None)


def type_into(main, name, text):
    """Clicks a box, and types once it has the focus; returns once it reads the text."""
    field = box(main, name)
    click(field)
    wait_for(f"the focus in {name}", lambda: has(field, Atspi.StateType.FOCUSED))
    xdotool("type", text)
    wait_for(f"{name} to read '{text}'", lambda: text_of(field) == text)


def check_messages(main):
    type_into(main, "Credit Hours", "x")
    type_into(main, "Letter Grade", "A")
    click(named(main, "push button", "Enter"))
    expect_message("   Invalid Character", "Enter with hours 'x'")
    click(named(main, "push button", "Clear Values"))
    click(named(main, "push button", "Enter"))
    expect_message("    Enter Values", "Enter with both boxes empty")
    click(named(main, "push button", "Exit"))
    expect_message("3.133  That's pretty good!", "Exit")


def main_window():
    return window("frame", "Tallisk 3.1")


if __name__ == "__main__":
    wait_for("the program on the AT-SPI bus", application)
    check_splash()
    main = wait_for("the main window", main_window)
    pump(0.5)
    check_controls(main)
    enter_courses(main)
    check_selection(main)
    check_result(main)
    check_messages(main)
    finish()
