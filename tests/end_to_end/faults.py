#!/usr/bin/env python3
"""Faults of the file system and hostile input, each run against the built
program in a fresh folder: what the user sees, the exit status and what the
record file holds. Native only (POSIX facilities throughout), but for
concurrent appends and the append past 2 GiB, which run under an emulator
too.

  faults.py PROGRAM ROW [--launcher COMMAND --line-end crlf]
                            one row of the single-run table
  faults.py PROGRAM --list   the rows
  faults.py PROGRAM concurrent_appends [--runs N] [--launcher COMMAND --line-end crlf]
  faults.py PROGRAM killed_runs
  faults.py REPORT_PROGRAM report_endless_line
  faults.py REPORT_PROGRAM report_page_not_written
  faults.py REPORT_PROGRAM report_log_too_large

A row that needs a tool the machine lacks (strace), or that cannot run
under the sanitizers (a limit on address space), is skipped.
"""

import argparse
import os
import random
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

from fault_runs import (EARLIER, MEGABYTE, NORMAL_INPUT, NORMAL_LINE, RECORD, RECORD_LINE, SKIPPED, Skip,
                        not_recorded, not_stored, repeated, run, shown)


# --- The single-run table: each row prepares the folder, types its input
# and says what the user must see and the file must hold.

def row_full_disk(folder):
    os.symlink("/dev/full", folder / RECORD)
    return dict(input=[NORMAL_INPUT], stdout=shown(b"13/09/15", b"Sedan", b"870.5", b"40", b"55.2"),
                stderr=not_stored(b"cannot write ostrelin.txt: No space left on device"), status=1,
                record=lambda: os.readlink(folder / RECORD) == "/dev/full")


def row_write_fails_part_way(folder):
    (folder / RECORD).write_bytes(EARLIER)
    return dict(input=[NORMAL_INPUT], launcher=["prlimit", f"--fsize={len(EARLIER) + 10}"],
                stdout=shown(b"13/09/15", b"Sedan", b"870.5", b"40", b"55.2"),
                stderr=not_stored(b"cannot write ostrelin.txt: File too large"), status=1,
                record=lambda: (folder / RECORD).read_bytes() == EARLIER)


def row_standard_input_closed(folder):
    return dict(input=[], close_descriptor=0, stdout=shown(b"", b"", b"0", b"0", b"0"),
                stderr=not_recorded(b"the input ended before the date was entered"), status=1,
                record=lambda: not (folder / RECORD).exists())


def row_standard_output_closed(folder):
    return dict(input=[NORMAL_INPUT], close_descriptor=1, stdout=b"", stderr=b"", status=0,
                record=lambda: (folder / RECORD).read_bytes() == NORMAL_LINE)


def row_gigabytes_of_whitespace(folder):
    def typed():
        yield from repeated(b" \t\n\r\n", 2 << 30)
        yield NORMAL_INPUT
    return dict(input=typed(), stdout=shown(b"13/09/15", b"Sedan", b"870.5", b"40", b"55.2"), stderr=b"",
                status=0, record=lambda: (folder / RECORD).read_bytes() == NORMAL_LINE,
                extra_kilobytes=16 * 1024)


def row_hundred_megabyte_word(folder):
    word = b"x" * (100 * MEGABYTE)
    return dict(input=[b"13/09/15\n", word, b"\n870.5\n40\n55.20\n\n\n"],
                stdout=shown(b"13/09/15", word, b"870.5", b"40", b"55.2"), stderr=b"", status=0,
                record=lambda: (folder / RECORD).read_bytes() == b"13/09/15\t" + word + b"\t870.5\t40\t55.2\n")


def row_numbers_with_millions_of_digits(folder):
    odometer = b"1" + b"0" * 3_000_000 + b"e-3000000"
    fuel = b"0." + b"0" * 1_999_999 + b"45e2000001"
    cost = b"1" + b"0" * 1_000_000
    typed = [b"13/09/15\nSedan\n", odometer, b"\n", fuel, b"\n", cost, b"\n\n\n"]
    return dict(input=typed, stdout=shown(b"13/09/15", b"Sedan", b"1", b"45", b"1.7976931348623157e+308"),
                stderr=not_recorded(b"the total cost is too large"), status=1,
                record=lambda: not (folder / RECORD).exists())


