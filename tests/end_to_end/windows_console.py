#!/usr/bin/env python3
"""The Windows build at a console (Wine makes a pseudo-terminal one): car
types typed in other scripts are stored as UTF-8, shown back as typed, and
reported as typed, at the console and through a pipe.

  windows_console.py RECORDER REPORT --launcher COMMAND
"""

import argparse
import os
import pty
import select
import shlex
import subprocess
import sys
import tempfile
import time

CAR_TYPES = ["Citroën", "Škoda", "Лада"]


def console_session(command, folder, typing):
    """Runs `command` at a console, typing each entry of `typing` (with
    the prompt to wait for after it) as a person would; returns everything
    shown."""
    process_id, terminal = pty.fork()
    if process_id == 0:
        os.chdir(folder)
        os.execvp(command[0], command)
    shown = b""

    def read_for(seconds):
        nonlocal shown
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if select.select([terminal], [], [], 0.1)[0]:
                try:
                    data = os.read(terminal, 4096)
                except OSError:
                    return
                if not data:
                    return
                shown += data

    def wait_for(text, seconds=30):
        deadline = time.monotonic() + seconds
        while text not in shown and time.monotonic() < deadline:
            read_for(0.2)

    if typing:
        wait_for(b"DATE")
    for entry, prompt in typing:
        os.write(terminal, entry.encode() + b"\r")
        if prompt:
            wait_for(prompt)
        else:
            read_for(0.5)
    read_for(30)  # until the program ends
    os.waitpid(process_id, 0)
    os.close(terminal)
    return shown


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("recorder")
    parser.add_argument("report")
    parser.add_argument("--launcher", required=True)
    arguments = parser.parse_args()
    launcher = shlex.split(arguments.launcher)
    recorder, report_program = os.path.abspath(arguments.recorder), os.path.abspath(arguments.report)
    problems = []
    with tempfile.TemporaryDirectory(prefix="fuel_recorder_console_") as folder:
        for car_type in CAR_TYPES:
            typing = [("13/09/15", b"CAR TYPE"), (car_type, b"ODOMETER"), ("870.5", b"FUEL QTY"),
                      ("40", b"TOTAL COST"), ("55.20", b"ENTER twice"), ("", None), ("", None)]
            shown = console_session(launcher + [recorder], folder, typing)
            if ("fuel for the  " + car_type).encode() not in shown:
                problems.append(f"{car_type}: not shown back as typed; the screen ends with {shown[-400:]!r}")
        record = os.path.join(folder, "ostrelin.txt")
        stored = open(record, "rb").read() if os.path.exists(record) else b""
        expected = b"".join(b"13/09/15\t" + car_type.encode() + b"\t870.5\t40\t55.2\r\n" for car_type in CAR_TYPES)
        if stored != expected:
            problems.append(f"the record file holds {stored!r}, not {expected!r}")
        report = subprocess.run(launcher + [report_program, "--tsv"], cwd=folder, capture_output=True)
        for car_type in CAR_TYPES:
            if ("\r\n" + car_type + "\t1\t").encode() not in report.stdout:
                problems.append(f"{car_type}: not in the report: status {report.returncode}, "
                                f"output {report.stdout!r}, errors {report.stderr!r}")
        table = console_session(launcher + [report_program], folder, [])
        for car_type in CAR_TYPES:
            if ("\r\n" + car_type + " ").encode() not in table:
                problems.append(f"{car_type}: not in the report's table at the console: {table!r}")
    for problem in problems:
        print(problem)
    print(f"windows_console: {len(CAR_TYPES)} car types typed, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
