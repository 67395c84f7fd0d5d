#!/usr/bin/env python3
"""Runs the program as a user would for one case folder and compares every
byte it shows and stores.

A case folder is the table row; each file in it is a column:
  program         which program runs: fuel_recorder (absent) or fuel_report
  arguments       its command-line arguments, one a line
  input           what is typed on standard input (absent: nothing)
  environment     NAME=value lines added to the environment
  record_before   the record file before the run (absent: no file;
                  a folder: the record file's name is taken by a folder)
  files_before    a folder of files placed beside the record file before
                  the run, byte for byte
  stdout          expected standard output
  stderr          expected standard error (absent: nothing)
  record_after    expected record file after the run (absent: no file;
                  a folder: still a folder)
  files_after     a folder of files the run must have written beside the
                  record file, each byte for byte (line ends as they are:
                  such files are the same on every platform)
  status          expected exit status (absent: 0)
  stand_ins       a folder of programs put first on the search path for the
                  run, in place of the system's (a browser's opener); what
                  they write beside the record file is checked in
                  files_after, waited for a while, as the program does not
                  wait for them
  native_only     present when the case relies on facilities only the
                  native build has
  terminal        present when the input is typed at a keyboard: standard
                  input is a pseudo-terminal (without echo) that the input
                  is typed into, ended as Ctrl+D ends it; standard output
                  and error are still compared apart. Not for the Windows
                  builds, whose console has a test of its own

In stdout and stderr, {folder} stands for the folder the program ran in, as
the program names it (under Wine, the drive Z: holds the Linux root).

With --line-end crlf, every expected text and the record file before the
run have their line feeds turned into carriage return and line feed, as a
Windows build writes them; the input is typed with CRLF too.
"""

import argparse
import os
import shlex
import termios
import subprocess
import sys
import tempfile
import time
from pathlib import Path

RECORD_NAME = "ostrelin.txt"
SKIPPED = 77  # the test runner counts this status as a skipped test


def read_optional(path, default):
    return path.read_bytes() if path.is_file() else default


def to_line_end(data, line_end):
    return data.replace(b"\n", line_end)


def place_record(case, folder, line_end):
    before = case / "record_before"
    target = folder / RECORD_NAME
    if before.is_dir():
        target.mkdir()
    elif before.is_file():
        target.write_bytes(to_line_end(before.read_bytes(), line_end))
    files_before = case / "files_before"
    for file in sorted(files_before.iterdir()) if files_before.is_dir() else []:
        (folder / file.name).write_bytes(file.read_bytes())


def describe_difference(what, expected, actual):
    return f"{what} differs\n  expected: {expected!r}\n  actual:   {actual!r}"


def check_record(case, folder, line_end):
    after = case / "record_after"
    target = folder / RECORD_NAME
    if after.is_dir():
        return [] if target.is_dir() else [f"{RECORD_NAME} should still be a folder"]
    if not after.is_file():
        return [] if not target.exists() else [f"{RECORD_NAME} should not exist, holds {target.read_bytes()!r}"]
    if not target.is_file():
        return [f"{RECORD_NAME} is missing"]
    expected = to_line_end(after.read_bytes(), line_end)
    actual = target.read_bytes()
    return [] if expected == actual else [describe_difference(RECORD_NAME, expected, actual)]


def check_files(case, folder):
    expected_folder = case / "files_after"
    problems = []
    for expected in sorted(expected_folder.iterdir()) if expected_folder.is_dir() else []:
        written = folder / expected.name
        if not written.is_file():
            problems.append(f"{expected.name} was not written")
        elif written.read_bytes() != expected.read_bytes():
            wanted, actual = expected.read_bytes(), written.read_bytes()
            at = next((index for index, (a, b) in enumerate(zip(wanted, actual)) if a != b), min(len(wanted), len(actual)))
            problems.append(describe_difference(f"{expected.name} from byte {at}", wanted[at:at + 200], actual[at:at + 200]))
    return problems