def row_out_of_memory(folder):
    """A word too long for the memory the run may use: said as such, not as
    the end of the input."""
    if "ASAN_OPTIONS" in os.environ:
        raise Skip("AddressSanitizer needs more address space than the limit leaves")
    def typed():
        yield b"13/09/15\n"
        yield from repeated(b"x", 400 * MEGABYTE)
        yield b"\n870.5\n40\n55.20\n\n\n"
    return dict(input=typed(), launcher=["prlimit", f"--as={300 * MEGABYTE}"], stdout=shown(b"13/09/15", b"", b"0", b"0", b"0"),
                stderr=not_recorded(b"the car type is too long to hold in memory"), status=1,
                record=lambda: not (folder / RECORD).exists())


def row_append_past_two_gibibytes(folder):
    """A record file of years past 2 GiB (kept sparse here), its last line
    without its line end, as an editor may leave it: the line end is
    supplied and the line goes on the end, on 32-bit builds too."""
    line_end = LINE_END.encode()
    line = NORMAL_LINE.replace(b"\n", line_end)
    last = line[:-len(line_end)]
    size = (2 << 30) + 4096
    with open(folder / RECORD, "wb") as record:
        record.write(line)
        record.seek(size - len(line_end) - len(last))
        record.write(line_end + last)

    def appended():
        with open(folder / RECORD, "rb") as record:
            record.seek(size - len(last))
            return record.read() == line + line
    return dict(input=[NORMAL_INPUT], stdout=shown(b"13/09/15", b"Sedan", b"870.5", b"40", b"55.2"),
                stderr=b"Check the last line of ostrelin.txt: it is the same purchase as Sedan's previous one "
                       b"(13/09/15, 870.5 km, 40 litres, cost 55.2); delete one of them in a text editor if it was "
                       b"recorded twice.\n", status=0, record=appended)


def row_foreign_lock(folder):
    """Another program holds a lock on the whole record file for the whole
    run (a spreadsheet, say): the run must not wait for it for ever."""
    (folder / RECORD).write_bytes(EARLIER)
    holder = subprocess.Popen([sys.executable, "-c", (
        "import fcntl, sys, time\n"
        f"record = open({str(folder / RECORD)!r}, 'r+')\n"
        "fcntl.lockf(record, fcntl.LOCK_EX)\n"
        "print('locked', flush=True)\n"
        "time.sleep(60)\n")], stdout=subprocess.PIPE)
    holder.stdout.readline()
    return dict(input=[NORMAL_INPUT], stdout=shown(b"13/09/15", b"Sedan", b"870.5", b"40", b"55.2"),
                stderr=b"\nWaiting for another program to let go of its lock on ostrelin.txt (5 seconds at most).\n",
                status=0, record=lambda: (folder / RECORD).read_bytes() == EARLIER + NORMAL_LINE,
                seconds=10, cleanup=holder.kill)


def row_lock_held_while_the_file_grows(folder):
    """Runs of the recorder queued behind each other: the lock is held far
    longer than the run's patience, but the file keeps growing, so the run
    waits its turn, quietly, and its line comes after all of theirs."""
    (folder / RECORD).write_bytes(EARLIER)
    theirs = EARLIER.splitlines(keepends=True)[0]
    holder = subprocess.Popen([sys.executable, "-c", (
        "import fcntl, time\n"
        f"record = open({str(folder / RECORD)!r}, 'ab')\n"
        "fcntl.lockf(record, fcntl.LOCK_EX)\n"
        "print('locked', flush=True)\n"
        "for _ in range(16):\n"
        "    time.sleep(0.5)\n"
        f"    record.write({theirs!r})\n"
        "    record.flush()\n")], stdout=subprocess.PIPE)
    holder.stdout.readline()
    return dict(input=[NORMAL_INPUT], stdout=shown(b"13/09/15", b"Sedan", b"870.5", b"40", b"55.2"), stderr=b"",
                status=0, record=lambda: (folder / RECORD).read_bytes() == EARLIER + theirs * 16 + NORMAL_LINE,
                seconds=20, cleanup=holder.kill)


def traced(names, *injections):
    if shutil.which("strace") is None:
        raise Skip("strace is missing (Debian: strace)")
    return ["strace", "-f", "-qq", "-s", "4096", "-o", "trace", "-e", "trace=" + ",".join(names)] + list(injections)


def untraced_leak_checks():
    """The environment for a traced run: the leak checker of the sanitizers
    cannot work under a tracer, so it is left out there."""
    environment = dict(os.environ)
    if "ASAN_OPTIONS" in environment:
        environment["ASAN_OPTIONS"] += ":detect_leaks=0"
    return environment


