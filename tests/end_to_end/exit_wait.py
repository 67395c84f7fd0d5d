#!/usr/bin/env python3
"""The exit wait through a pipe, with the typing spread over time: the
program must still be waiting where a user has not yet pressed Enter twice,
after a refused purchase too, and must end as soon as the wait is over. A Windows build runs under its
launcher with CR LF typed, which must count as one press of Enter."""

import argparse
import shlex
import subprocess
import sys
import tempfile
import time

ENTRIES = b"13/09/15\nSedan\n870.5\n40\n"
STILL_WAITING = 0.4  # seconds the program gets to end when it should not
ENDS_WITHIN = 10     # seconds it may take when it should end


class Run:
    def __init__(self, command, folder, line_end):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, cwd=folder)
        self.line_end = line_end

    def type(self, text):
        self.process.stdin.write(text.replace(b"\n", self.line_end))
        self.process.stdin.flush()

    def still_waiting(self):
        time.sleep(STILL_WAITING)
        return self.process.poll() is None

    def ends(self):
        try:
            return self.process.wait(ENDS_WITHIN) == 0
        except subprocess.TimeoutExpired:
            self.process.kill()
            return False

    def close_input(self):
        self.process.stdin.close()


def enter_twice(run):
    run.type(ENTRIES + b"55.20\n")
    waits_for_first = run.still_waiting()
    run.type(b"\n")
    waits_for_second = run.still_waiting()
    run.type(b"\n")
    return waits_for_first and waits_for_second and run.ends()


def a_character_then_enter(run):
    run.type(ENTRIES + b"55.20\n")
    waiting = run.still_waiting()
    run.type(b"q\n")
    return waiting and run.ends()


def extra_text_after_the_cost(run):
    run.type(ENTRIES + b"55.20 paid\n")
    return run.ends()


def end_of_input(run):
    run.type(ENTRIES + b"55.20\n")
    waiting = run.still_waiting()
    run.close_input()
    return waiting and run.ends()


def refused_purchase(run):
    # Nothing is recorded, and the message stays on the screen until Enter
    # is pressed twice, as after a recorded purchase.
    run.type(ENTRIES + b"55,20\n")
    waits_for_first = run.still_waiting()
    run.type(b"\n")
    waits_for_second = run.still_waiting()
    run.type(b"\n")
    try:
        status = run.process.wait(ENDS_WITHIN)
    except subprocess.TimeoutExpired:
        return False
    return waits_for_first and waits_for_second and status == 1


def waits_at_each_prompt(run):
    waits = []
    for entry in ENTRIES.splitlines(keepends=True):
        waits.append(run.still_waiting())
        run.type(entry)
    waits.append(run.still_waiting())
    run.type(b"55.20\n\n\n")
    return all(waits) and run.ends()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("program", help="the built program")
    parser.add_argument("--launcher", default="", help="command that runs the program, such as an emulator")
    parser.add_argument("--line-end", choices=("lf", "crlf"), default="lf", help="the line end typed")
    arguments = parser.parse_args()
    command = shlex.split(arguments.launcher) + [arguments.program]
    line_end = b"\r\n" if arguments.line_end == "crlf" else b"\n"
    failures = 0
    for check in (enter_twice, a_character_then_enter, extra_text_after_the_cost, end_of_input,
                  refused_purchase, waits_at_each_prompt):
        with tempfile.TemporaryDirectory(prefix="fuel_recorder_wait_") as folder:
            run = Run(command, folder, line_end)
            passed = check(run)
            if run.process.poll() is None:
                run.process.kill()
            run.process.wait()
        print(f"{check.__name__}: {'passed' if passed else 'FAILED'}")
        failures += not passed
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
