#!/usr/bin/env python3
"""Runs the program as a user would for one case folder and compares every
byte it shows and stores.

A case folder is the table row; each file in it is a column, and a case
holds only the columns it is about:
  program         which program runs: fuel_recorder (absent) or fuel_report
  arguments       its command-line arguments, one a line
  input           what is typed on standard input (absent: nothing)
  environment     NAME=value lines added to the environment
  record_before   the record file before the run (absent: no file;
                  a folder: the record file's name is taken by a folder)
  record_fixture  in place of record_before, the name of a file of
                  fixtures/ that several cases share
  files_before    a folder of files placed beside the record file before
                  the run, byte for byte
  files_made      files too large to keep, placed so too: lines of
                  NAME = EXPRESSION, a Python expression of the file's text
  stdout          expected standard output
  shown           in place of stdout, for the recorder: the five values
                  its confirmation shows (date, car type, odometer, litres,
                  cost), a line each; the whole dialogue is the template's
  stderr          expected standard error (absent: nothing)
  record_encoding utf-16le or utf-16be: the record file before and after is
                  the text of record_before and record_after in that
                  encoding with its byte-order mark, as Notepad saves
                  "Unicode" (absent: the bytes as they are)
  record_after    expected record file after the run (absent: no file, or
                  for the report, the record file as it was before; a
                  folder: still a folder)
  files_after     a folder of files the run must have written beside the
                  record file, each byte for byte (line ends as they are:
                  such files are the same on every platform)
  files_holding   a folder of files the run must have written, each
                  holding the lines of the one here, in that order
  status          expected exit status (absent: 0)
  stand_ins       a folder of programs put first on the search path for the
                  run, in place of the system's (a browser's opener); what
                  they write beside the record file is checked in
                  files_after, waited for a while, as the program does not
                  wait for them
  native_only     present when the case relies on facilities only the
                  native build has
  windows_only    present when the case is about how Windows programs take
                  their command line (the builds that write CR LF)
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

With --update, the run's output, errors, status, record file and files
written replace what the case expects (natively only), each in the column
it was in (files_holding, chosen by hand, is left as it is); a case
rewritten so is read again before it is committed.

A report case with arguments runs twice: as given, which reads the case's
small files on one thread, and with --threads 3 first, which reads each
record file in three parts; both must show and store the same bytes.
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
FIXTURES = Path(__file__).resolve().parent / "fixtures"

# The recorder's whole dialogue for a purchase it takes, the five values as
# its confirmation shows them.
DIALOGUE = ("Please enter todays DATE:  using the separators __/__/____\n\n\n"
            "Please enter the CAR TYPE\n\n\n"
            "Please enter the cars ODOMETER reading \n\n\n"
            "Please enter the FUEL QTY PURCHASED in litres\n\n\n"
            "Please enter the TOTAL COST of fuel\n\n\n"
            "You have entered the follwoing: \n\n"
            " On the {0}  you purchased fuel for the  {1}\n"
            " you have the Odometer reading {2} Kilometers and you obtained {3} lites of\n"
            " fuel with a total cost of $ {4}\n\n"
            " Thank you\n\n\n"
            "Please press ENTER twice to exit...\n")


def read_optional(path, default):
    return path.read_bytes() if path.is_file() else default


def to_line_end(data, line_end):
    return data.replace(b"\n", line_end)


def as_stored(case, text, line_end):
    """A record file's text with the line ends and encoding of the case."""
    data = to_line_end(text, line_end)
    encoding = case / "record_encoding"
    if encoding.is_file():
        name = encoding.read_text().strip()
        mark = b"\xff\xfe" if name == "utf-16le" else b"\xfe\xff"
        data = mark + data.decode("utf-8").encode(name)
    return data


def record_before(case):
    """The record file before the run, as bytes; None for none, a folder's
    path where a folder takes its name."""
    before = case / "record_before"
    fixture = case / "record_fixture"
    if fixture.is_file():
        return (FIXTURES / fixture.read_text().strip()).read_bytes()
    if before.is_dir():
        return before
    return before.read_bytes() if before.is_file() else None


def expected_stdout(case):
    shown = case / "shown"
    if shown.is_file():
        return DIALOGUE.format(*shown.read_text().split("\n")[:5]).encode()
    return read_optional(case / "stdout", b"")


def place_record(case, folder, line_end):
    before = record_before(case)
    target = folder / RECORD_NAME
    if isinstance(before, Path):
        target.mkdir()
    elif before is not None:
        target.write_bytes(as_stored(case, before, line_end))
    files_before = case / "files_before"
    for file in sorted(files_before.iterdir()) if files_before.is_dir() else []:
        (folder / file.name).write_bytes(file.read_bytes())
    made = case / "files_made"
    for line in made.read_text().splitlines() if made.is_file() else []:
        name, expression = line.split(" = ", 1)
        (folder / name).write_bytes(eval(expression, {}).encode())  # the case's own text, from this repository


def describe_difference(what, expected, actual):
    return f"{what} differs\n  expected: {expected!r}\n  actual:   {actual!r}"


def record_after(case, is_report):
    """The record file expected after the run, as record_before gives it."""
    after = case / "record_after"
    if after.is_dir():
        return after
    if after.is_file():
        return after.read_bytes()
    # The report never writes a record file.
    return record_before(case) if is_report else None