def row_flush_before_thanks(folder):
    """The line is on the device, and a new file's name in its folder,
    before the thanks appear."""
    def in_order():
        calls = [line.split(None, 1)[1] for line in (folder / "trace").read_text().splitlines()]
        record_write = next(index for index, call in enumerate(calls) if call.startswith("writev("))
        data_flush = next(index for index, call in enumerate(calls) if call.startswith("fdatasync("))
        folder_flush = next(index for index, call in enumerate(calls) if call.startswith("fsync("))
        thanks = next(index for index, call in enumerate(calls) if "Thank you" in call)
        return record_write < data_flush < thanks and record_write < folder_flush < thanks

    return dict(input=[NORMAL_INPUT], launcher=traced(["write", "writev", "fdatasync", "fsync"]),
                environment=untraced_leak_checks(),
                stdout=shown(b"13/09/15", b"Sedan", b"870.5", b"40", b"55.2"), stderr=b"", status=0,
                record=lambda: (folder / RECORD).read_bytes() == NORMAL_LINE and in_order())


def row_flush_fails(folder):
    """A line the system cannot put on the device is taken back."""
    (folder / RECORD).write_bytes(EARLIER)
    return dict(input=[NORMAL_INPUT], launcher=traced(["fdatasync"], "-e", "inject=fdatasync:error=EIO"),
                environment=untraced_leak_checks(),
                stdout=shown(b"13/09/15", b"Sedan", b"870.5", b"40", b"55.2"),
                stderr=not_stored(b"cannot write ostrelin.txt: Input/output error"), status=1,
                record=lambda: (folder / RECORD).read_bytes() == EARLIER)


ROWS = {name[len("row_"):]: function for name, function in globals().items() if name.startswith("row_")}


# The emulator a cross build runs under, and the line end its files and
# output take (--launcher, --line-end).
LAUNCHER = []
LINE_END = "\n"


def run_row(program, name):
    with tempfile.TemporaryDirectory(prefix="fuel_recorder_fault_") as folder_name:
        folder = Path(folder_name)
        baseline = run(program, folder, [b"a b 1 2 3"], LAUNCHER).peak_kilobytes
        (folder / RECORD).unlink()
        row = ROWS[name](folder)
        start = time.monotonic()
        try:
            outcome = run(program, folder, row["input"], list(row.get("launcher", ())) + LAUNCHER,
                          row.get("close_descriptor"), row.get("environment"))
        finally:
            row.get("cleanup", lambda: None)()
        outcome.stdout = outcome.stdout.replace(LINE_END.encode(), b"\n")
        outcome.stderr = outcome.stderr.replace(LINE_END.encode(), b"\n")
        seconds = time.monotonic() - start
        problems = []
        if outcome.stdout != row["stdout"]:
            problems.append(f"standard output differs: {len(outcome.stdout)} bytes, starting {outcome.stdout[:300]!r}")
        if outcome.stderr != row["stderr"]:
            problems.append(f"standard error {outcome.stderr[:500]!r}, expected {row['stderr']!r}")
        if outcome.status != row["status"]:
            problems.append(f"exit status {outcome.status}, expected {row['status']}")
        if not row["record"]():
            problems.append("the record file does not hold what it should")
        if seconds > row.get("seconds", float("inf")):
            problems.append(f"the run took {seconds:.1f} s")
        growth = outcome.peak_kilobytes - baseline
        if "extra_kilobytes" in row and growth > row["extra_kilobytes"]:
            problems.append(f"memory grew by {growth} KiB")
        if problems:
            problems.append(what_the_run_said(outcome.status, outcome.stderr))
        print(f"{name}: {seconds:.2f} s, peak memory {outcome.peak_kilobytes} KiB ({growth:+} KiB over a plain run)")
    return problems


def what_the_run_said(status, stderr):
    return f"the run ended with status {status}, standard error {stderr[:1000]!r}"


# --- The report, given a file of the wrong kind.

