#!/usr/bin/env python3
"""Checks that docs/developers.md cannot drift from the sources it
describes: its Layout section names every file under src/, one line a
file (a source's header goes with its source), and names no file that is
not there; and the figures it states about the build are the build's own
(how long the fuzz and deep presets run each target, the presets the test
command runs, in its order); and the cases its table of what the recorder
guards names are cases of the table or rows of faults.py. Beside them,
CHANGELOG.md's newest version is the project's and the Debian changelog's.

  document_layout.py SOURCE_FOLDER
"""

import json
import re
import sys
from pathlib import Path

FOLDER_HEADING = re.compile(r"^### `(src/[^`]*)`")
FILE_LINE = re.compile(r"^- `([^`]+)`: \S")


def layout_files(text):
    """The files the Layout section names, as paths under the source
    folder, and the lines that name a file twice."""
    section = text.split("\n## Layout\n", 1)[1].split("\n## ", 1)[0]
    named, twice, folder = set(), [], None
    for line in section.splitlines():
        if heading := FOLDER_HEADING.match(line):
            folder = heading.group(1).rstrip("/")
        elif line.startswith("### "):
            folder = None
        elif folder and (item := FILE_LINE.match(line)):
            path = f"{folder}/{item.group(1)}"
            if path in named:
                twice.append(path)
            named.add(path)
    return named, twice


def source_files(root):
    return {path.relative_to(root).as_posix() for path in (root / "src").rglob("*") if path.is_file()}


def layout_problems(root, text):
    named, twice = layout_files(text)
    files = source_files(root)
    # A header is named with its source, on the source's line.
    covered = named | {path[:-len(".cpp")] + ".hpp" for path in named if path.endswith(".cpp")}
    problems = [f"docs/developers.md names {path} twice in its Layout" for path in twice]
    problems += [f"docs/developers.md's Layout has no line for {path}" for path in sorted(files - covered)]
    problems += [f"docs/developers.md's Layout names {path}, which is not there" for path in sorted(named - files)]
    return problems


def figure_problems(root, text):
    """The build's figures as the notes state them, against the build."""
    problems = []
    sanitizers = (root / "cmake" / "sanitizers.cmake").read_text(encoding="utf-8")
    fuzz_seconds = re.search(r"set\(FUEL_RECORDER_FUZZ_SECONDS (\d+) ", sanitizers).group(1)
    presets = json.loads((root / "CMakePresets.json").read_text(encoding="utf-8"))
    deep = next(each for each in presets["configurePresets"] if each["name"] == "deep")
    deep_minutes = str(int(deep["cacheVariables"]["FUEL_RECORDER_FUZZ_SECONDS"]) // 60)
    prose = re.sub(r"\s+", " ", text)
    for stated in re.findall(r"runs each (?:target )?for (\d+) seconds", prose):
        if stated != fuzz_seconds:
            problems.append(f"docs/developers.md says a fuzz target runs {stated} seconds; the build runs it "
                            f"{fuzz_seconds} (cmake/sanitizers.cmake)")
    for stated in re.findall(r"runs each (?:target )?for (\d+) minutes", prose):
        if stated != deep_minutes:
            problems.append(f"docs/developers.md says the deep tier runs a fuzz target {stated} minutes; its "
                            f"preset runs it {deep_minutes}")
    script = (root / "tests" / "run_all_presets.sh").read_text(encoding="utf-8")
    run = re.search(r"^for preset in ([^;]+); do", script, re.MULTILINE).group(1).split()
    order = re.search(r"`quick` first, then (.*?) and last `gcc`", prose)
    stated = ["quick"] + re.findall(r"`([^`]+)`", order.group(1)) + ["gcc"] if order else []
    if stated != run:
        problems.append(f"docs/developers.md lists the test command's presets as {stated}; "
                        f"tests/run_all_presets.sh runs {run}")
    return problems


def guard_problems(root, text):
    section = text.split("\n## What the recorder guards, and why\n", 1)[1].split("\n## ", 1)[0]
    cases = {path.name for path in (root / "tests" / "end_to_end" / "cases").iterdir()}
    faults = (root / "tests" / "end_to_end" / "faults.py").read_text(encoding="utf-8")
    rows = set(re.findall(r"^def row_(\w+)\(", faults, re.MULTILINE)) | {"concurrent_appends", "killed_runs"}
    problems = []
    for line in section.splitlines():
        if line.startswith("| ") and not line.startswith("| What") and not line.startswith("| ---"):
            for name in re.findall(r"`(\w+)`", line.rsplit("|", 2)[1]):
                if name not in cases and name not in rows and name != "faults":
                    problems.append(f"docs/developers.md's table of what the recorder guards names {name}, "
                                    "which is no case")
    return problems


def changelog_problems(root):
    project = re.search(r"project\(\w+ VERSION ([\d.]+)", (root / "CMakeLists.txt").read_text(encoding="utf-8"))
    changelog = re.search(r"^## ([\d.]+)", (root / "CHANGELOG.md").read_text(encoding="utf-8"), re.MULTILINE)
    debian = re.match(r"\S+ \(([\d.]+)\)", (root / "packaging" / "changelog").read_text(encoding="utf-8"))
    versions = [found.group(1) if found else None for found in (project, changelog, debian)]
    if len(set(versions)) != 1:
        return [f"the versions disagree: CMakeLists.txt {versions[0]}, CHANGELOG.md {versions[1]}, "
                f"packaging/changelog {versions[2]}"]
    return []


def main():
    root = Path(sys.argv[1])
    text = (root / "docs" / "developers.md").read_text(encoding="utf-8")
    problems = layout_problems(root, text) + figure_problems(root, text) + guard_problems(root, text) + changelog_problems(root)
    for problem in problems:
        print(problem)
    print(f"document_layout: {len(source_files(root))} files under src/, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