def place_stand_ins(case, folder, environment):
    stand_ins = case / "stand_ins"
    if not stand_ins.is_dir():
        return False
    programs = folder / "stand_ins"
    programs.mkdir()
    for program in stand_ins.iterdir():
        (programs / program.name).write_bytes(program.read_bytes())
        (programs / program.name).chmod(0o755)
    environment["PATH"] = f"{programs}{os.pathsep}{environment.get('PATH', '')}"
    return True


def wait_for_files(case, folder, seconds):
    expected = case / "files_after"
    names = [file.name for file in expected.iterdir()] if expected.is_dir() else []
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not all((folder / name).exists() for name in names):
        time.sleep(0.1)


def run_at_terminal(command, typed, folder, environment):
    """Runs `command` with a pseudo-terminal for standard input, the
    typing in it line by line as the terminal hands it on."""
    keyboard, terminal = os.openpty()
    settings = termios.tcgetattr(terminal)
    settings[3] &= ~termios.ECHO
    termios.tcsetattr(terminal, termios.TCSANOW, settings)
    try:
        process = subprocess.Popen(command, stdin=terminal, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   cwd=folder, env=environment)
        os.close(terminal)
        # Ctrl+D ends the input at the start of a line; after text, it
        # first hands that text on.
        os.write(keyboard, typed + (b"\x04" if typed.endswith(b"\n") or not typed else b"\x04\x04"))
        stdout, stderr = process.communicate(timeout=60)
    finally:
        os.close(keyboard)
    return subprocess.CompletedProcess(command, process.returncode, stdout, stderr)


def run_case(case, programs, launcher, line_end):
    program = programs[read_optional(case / "program", b"fuel_recorder").decode().strip()]
    arguments = read_optional(case / "arguments", b"").decode().splitlines()
    environment = {k: v for k, v in os.environ.items() if k != "PRINTF_EXPONENT_DIGITS"}
    for line in read_optional(case / "environment", b"").decode().splitlines():
        name, _, value = line.partition("=")
        environment[name] = value
    typed = to_line_end(read_optional(case / "input", b""), line_end)

    with tempfile.TemporaryDirectory(prefix="fuel_recorder_case_") as folder_name:
        folder = Path(folder_name)
        place_record(case, folder, line_end)
        started_others = place_stand_ins(case, folder, environment)
        command = launcher + [program] + arguments
        if (case / "terminal").exists():
            completed = run_at_terminal(command, typed, folder, environment)
        else:
            completed = subprocess.run(command, input=typed, capture_output=True, cwd=folder, env=environment,
                                       timeout=60)
        if started_others:
            wait_for_files(case, folder, 30)
        problems = []
        folder_text = str(folder) if line_end == b"\n" else "Z:" + str(folder).replace("/", "\\")
        for name, actual in (("stdout", completed.stdout), ("stderr", completed.stderr)):
            expected = to_line_end(read_optional(case / name, b""), line_end).replace(b"{folder}",
                                                                                    folder_text.encode())
            if expected != actual:
                problems.append(describe_difference(name, expected, actual))
        expected_status = int(read_optional(case / "status", b"0").decode().strip())
        if completed.returncode != expected_status:
            problems.append(f"exit status {completed.returncode}, expected {expected_status}")
        problems += check_record(case, folder, line_end)
        problems += check_files(case, folder)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", help="the built recorder")
    parser.add_argument("--report", help="the built report program")
    parser.add_argument("case", help="the case folder")
    parser.add_argument("--launcher", default="", help="command that runs the program, such as an emulator")
    parser.add_argument("--line-end", choices=("lf", "crlf"), default="lf")
    arguments = parser.parse_args()

    case = Path(arguments.case)
    launcher = shlex.split(arguments.launcher)
    if launcher and (case / "native_only").exists():
        print(f"{case.name}: native only, skipped")
        return SKIPPED
    line_end = b"\r\n" if arguments.line_end == "crlf" else b"\n"
    if line_end == b"\r\n" and (case / "terminal").exists():
        print(f"{case.name}: typed at a terminal, which the Windows builds meet as a console: skipped")
        return SKIPPED
    programs = {"fuel_recorder": os.path.abspath(arguments.program)}
    if arguments.report:
        programs["fuel_report"] = os.path.abspath(arguments.report)
    problems = run_case(case, programs, launcher, line_end)
    for problem in problems:
        print(f"{case.name}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
