#!/usr/bin/env python3
"""The Windows build at a console (Wine makes a pseudo-terminal one): car
types typed in other scripts are stored as UTF-8, shown back as typed, and
reported as typed, at the console and through a pipe; an answer of two
words is refused at once, and the window waits for Enter on empty lines. Then the report as a
double-click starts it, alone on a console of its own with no argument: it
reports on the record file in its own folder, writes the page beside it,
opens it (Wine hands it to xdg-open, here a stand-in that notes the page)
and waits for Enter; and with a record file named in Cyrillic dropped onto
it, the same for that file, the page beside it.

  windows_console.py RECORDER REPORT --holder HOLD_OPEN --launcher COMMAND
"""

import argparse
import os
import re
import pty
import select
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

CAR_TYPES = ["Citroën", "Škoda", "Лада"]


STAND_IN_OPENER = """#!/bin/sh
printf '%s\\n' "$1" > "$NOTED_PAGE.tmp"
mv "$NOTED_PAGE.tmp" "$NOTED_PAGE"
"""


def console_session(command, folder, typing, environment=None, before_enter=None, first_prompt=b"DATE",
                    seconds_to_end=30):
    """Runs `command` at a console, typing each entry of `typing` (with
    the prompt to wait for after it) once `first_prompt` shows, as a person
    would; returns everything shown and the exit status (None when it did
    not end within `seconds_to_end` of the last entry). `before_enter` is
    called before an empty entry is typed."""
    process_id, terminal = pty.fork()
    if process_id == 0:
        os.chdir(folder)
        os.execvpe(command[0], command, environment or os.environ)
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
        wait_for(first_prompt)
    for entry, prompt in typing:
        if not entry and before_enter:
            before_enter()
        os.write(terminal, entry.encode() + b"\r")
        if prompt:
            wait_for(prompt)
        else:
            read_for(0.5)
    read_for(seconds_to_end)  # until the program ends
    deadline = time.monotonic() + min(seconds_to_end, 10)
    ended, status = os.waitpid(process_id, os.WNOHANG)
    while not ended and time.monotonic() < deadline:
        time.sleep(0.1)
        ended, status = os.waitpid(process_id, os.WNOHANG)
    if not ended:
        os.kill(process_id, 9)
        os.waitpid(process_id, 0)
    os.close(terminal)
    return shown, os.WEXITSTATUS(status) if ended and os.WIFEXITED(status) else None


def one_answer_per_line(launcher, recorder, folder):
    """Two words at the car type refuse the purchase at once; an answer
    typed to a question that passed by does not end the wait, two presses
    of Enter on empty lines do."""
    problems = []
    typing = [("13/09/15", b"CAR TYPE"), ("Peugeot 308", b"ENTER twice"), ("870.5", None), ("", None)]
    shown, status = console_session(launcher + [recorder], folder, typing, seconds_to_end=2)
    if b'the car type "Peugeot 308" is two words' not in shown:
        problems.append(f"two words: the refusal is not shown: {shown[-400:]!r}")
    if status is not None:
        problems.append(f"two words: ended (status {status}) before Enter was pressed twice on empty lines")
    shown, status = console_session(launcher + [recorder], folder, typing + [("", None)])
    if status != 1:
        problems.append(f"two words: status {status} after Enter twice, not 1: {shown[-400:]!r}")
    return problems


def held_open(launcher, recorder, holder, folder):
    """The record file open in another program that lets others only read
    it, as a spreadsheet has it: at the console the recorder waits, asks
    for the file to be closed and stores the purchase at the next Enter;
    through a pipe it stores nothing and shows the line instead."""
    problems = []
    record = os.path.join(folder, "ostrelin.txt")
    before = open(record, "rb").read()

    def hold():
        process = subprocess.Popen(launcher + [holder, "ostrelin.txt"], cwd=folder, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE)
        process.stdout.readline()
        return process

    def let_go(process):
        process.stdin.close()
        process.wait(timeout=30)

    holding = hold()
    typing = [("13/09/15", b"CAR TYPE"), ("Sedan", b"ODOMETER"), ("870.5", b"FUEL QTY"), ("40", b"TOTAL COST"),
              ("55.20", b"Enter twice to give up."), ("", b"ENTER twice"), ("", None), ("", None)]
    shown, status = console_session(launcher + [recorder], folder, typing, before_enter=lambda: let_go(holding))
    if not holding.stdin.closed:
        let_go(holding)
    # What the console drew, without its cursor moves, which also stand in
    # for some spaces; the line end is the notice's own.
    text = re.sub(r"\x1b\[[?0-9;]*[A-Za-z]", "", shown.decode(errors="replace")).replace("\r", "")
    for expected in ("$ 55.2\nWaiting for another program to let go of", "(a spreadsheet or editor?)",
                     "Enter twice to give up.", "Thank you"):
        if expected not in text:
            problems.append(f"held open at the console: {expected!r} not shown: {text[-600:]!r}")
    stored = open(record, "rb").read()
    if status != 0 or stored != before + b"13/09/15\tSedan\t870.5\t40\t55.2\r\n":
        problems.append(f"held open at the console: status {status}, the record file ends {stored[-80:]!r}")

    holding = hold()
    piped = subprocess.run(launcher + [recorder], cwd=folder, input=b"13/09/15\nSedan\n870.5\n40\n55.20\n\n\n",
                           capture_output=True, timeout=60)
    let_go(holding)
    expected = (b"\r\nWaiting for another program to let go of ostrelin.txt (5 seconds at most).\r\n"
                b"Nothing was recorded: another program has ostrelin.txt open.\r\n"
                b"The line for ostrelin.txt (its values apart by tabs), to add by hand:\r\n"
                b"13/09/15\tSedan\t870.5\t40\t55.2\r\n")
    if piped.returncode != 1 or piped.stderr != expected or open(record, "rb").read() != stored:
        problems.append(f"held open through a pipe: status {piped.returncode}, errors {piped.stderr!r}")
    return problems


