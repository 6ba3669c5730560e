"""Reads a window of a running program through the accessibility tree, as a screen
reader does: atspi_window.py PID TITLE prints the window's role on the first line, then
one line per label ("text", its text with line ends as \\n) and per push button
("button", its name, and "default" when it is the default one). Exit status 1 when the
program has no such window within ten seconds."""
import sys
import time

import pyatspi


def program(pid):
    for application in pyatspi.Registry.getDesktop(0):
        try:
            if application and application.get_process_id() == pid:
                return application
        except Exception:
            continue
    return None


def window(pid, title):
    application = program(pid)
    if application is None:
        return None
    for child in application:
        try:
            if child.name == title and child.getState().contains(pyatspi.STATE_SHOWING):
                return child
        except Exception:
            continue
    return None


def walk(node, depth=0):
    try:
        role = node.getRoleName()
        name = node.name or ""
    except Exception:
        return
    flat = name.replace("\n", "\\n")
    if role == "label" and name:
        print(f"text\t{flat}")
    elif role == "push button":
        state = node.getState()
        extra = "\tdefault" if state.contains(pyatspi.STATE_IS_DEFAULT) else ""
        print(f"button\t{flat}{extra}")
    if depth < 12:
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), depth + 1)


def main():
    pid, title = int(sys.argv[1]), sys.argv[2]
    deadline = time.time() + 10
    found = window(pid, title)
    while found is None and time.time() < deadline:
        time.sleep(0.3)
        found = window(pid, title)
    if found is None:
        print(f"no window {title!r} of process {pid} in the accessibility tree", file=sys.stderr)
        return 1
    print(found.getRoleName())
    walk(found)
    return 0


sys.exit(main())