def report_endless_line(report):
    """A file of one endless line with no tab (a binary file, say): named,
    with the status of a file holding no purchase, in memory that does not
    grow with the line."""
    with tempfile.TemporaryDirectory(prefix="fuel_report_fault_") as folder_name:
        folder = Path(folder_name)
        (folder / RECORD).write_bytes(b"a\tb\t1\t2\t3\n")
        baseline = run(report, folder, []).peak_kilobytes
        with open(folder / RECORD, "wb") as record:
            for block in repeated(b"x", 300 * MEGABYTE):
                record.write(block)
        start = time.monotonic()
        outcome = run(report, folder, [])
        seconds = time.monotonic() - start
        problems = []
        expected = f"{RECORD}:1: skipped: 1 field, not 5\nfuel_report: no line of {RECORD} is a purchase.\n".encode()
        if outcome.stderr != expected or outcome.status != 1:
            problems.append(f"status {outcome.status}, standard error {outcome.stderr[:300]!r}")
        growth = outcome.peak_kilobytes - baseline
        if growth > 32 * 1024:
            problems.append(f"memory grew by {growth} KiB")
        print(f"report_endless_line: {seconds:.2f} s, peak memory {outcome.peak_kilobytes} KiB ({growth:+} KiB)")
    return problems


def report_log_too_large(report):
    """A log larger than the memory the run may use (as a 32-bit program's
    address space bounds it): said in one line, status 1, no crash."""
    if "ASAN_OPTIONS" in os.environ:
        raise Skip("AddressSanitizer needs more address space than the limit leaves")
    with tempfile.TemporaryDirectory(prefix="fuel_report_fault_") as folder_name:
        folder = Path(folder_name)
        with open(folder / RECORD, "wb") as record:
            for block in repeated(b"13/09/15\tSedan\t870.5\t40\t55.2\n", 100 * MEGABYTE):
                record.write(block)
        completed = subprocess.run(["prlimit", f"--as={200 * MEGABYTE}", report, "--threads", "1", RECORD],
                                   cwd=folder, capture_output=True, timeout=120)
        expected = b"fuel_report: the files are too large to hold in this computer's memory"
        if completed.returncode != 1 or not completed.stderr.startswith(expected) or completed.stdout:
            return [f"status {completed.returncode}, standard error {completed.stderr[-300:]!r}"]
    return []


def report_page_not_written(report):
    """A page the system does not let the report write: in a folder the
    person may not write, or over a page another program holds (the system
    refuses the move into its place). The line says what to do, and the
    status is 1."""
    if shutil.which("strace") is None:
        raise Skip("strace is missing (Debian: strace)")
    problems = []
    renames = "rename,renameat,renameat2"
    for injection, advice in ((["-P", "page.html.partial", "-e", "inject=open,openat:error=EACCES"],
                               b"this folder may not be written: move the programs and the record file to a folder"),
                              (["-e", "trace=" + renames, "-e", f"inject={renames}:error=EACCES"],
                               b"another program may hold it open: close it there")):
        with tempfile.TemporaryDirectory(prefix="fuel_report_fault_") as folder_name:
            folder = Path(folder_name)
            (folder / RECORD).write_bytes(b"13/09/15\tSedan\t870.5\t40\t55.2\n20/09/15\tSedan\t1370.5\t35\t48.3\n")
            completed = subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null"] + injection +
                                       [report, "--html", "page.html"], cwd=folder, capture_output=True, timeout=60,
                                       env=untraced_leak_checks())
            expected = b"fuel_report: cannot write page.html: Permission denied; " + advice
            if completed.returncode != 1 or not completed.stderr.startswith(expected):
                problems.append(f"status {completed.returncode}, standard error {completed.stderr[:300]!r}")
            if any(name.name.startswith("page.html") for name in folder.iterdir()):
                problems.append("a page, or a part of one, was left")
    return problems


# --- Many runs at once, and runs killed part-way.