def desktop_start(launcher, program, arguments, page_folder, how, started_in=None):
    """The report started alone on a console, as Explorer starts it, with
    `arguments`, in the folder `started_in` (else one of no record file):
    the table is shown, the page written into `page_folder` and opened, and
    the window waits for Enter; returns the problems seen."""
    stand_ins = tempfile.mkdtemp(prefix="stand_ins_")
    with open(os.path.join(stand_ins, "xdg-open"), "w") as opener:
        opener.write(STAND_IN_OPENER)
    os.chmod(os.path.join(stand_ins, "xdg-open"), 0o755)
    noted = os.path.join(stand_ins, "noted_page.txt")
    environment = dict(os.environ, PATH=stand_ins + os.pathsep + os.environ["PATH"], NOTED_PAGE=noted)

    def page_opened():
        deadline = time.monotonic() + 30
        while not os.path.exists(noted) and time.monotonic() < deadline:
            time.sleep(0.2)
        time.sleep(1)  # as a person reads before pressing Enter

    # Started from elsewhere (a folder of no record file): the record file's
    # folder is the one it reads.
    elsewhere = tempfile.mkdtemp(prefix="elsewhere_")
    shown, status = console_session(launcher + [program] + arguments, started_in or elsewhere,
                                    [("", None)], environment, before_enter=page_opened,
                                    first_prompt=b"Press Enter")
    problems = []
    text = shown.decode(errors="replace")
    for expected in ("Лада ", "The page with the tables and charts is fuel_report.html in",
                     "it opens in your browser.", "Press Enter to close this window."):
        if expected not in text:
            problems.append(f"{how}: {expected!r} not shown: {text!r}")
    if status != 0:
        problems.append(f"{how}: the program did not end with status 0 after Enter ({status}): {text!r}")
    if not os.path.exists(os.path.join(page_folder, "fuel_report.html")):
        problems.append(f"{how}: no page beside the record file")
    # Wine hands the page on as a file: URL.
    opened = urllib.parse.unquote(open(noted).read()) if os.path.exists(noted) else ""
    if not opened.strip().endswith(os.path.basename(page_folder) + "/fuel_report.html"):
        problems.append(f"{how}: the browser was asked to open {opened!r}, not the page")
    shutil.rmtree(stand_ins)
    shutil.rmtree(elsewhere)
    return problems


def double_click(launcher, report_program, folder):
    """The report in a folder of its own with the record file, started
    with no argument; returns the problems seen."""
    program = os.path.join(folder, "fuel_report.exe")
    shutil.copy(report_program, program)
    return desktop_start(launcher, program, [], folder, "double-click")


def shortcut(launcher, report_program, folder):
    """The report in a folder of its own without a record file, started
    from a shortcut whose Start in is the record file's folder: it reads
    the record file there, as the recorder writes it."""
    programs = tempfile.mkdtemp(prefix="programs_")
    program = os.path.join(programs, "fuel_report.exe")
    shutil.copy(report_program, program)
    problems = desktop_start(launcher, program, [], folder, "shortcut", started_in=folder)
    shutil.rmtree(programs)
    return problems


