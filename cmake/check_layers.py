#!/usr/bin/env python3
"""Checks every #include of the sources against the table of allowed folder directions.

Usage: check_layers.py ROOT "folder: allowed folders..." ...
       check_layers.py ROOT --table FILE      (one "folder: allowed folders..." a line)

A file belongs to the longest listed folder that holds it; files outside every listed
folder are not checked. An include names a folder when it resolves, beside the file, at
the root or under tests/, to a file in a listed folder (or, when it does not resolve,
when its path starts with one); "Qt" stands for Qt's own headers. A header under a folder's internal/ is that folder's
alone: any other folder's include of it counts against the table. Answers 1 and names
each include that runs against the table, 0 when there is none.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Q[A-Za-z]+$|^Qt[A-Za-z]*/")


def parse_table(lines):
    table = {}
    for line in lines:
        folder, _, allowed = line.partition(":")
        table[folder.strip()] = allowed.split()
    return table


def owner(relative_path, folders):
    best = None
    for folder in folders:
        if relative_path == folder or relative_path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def included_folder(root, source_dir, quote, target, folders):
    if quote == "<":
        return "Qt" if QT_HEADER.match(target) else None
    for base in (source_dir, root, os.path.join(root, "tests")):
        candidate = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(candidate):
            return owner(os.path.relpath(candidate, root).replace(os.sep, "/"), folders)
    return owner(target, folders)


def internal_owner(root, source_dir, target, folders):
    """The folder whose internal/ holds the included file, or None."""
    for base in (source_dir, root):
        candidate = os.path.relpath(os.path.normpath(os.path.join(base, target)), root).replace(os.sep, "/")
        if "/internal/" in candidate and os.path.isfile(os.path.join(root, candidate)):
            return owner(candidate.split("/internal/")[0] + "/internal", folders)
    return None


def violations(root, table):
    folders = list(table)
    found = []
    for directory, subdirectories, files in os.walk(root):
        subdirectories[:] = sorted(d for d in subdirectories if not d.startswith(".") and not d.startswith("build"))
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            folder = owner(relative, folders)
            if folder is None:
                continue
            allowed = table[folder]
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = included_folder(root, directory, match.group(1), match.group(2), folders)
                    internal = internal_owner(root, directory, match.group(2), folders)
                    if internal is not None and internal != folder and "*" not in allowed:
                        found.append(f"{relative}:{number}: {folder}/ may not include {internal}/internal/"
                                     f" ({match.group(2)})")
                        continue
                    if target is None or target == folder or "*" in allowed or target in allowed:
                        continue
                    found.append(f"{relative}:{number}: {folder}/ may not include {target}"
                                 f"{'' if target == 'Qt' else '/'} ({match.group(2)})")
    return found


def main(arguments):
    if len(arguments) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = os.path.abspath(arguments[0])
    rules = arguments[1:]
    if rules[:1] == ["--table"] and len(rules) == 2:
        with open(rules[1], encoding="utf-8") as table_file:
            rules = [line for line in table_file.read().splitlines() if line.strip()]
    found = violations(root, parse_table(rules))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
