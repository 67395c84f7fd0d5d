#!/usr/bin/env python3
"""Checks the manual pages: mandoc's lint finds no warning (style notes,
such as a referenced page it cannot find before installation, aside), and
every option the report's --help lists is described in its page.
Skipped when mandoc is missing (Debian: mandoc).

  manual_pages.py REPORT_PROGRAM RECORDER_PAGE REPORT_PAGE
"""

import re
import shutil
import subprocess
import sys

SKIPPED = 77


def main():
    report_program, recorder_page, report_page = sys.argv[1:4]
    mandoc = shutil.which("mandoc")
    if mandoc is None:
        print("mandoc is missing; skipped")
        return SKIPPED
    problems = []
    for page in (recorder_page, report_page):
        linted = subprocess.run([mandoc, "-T", "lint", "-W", "warning", page], capture_output=True, text=True)
        if linted.returncode != 0 or linted.stdout or linted.stderr:
            problems.append(f"mandoc -T lint: {linted.stdout}{linted.stderr}".strip())
    helped = subprocess.run([report_program, "--help"], capture_output=True, text=True, check=True)
    options = sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", helped.stdout)))
    page_text = open(report_page, encoding="utf-8").read()
    for option in options:
        if not re.search(r"^\.(It|Op) Fl \\-" + re.escape(option[2:]) + r"\b", page_text, re.MULTILINE):
            problems.append(f"{option} is not described in {report_page}")
    print(f"options checked: {' '.join(options)}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