def car_type_of(run_index, length):
    return (b"%05d" % run_index) * (length // 5)


def concurrent_appends(program, runs, launcher, line_end):
    """Runs with long lines, all appending at once: every line whole, and no
    run that fails or waits for another."""
    length = 256 * 1024
    typed_end = line_end.encode()
    with tempfile.TemporaryDirectory(prefix="fuel_recorder_concurrent_") as folder:
        processes = []
        for index in range(runs):
            process = subprocess.Popen(launcher + [program], cwd=folder, stdin=subprocess.PIPE,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            processes.append(process)
        typed = [(b"13/09/15\n" + car_type_of(index, length) + b"\n870.5\n40\n55.20\n\n\n").replace(b"\n", typed_end)
                 for index in range(runs)]
        said = [b""] * runs

        def converse(index):
            said[index] = processes[index].communicate(typed[index])[1]

        writers = [threading.Thread(target=converse, args=(index,)) for index in range(runs)]
        for writer in writers:
            writer.start()
        for writer in writers:
            writer.join()
        statuses = [process.returncode for process in processes]
        record = Path(folder, RECORD)
        lines = record.read_bytes().splitlines(keepends=True) if record.exists() else []
    expected = [b"13/09/15\t" + car_type_of(index, length) + b"\t870.5\t40\t55.2" + typed_end for index in range(runs)]
    intact = sum(line in expected for line in lines)
    lost = [index for index in range(runs) if expected[index] not in lines]
    print(f"concurrent_appends: {runs} runs, {len(lines)} lines, {intact} intact, {len(lost)} lost")
    problems = []
    if len(lines) != runs or set(lines) != set(expected):
        problems.append(f"lines were lost, torn or mixed; lost: runs {lost}")
    for index in range(runs):
        if statuses[index] != 0 or said[index] or index in lost:
            problems.append(f"run {index}: " + what_the_run_said(statuses[index], said[index]))
    return problems


def killed_runs(program):
    """200 runs killed with SIGKILL at random moments while their input is
    still arriving: every line in the file a complete record, and no run
    that said it recorded its line without that line. The lines are of
    ordinary length, which goes to the file in one write a kill does not
    cut; a line spanning many pages can be cut (the report then skips it)."""
    runs = 200
    generator = random.Random(20261213)
    recorded, killed, said = {}, 0, {}
    with tempfile.TemporaryDirectory(prefix="fuel_recorder_killed_") as folder, \
            tempfile.TemporaryFile() as stderr:
        for index in range(runs):
            stderr.seek(0)
            stderr.truncate()
            process = subprocess.Popen([program], cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                       stderr=stderr)
            killer = threading.Timer(generator.uniform(0, 0.06), process.kill)
            killer.start()
            try:
                for entry in (b"13/09/15\n", b"Run%d\n" % index, b"870.5\n", b"40\n", b"55.20\n"):
                    process.stdin.write(entry)
                    process.stdin.flush()
                    time.sleep(0.008)
                process.stdin.close()
            except (BrokenPipeError, OSError):
                pass
            process.wait()
            killer.cancel()
            stderr.seek(0)
            said[index] = (process.returncode, stderr.read())
            if process.returncode == 0:
                recorded[b"13/09/15\tRun%d\t870.5\t40\t55.2\n" % index] = index
            elif process.returncode == -signal.SIGKILL:
                killed += 1
        content = Path(folder, RECORD).read_bytes() if Path(folder, RECORD).exists() else b""
    lines = content.splitlines(keepends=True)
    torn = [line for line in lines if not RECORD_LINE.fullmatch(line)]
    lost = [recorded[line] for line in recorded if line not in lines]
    print(f"killed_runs: {runs} runs, {killed} killed, {len(recorded)} said recorded, {len(lines)} lines, "
          f"{len(torn)} torn, {len(lost)} lost")
    problems = []
    if torn or lost or not content.endswith(b"\n") and content:
        problems.append(f"torn lines {torn[:3]!r}, lost {len(lost)}")
    for index in lost:
        problems.append(f"run {index} said it recorded its line: " + what_the_run_said(*said[index]))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("what")
    parser.add_argument("--runs", type=int, default=50)
    parser.add_argument("--launcher", default="")
    parser.add_argument("--line-end", choices=("lf", "crlf"), default="lf")
    arguments = parser.parse_args()
    program, what = os.path.abspath(arguments.program), arguments.what
    LAUNCHER[:] = shlex.split(arguments.launcher)
    global LINE_END
    LINE_END = "\r\n" if arguments.line_end == "crlf" else "\n"
    if what == "--list":
        print("\n".join(ROWS))
        return 0
    try:
        if what == "concurrent_appends":
            problems = concurrent_appends(program, arguments.runs, shlex.split(arguments.launcher),
                                          "\r\n" if arguments.line_end == "crlf" else "\n")
        elif what == "killed_runs":
            problems = killed_runs(program)
        elif what == "report_endless_line":
            problems = report_endless_line(program)
        elif what == "report_log_too_large":
            problems = report_log_too_large(program)
        elif what == "report_page_not_written":
            problems = report_page_not_written(program)
        else:
            problems = run_row(program, what)
    except Skip as reason:
        print(f"{what}: skipped: {reason}")
        return SKIPPED
    for problem in problems:
        print(f"{what}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