def inside_an_archive(launcher, recorder):
    """The recorder started from inside a ZIP archive, as Explorer runs it:
    alone in a "Temp1_….zip" folder of the user's temporary folder. It says
    so, and where it stores the purchase, before the first question."""
    temporary = subprocess.run(launcher + ["cmd", "/c", "echo %TEMP%"], capture_output=True, timeout=60)
    windows_folder = temporary.stdout.decode(errors="replace").strip()
    unix = subprocess.run(launcher + ["winepath", "-u", windows_folder], capture_output=True, timeout=60)
    folder = os.path.join(unix.stdout.decode(errors="replace").strip(), "Temp1_fuel_recorder-1.0.0-Windows.zip")
    if not windows_folder or not unix.stdout.strip():
        return [f"inside an archive: Wine names no temporary folder ({temporary.stdout!r}, {unix.stdout!r})"]
    os.makedirs(folder, exist_ok=True)
    program = os.path.join(folder, "fuel_recorder.exe")
    shutil.copy(recorder, program)
    typing = [("13/09/15", b"CAR TYPE"), ("Sedan", b"ODOMETER"), ("870.5", b"FUEL QTY"), ("40", b"TOTAL COST"),
              ("55.20", b"ENTER twice"), ("", None), ("", None)]
    # Explorer starts it in that folder.
    shown, _ = console_session(launcher + [program], folder, typing)
    problems = []
    # The console wraps long lines and redraws them: compared without
    # spaces, line ends and the console's own sequences.
    before_first_question = re.sub(rb"\x1b\[[0-9?;]*[A-Za-z]|\s", b"", shown.split(b"Please enter")[0])
    for expected in ("fuel_recorder: this program runs from inside the archive fuel_recorder-1.0.0-Windows.zip",
                     "unpack the archive first", "stores the purchase in C:",
                     "Temp1_fuel_recorder-1.0.0-Windows.zip\\ostrelin.txt."):
        if re.sub(r"\s", "", expected).encode() not in before_first_question:
            problems.append(f"inside an archive: {expected!r} not shown before the first question: {shown[:600]!r}")
    if not os.path.exists(os.path.join(folder, "ostrelin.txt")):
        problems.append("inside an archive: the purchase was not stored in the archive's folder")
    shutil.rmtree(folder)
    return problems


def dropped_file(launcher, report_program, folder):
    """A record file in a folder named in Cyrillic, dropped onto the
    report: its whole path, as Wine names it, is the one argument."""
    logs = os.path.join(folder, "Журнал")
    os.mkdir(logs)
    shutil.copy(os.path.join(folder, "ostrelin.txt"), os.path.join(logs, "Лада.txt"))
    dropped = "Z:" + os.path.join(logs, "Лада.txt").replace("/", "\\")
    return desktop_start(launcher, report_program, [dropped], logs, "dropped file")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("recorder")
    parser.add_argument("report")
    parser.add_argument("--holder", required=True, help="the program that holds a file open")
    parser.add_argument("--launcher", required=True)
    arguments = parser.parse_args()
    launcher = shlex.split(arguments.launcher)
    recorder, report_program = os.path.abspath(arguments.recorder), os.path.abspath(arguments.report)
    problems = []
    with tempfile.TemporaryDirectory(prefix="fuel_recorder_console_") as folder:
        for car_type in CAR_TYPES:
            typing = [("13/09/15", b"CAR TYPE"), (car_type, b"ODOMETER"), ("870.5", b"FUEL QTY"),
                      ("40", b"TOTAL COST"), ("55.20", b"ENTER twice"), ("", None), ("", None)]
            shown, _ = console_session(launcher + [recorder], folder, typing)
            if ("fuel for the  " + car_type).encode() not in shown:
                problems.append(f"{car_type}: not shown back as typed; the screen ends with {shown[-400:]!r}")
        problems += one_answer_per_line(launcher, recorder, folder)
        problems += held_open(launcher, recorder, os.path.abspath(arguments.holder), folder)
        record = os.path.join(folder, "ostrelin.txt")
        stored = open(record, "rb").read() if os.path.exists(record) else b""
        expected = b"".join(b"13/09/15\t" + car_type.encode() + b"\t870.5\t40\t55.2\r\n" for car_type in CAR_TYPES)
        if not stored.startswith(expected):
            problems.append(f"the record file holds {stored!r}, not {expected!r}")
        report = subprocess.run(launcher + [report_program, "--tsv"], cwd=folder, capture_output=True)
        for car_type in CAR_TYPES:
            if ("\r\n" + car_type + "\t1\t").encode() not in report.stdout:
                problems.append(f"{car_type}: not in the report: status {report.returncode}, "
                                f"output {report.stdout!r}, errors {report.stderr!r}")
        # Alone on the console, with no argument, it would take itself for
        # a double-click, and with one for a file dropped onto it.
        table, _ = console_session(launcher + [report_program, "--", "ostrelin.txt"], folder, [])
        for car_type in CAR_TYPES:
            if ("\r\n" + car_type + " ").encode() not in table:
                problems.append(f"{car_type}: not in the report's table at the console: {table!r}")
        problems += double_click(launcher, report_program, folder)
        if os.path.exists(os.path.join(folder, "fuel_report.html")):
            os.remove(os.path.join(folder, "fuel_report.html"))
        problems += shortcut(launcher, report_program, folder)
        problems += dropped_file(launcher, report_program, folder)
        problems += inside_an_archive(launcher, recorder)
    for problem in problems:
        print(problem)
    print(f"windows_console: {len(CAR_TYPES)} car types typed, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
