"""Reads the question panel of a running game through AT-SPI, as a screen reader does.

    atspi_question.py <process id of the game> <X window id of the game>

Finds the game in the AT-SPI desktop, checks that the panel (described "Question") reads no
question before a game, starts a game with Ctrl+N, waits until the panel names its question,
answers with sphere 6 and waits until the name changes; each change must come with a name-changed
event of the panel, which is what a screen reader speaks on. Exits 0 when all of that held;
otherwise prints the accessible tree of the game and exits 1.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

QUESTION_PREFIX = "Choose Path for "
# A whole start of the game under a loaded machine stays well inside these.
FIND_SECONDS = 30
CHANGE_SECONDS = 15


class Failure(Exception):
    pass


def pump_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, seconds):
    """Polls probe until it returns something true, and returns that; fails after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        pump_events()
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not within {seconds} s")
        time.sleep(0.05)


def describe(obj):
    focused = " [focused]" if obj.getState().contains(pyatspi.STATE_FOCUSED) else ""
    return f"{obj.getRoleName()} name={obj.name!r} description={obj.description!r}{focused}"


def dump(obj, depth=0):
    """Prints the subtree of obj, names and roles; a menu bar stands as one line."""
    try:
        line = describe(obj)
        children = [] if obj.getRole() == pyatspi.ROLE_MENU_BAR else list(obj)
    except Exception as error:  # a gone object still shows where it stood
        print("  " * depth + f"(unreadable: {error})")
        return
    print("  " * depth + line)
    for child in children:
        if child is not None:
            dump(child, depth + 1)


def fresh_name(obj):
    """The name the game holds now, not the one the client cached from an earlier read."""
    obj.clearCache()
    return obj.name


def name_when(obj, accept):
    """A probe for wait_for: the object's fresh name when accept takes it, else None."""

    def probe():
        name = fresh_name(obj)
        return name if accept(name) else None

    return probe


def find_application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find_window(app):
    for child in app:
        if child is not None and child.name == "Morvenia 2.5":
            return child
    return None


def find_described(root, description):
    return pyatspi.findDescendant(root, lambda obj: obj is not None and obj.description == description)


def send_keys(x_window, *keys):
    subprocess.run(
        ["xdotool", "windowfocus", "--sync", x_window, "key", "--clearmodifiers", *keys], check=True, timeout=10
    )


def run(pid, x_window, seen):
    # Listening from the start gives the game time to learn of the listener before the keys come:
    # Qt sends only the events that someone listens to.
    question = None

    # Qt's event carries the object, not its text: the text is read when the event arrives.
    def on_name_changed(event):
        if question is not None and event.source == question:
            seen["events"].append(fresh_name(question))

    pyatspi.Registry.registerEventListener(on_name_changed, "object:property-change:accessible-name")
    app = wait_for(f"the game (process {pid}) in the AT-SPI desktop", lambda: find_application(pid), FIND_SECONDS)
    seen["tree"] = app
    main_window = wait_for('its window "Morvenia 2.5"', lambda: find_window(app), FIND_SECONDS)
    seen["tree"] = main_window
    question = wait_for(
        'the object described "Question"', lambda: find_described(main_window, "Question"), FIND_SECONDS
    )
    print(f"found: {describe(question)}")
    if question.getRole() != pyatspi.ROLE_LABEL:
        raise Failure(f"the question panel's role is {question.getRoleName()!r}, not 'label'")
    before = fresh_name(question)
    if before.startswith(QUESTION_PREFIX):
        raise Failure(f"the question panel reads a question before any game: {before!r}")

    events_before_game = len(seen["events"])
    send_keys(x_window, "ctrl+n")
    first = wait_for(
        f"a name starting with {QUESTION_PREFIX!r} after Ctrl+N",
        name_when(question, lambda name: name.startswith(QUESTION_PREFIX)),
        CHANGE_SECONDS,
    )
    print(f"question after Ctrl+N: {first!r}")
    if not first[len(QUESTION_PREFIX) :].strip():
        raise Failure(f"the question names no item: {first!r}")
    wait_for(
        "a name-changed event of the panel after Ctrl+N",
        lambda: len(seen["events"]) > events_before_game,
        CHANGE_SECONDS,
    )
    events_before_answer = len(seen["events"])

    send_keys(x_window, "6", "Return")
    second = wait_for(
        "a new name after answering 6 Return",
        name_when(question, lambda name: name and name != first),
        CHANGE_SECONDS,
    )
    print(f"after answering 6: {second!r}")
    wait_for(
        "a name-changed event of the panel after the answer",
        lambda: any(name != first for name in seen["events"][events_before_answer:]),
        CHANGE_SECONDS,
    )
    print(f"the panel's name when each name-changed event arrived: {seen['events']!r}")


def main():
    pid, x_window = int(sys.argv[1]), sys.argv[2]
    seen = {"tree": None, "events": []}
    try:
        run(pid, x_window, seen)
    except (Failure, subprocess.SubprocessError, GLib.Error) as failure:
        print(f"FAILED: {failure}")
        if seen["events"]:
            print(f"the panel's name when each name-changed event arrived: {seen['events']!r}")
        if seen["tree"] is not None:
            print("the accessible tree of the game:")
            dump(seen["tree"])
        else:
            print("the applications in the AT-SPI desktop:")
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None:
                    print(f"  {app.name!r} (process {app.get_process_id()})")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
