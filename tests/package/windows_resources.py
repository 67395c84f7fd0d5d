#!/usr/bin/env python3
"""Reads the version information and the manifest back from built Windows
programs with wrestool (Debian: icoutils): the product name, the file
description and the version, which must be VERSION. Skipped when wrestool
is missing.

  windows_resources.py VERSION PROGRAM.exe...
"""

import re
import shutil
import subprocess
import sys

SKIPPED = 77


def resource(wrestool, program, kind):
    return subprocess.run([wrestool, "--extract", "--raw", f"--type={kind}", program], capture_output=True,
                          check=True).stdout


def version_string(block, name):
    """A StringFileInfo value: its UTF-16 name, a NUL, a NUL of padding where
    the value must start on four bytes, then the value and its NUL."""
    found = re.search(re.escape(name) + "\x00\x00?([^\x00]+)\x00", block.decode("utf-16-le", errors="replace"))
    return found.group(1) if found else None


def main():
    version, programs = sys.argv[1], sys.argv[2:]
    wrestool = shutil.which("wrestool")
    if wrestool is None:
        print("wrestool is missing; skipped")
        return SKIPPED
    problems = []
    for program in programs:
        block = resource(wrestool, program, 16)
        strings = {name: version_string(block, name) for name in
                   ("FileVersion", "ProductVersion", "ProductName", "FileDescription")}
        for name, expected in (("FileVersion", version), ("ProductVersion", version),
                               ("ProductName", "Fuel purchase recorder")):
            if strings.get(name) != expected:
                problems.append(f"{program}: {name} is {strings.get(name)!r}, not {expected!r}")
        if not strings.get("FileDescription"):
            problems.append(f"{program}: no FileDescription")
        manifest = resource(wrestool, program, 24)
        if b"supportedOS" not in manifest or b'level="asInvoker"' not in manifest:
            problems.append(f"{program}: the manifest lacks the supported Windows versions: {manifest[:200]!r}")
        print(f"{program}: {strings.get('FileDescription')} {strings.get('FileVersion')}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
