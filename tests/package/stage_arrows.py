#!/usr/bin/env python3
"""Checks that the sources include only what their place may use: each
part of src/ the parts below it, and each stage of the report the stages
below it (reading, then figures, then writing, then the page), so the
arrows between them point one way. Prints every include that points the
wrong way, and fails if there is one. The compiler refuses most of them
too (each library has an include root of its own, cmake/include_roots.cmake);
this says why, and catches a path that climbs out of its root ("../").

  stage_arrows.py SOURCE_FOLDER
"""

import re
import sys
from pathlib import Path

# What each place may include, by the first folder of an include's path.
SHARED = {"console", "record_format", "slip_rules"}
ALLOWED = {
    "console": {"console", "record_format"},
    "record_format": {"record_format"},
    "slip_rules": {"slip_rules", "record_format"},
    "recorder": {"recorder"} | SHARED,
    "report/reading": {"reading"} | SHARED,
    "report/figures": {"figures", "reading"} | SHARED,
    "report/writing": {"writing", "figures", "reading"} | SHARED,
    "report/page": {"page", "writing", "figures", "reading"} | SHARED,
    # The run binds the stages together; its own headers have no folder.
    "report": {"", "page", "writing", "figures", "reading"} | SHARED,
}
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def place_of(source, root):
    parts = source.relative_to(root).parts
    if parts[0] == "report" and len(parts) > 2:
        return f"report/{parts[1]}"
    return parts[0]


def main():
    root = Path(sys.argv[1])
    wrong = []
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".cpp", ".hpp"):
            continue
        place = place_of(source, root)
        for included in INCLUDE.findall(source.read_text()):
            folder = included.split("/")[0] if "/" in included else ""
            if folder not in ALLOWED[place]:
                wrong.append(f"{source.relative_to(root)}: includes {included}, which {place} may not use")
    for line in wrong:
        print(line)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