def check_record(case, folder, line_end, is_report):
    after = record_after(case, is_report)
    target = folder / RECORD_NAME
    if isinstance(after, Path):
        return [] if target.is_dir() else [f"{RECORD_NAME} should still be a folder"]
    if after is None:
        return [] if not target.exists() else [f"{RECORD_NAME} should not exist, holds {target.read_bytes()!r}"]
    if not target.is_file():
        return [f"{RECORD_NAME} is missing"]
    expected = as_stored(case, after, line_end)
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


def check_files_holding(case, folder):
    """Each file written holds the lines of its expected one, in order."""
    expected_folder = case / "files_holding"
    problems = []
    for expected in sorted(expected_folder.iterdir()) if expected_folder.is_dir() else []:
        written = folder / expected.name
        if not written.is_file():
            problems.append(f"{expected.name} was not written")
            continue
        lines = written.read_bytes().split(b"\n")
        at = 0
        for wanted in expected.read_bytes().split(b"\n"):
            if not wanted:
                continue
            while at < len(lines) and lines[at] != wanted:
                at += 1
            if at == len(lines):
                problems.append(f"{expected.name} lacks, in its place, the line {wanted!r}")
                break
            at += 1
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


def update_case(case, completed, folder, is_report):
    """Writes what the run did into the case's columns."""
    if not (case / "shown").is_file():
        (case / "stdout").write_bytes(completed.stdout)
    for name, actual, usual in (("stderr", completed.stderr, b""),
                                ("status", f"{completed.returncode}\n".encode(), b"0\n")):
        if actual == usual:
            (case / name).unlink(missing_ok=True)
        else:
            (case / name).write_bytes(actual)
    target = folder / RECORD_NAME
    after = case / "record_after"
    if target.is_file() and not after.is_dir():
        before = record_before(case)
        if is_report and before is not None and target.read_bytes() == as_stored(case, before, b"\n"):
            after.unlink(missing_ok=True)
        elif (case / "record_encoding").is_file():
            after.write_bytes(target.read_bytes()[2:].decode((case / "record_encoding").read_text().strip()).encode())
        else:
            after.write_bytes(target.read_bytes())
    for expected in sorted((case / "files_after").iterdir()) if (case / "files_after").is_dir() else []:
        if (folder / expected.name).is_file():
            expected.write_bytes((folder / expected.name).read_bytes())


def run_case(case, programs, launcher, line_end, update=False, threads=None):
    program_name = read_optional(case / "program", b"fuel_recorder").decode().strip()
    is_report = program_name == "fuel_report"
    program = programs[program_name]
    arguments = read_optional(case / "arguments", b"").decode().splitlines()
    if threads is not None:
        arguments = ["--threads", str(threads)] + arguments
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
        if update:
            update_case(case, completed, folder, is_report)
            return []
        problems = []
        folder_text = str(folder) if line_end == b"\n" else "Z:" + str(folder).replace("/", "\\")
        for name, expected_text, actual in (("stdout", expected_stdout(case), completed.stdout),
                                            ("stderr", read_optional(case / "stderr", b""), completed.stderr)):
            expected = to_line_end(expected_text, line_end).replace(b"{folder}", folder_text.encode())
            if expected != actual:
                problems.append(describe_difference(name, expected, actual))
        expected_status = int(read_optional(case / "status", b"0").decode().strip())
        if completed.returncode != expected_status:
            problems.append(f"exit status {completed.returncode}, expected {expected_status}")
        problems += check_record(case, folder, line_end, is_report)
        problems += check_files(case, folder)
        problems += check_files_holding(case, folder)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", help="the built recorder")
    parser.add_argument("--report", help="the built report program")
    parser.add_argument("case", help="the case folder")
    parser.add_argument("--launcher", default="", help="command that runs the program, such as an emulator")
    parser.add_argument("--line-end", choices=("lf", "crlf"), default="lf")
    parser.add_argument("--update", action="store_true", help="write what the run did into the case")
    arguments = parser.parse_args()

    case = Path(arguments.case)
    launcher = shlex.split(arguments.launcher)
    if launcher and (case / "native_only").exists():
        print(f"{case.name}: native only, skipped")
        return SKIPPED
    line_end = b"\r\n" if arguments.line_end == "crlf" else b"\n"
    if line_end == b"\n" and (case / "windows_only").exists():
        print(f"{case.name}: for Windows builds only, skipped")
        return SKIPPED
    if line_end == b"\r\n" and (case / "terminal").exists():
        print(f"{case.name}: typed at a terminal, which the Windows builds meet as a console: skipped")
        return SKIPPED
    programs = {"fuel_recorder": os.path.abspath(arguments.program)}
    if arguments.report:
        programs["fuel_report"] = os.path.abspath(arguments.report)
    if arguments.update and (launcher or line_end != b"\n"):
        print("--update runs natively only")
        return 2
    problems = run_case(case, programs, launcher, line_end, arguments.update)
    several_threads = read_optional(case / "program", b"").strip() == b"fuel_report" and (case / "arguments").exists()
    if several_threads and not arguments.update:
        problems += [f"with --threads 3: {problem}"
                     for problem in run_case(case, programs, launcher, line_end, threads=3)]
    for problem in problems:
        print(f"{case.name}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
