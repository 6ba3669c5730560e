#!/usr/bin/env python3
"""The layer check on a small tree: it names each include against the table and only those."""
import os
import subprocess
import sys
import tempfile

CHECKER, FIXTURE = sys.argv[1], os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixture")
TABLE = ["host:", "engine: host", "shell: engine host Qt"]


def check(table):
    run = subprocess.run([sys.executable, CHECKER, FIXTURE, *table], capture_output=True, text=True)
    return run.returncode, run.stdout.splitlines()


failures = []
code, lines = check(TABLE)
expected = [
    "engine/expand.cpp:2: engine/ may not include shell/ (shell/window.h)",
    "host/file.h:2: host/ may not include Qt (QString)",
    "shell/local.h:2: shell/ may not include engine/internal/ (engine/internal/scan.h)",
]
if code != 1 or lines != expected:
    failures.append(f"planted violations: exit {code}, got {lines}, expected {expected}")

# Allowing what was planted leaves nothing to report but another folder's internals; an
# unlisted folder is never checked; the table may come from a file.
code, lines = check(["host: Qt", "engine: host shell", "shell: engine host Qt"])
if code != 1 or lines != expected[2:]:
    failures.append(f"permitted tree: exit {code}, got {lines}")

with tempfile.NamedTemporaryFile("w", suffix=".txt") as table_file:
    table_file.write("\n".join(TABLE) + "\n")
    table_file.flush()
    code, lines = check(["--table", table_file.name])
    if code != 1 or lines != expected:
        failures.append(f"table from a file: exit {code}, got {lines}, expected {expected}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
