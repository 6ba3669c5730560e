#!/usr/bin/env python3
"""The layer check on a small tree: it names each include against the table and only those."""
import os
import subprocess
import sys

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
]
if code != 1 or lines != expected:
    failures.append(f"planted violations: exit {code}, got {lines}, expected {expected}")

# Allowing what was planted leaves nothing to report; an unlisted folder is never checked.
code, lines = check(["host: Qt", "engine: host shell", "shell: engine host Qt"])
if code != 0 or lines:
    failures.append(f"permitted tree: exit {code}, got {lines}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
