"""Reads the running program through the accessibility tree, as a screen reader does.

    atspi_walk.py PID describe TITLE   the window's role, then a line per control that
                                       takes the focus and per group: role, name, the
                                       names of its named ancestors (outermost first,
                                       joined by "/") and the text of the label it is
                                       labelled by, tab-separated
    atspi_walk.py PID read TITLE       the window's role, then a line per label ("text",
                                       its text) and per push button ("button", its name,
                                       and "default" for the default one)
    atspi_walk.py PID document TITLE   the name of the window's document, then its text
    atspi_walk.py PID described TITLE NAME
                                       the description of the window's control so named
    atspi_walk.py PID focus            role and name of the object that has the focus
    atspi_walk.py PID tab              name of the notebook page that shows
    atspi_walk.py PID tabs             name and width in pixels of each notebook tab

Exit status 1 when the program or the window is not in the tree within ten seconds."""
import sys
import time

import pyatspi

GROUP_ROLES = {"panel", "filler", "grouping"}


def program(pid):
    for application in pyatspi.Registry.getDesktop(0):
        try:
            if application and application.get_process_id() == pid:
                return application
        except Exception:
            continue
    return None


def waited(find):
    deadline = time.time() + 10
    found = find()
    while found is None and time.time() < deadline:
        time.sleep(0.3)
        found = find()
    return found


def showing_windows(application):
    for child in application:
        try:
            if child.getState().contains(pyatspi.STATE_SHOWING):
                yield child
        except Exception:
            continue


def walk(node, visit, path=()):
    try:
        role, name, state = node.getRoleName(), node.name or "", node.getState()
    except Exception:
        return
    visit(node, role, name, state, path)
    inner = path + (name,) if name else path
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), visit, inner)


def labelled_by(node):
    """The text of the label the node says it is labelled by, or ""."""
    try:
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets():
                return relation.getTarget(0).name or ""
    except Exception:
        pass
    return ""


def flat(text):
    return text.replace("\n", "\\n").replace("\t", "\\t")


def describe(application, title):
    window = find_window(application, title)
    if window is None:
        return 1
    print(window.getRoleName())

    def visit(node, role, name, state, path):
        if node is window:
            return
        focusable = state.contains(pyatspi.STATE_FOCUSABLE) and state.contains(pyatspi.STATE_SHOWING)
        group = role in GROUP_ROLES and name
        if focusable or group or role == "page tab":
            print(f"{role}\t{flat(name)}\t{'/'.join(flat(p) for p in path)}\t{flat(labelled_by(node))}")

    walk(window, visit)
    return 0


def find_window(application, title):
    window = waited(lambda: next((w for w in showing_windows(application) if w.name == title), None))
    if window is None:
        print(f"no window {title!r} in the accessibility tree", file=sys.stderr)
    return window


def read(application, title):
    window = find_window(application, title)
    if window is None:
        return 1
    print(window.getRoleName())

    def visit(node, role, name, state, path):
        if role == "label" and name:
            print(f"text\t{flat(name)}")
        elif role == "push button":
            print(f"button\t{flat(name)}" + ("\tdefault" if state.contains(pyatspi.STATE_IS_DEFAULT) else ""))

    walk(window, visit)
    return 0


def first_in(window, wanted):
    """The first node below the window, in reading order, for which wanted(node, role, name, state) holds."""
    found = []

    def visit(node, role, name, state, path):
        if node is not window and wanted(node, role, name, state):
            found.append(node)

    walk(window, visit)
    return found[0] if found else None


def document(application, title):
    window = find_window(application, title)
    if window is None:
        return 1
    page = first_in(window, lambda node, role, name, state:
                    role == "document frame" and state.contains(pyatspi.STATE_SHOWING))
    if page is None:
        print(f"no document in {title!r}", file=sys.stderr)
        return 1
    text = page.queryText()
    print(page.name or "")
    print(text.getText(0, text.characterCount))
    return 0


def described(application, title, wanted):
    window = find_window(application, title)
    if window is None:
        return 1
    # Not the label that names it.
    control = first_in(window, lambda node, role, name, state: name == wanted and role != "label")
    if control is None:
        print(f"no control {wanted!r} in {title!r}", file=sys.stderr)
        return 1
    print(flat(control.description or ""))
    return 0


def focus(application):
    found = []

    def visit(node, role, name, state, path):
        if state.contains(pyatspi.STATE_FOCUSED):
            found.append((role, name))

    for window in showing_windows(application):
        walk(window, visit)
    if not found:
        print("nothing has the focus", file=sys.stderr)
        return 1
    role, name = found[-1]
    print(f"{role}\t{flat(name)}")
    return 0


def tab(application):
    found = []

    def visit(node, role, name, state, path):
        # Qt marks no tab selected; the page that shows is the one chosen.
        if role == "panel" and len(path) == 1 and name and state.contains(pyatspi.STATE_SHOWING):
            found.append(name)

    for window in showing_windows(application):
        walk(window, visit)
    if not found:
        print("no tab is selected", file=sys.stderr)
        return 1
    print(found[0])
    return 0


def tab_widths(application):
    found = []

    def visit(node, role, name, state, path):
        if role == "page tab":
            extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            found.append(f"{flat(name)}\t{extents.width}")

    for window in showing_windows(application):
        walk(window, visit)
    if not found:
        print("no notebook tabs", file=sys.stderr)
        return 1
    print("\n".join(found))
    return 0


def main():
    pid, command = int(sys.argv[1]), sys.argv[2]
    application = waited(lambda: program(pid))
    if application is None:
        print(f"process {pid} is not in the accessibility tree", file=sys.stderr)
        return 1
    if command == "describe":
        return describe(application, sys.argv[3])
    if command == "read":
        return read(application, sys.argv[3])
    if command == "document":
        return document(application, sys.argv[3])
    if command == "described":
        return described(application, sys.argv[3], sys.argv[4])
    if command == "focus":
        return focus(application)
    if command == "tabs":
        return tab_widths(application)
    if command == "tab":
        return tab(application)
    print(f"unknown command {command!r}", file=sys.stderr)
    return 64


sys.exit(main())
