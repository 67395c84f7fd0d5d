"""What the fault tests share: the recorder's screens and lines, and one
run of a program in a folder with its input fed over time (faults.py)."""

import os
import re
import subprocess
import tempfile
import threading

RECORD = "ostrelin.txt"
PROMPTS = (b"Please enter todays DATE:  using the separators __/__/____\n\n" b"\nPlease enter the CAR TYPE\n\n"
           b"\nPlease enter the cars ODOMETER reading \n\n" b"\nPlease enter the FUEL QTY PURCHASED in litres\n\n"
           b"\nPlease enter the TOTAL COST of fuel\n\n")
NORMAL_INPUT = b"13/09/15\nSedan\n870.5\n40\n55.20\n\n\n"
NORMAL_LINE = b"13/09/15\tSedan\t870.5\t40\t55.2\n"
EARLIER = b"12/09/15\tHatch\t800\t30\t41.5\n" * 100  # longer than the run's output, which shares the size limit
RECORD_LINE = re.compile(rb"[^\t\n\v\f\r ]+\t[^\t\n\v\f\r ]+(\t-?[0-9][0-9.e+-]*){3}\n")
MEGABYTE = 1 << 20
SKIPPED = 77  # the test runner counts this status as a skipped test


class Skip(Exception):
    """The row cannot run here."""


def shown(date, car_type, odometer, fuel, cost):
    """The whole standard output of a run that read these values."""
    return (PROMPTS + b"\nYou have entered the follwoing: \n\n On the " + date + b"  you purchased fuel for the  "
            + car_type + b"\n you have the Odometer reading " + odometer + b" Kilometers and you obtained " + fuel
            + b" lites of\n fuel with a total cost of $ " + cost
            + b"\n\n Thank you\n\n\nPlease press ENTER twice to exit...\n")


def not_recorded(reason):
    return b"Nothing was recorded: " + reason + b".\n"


def not_stored(reason):
    """A purchase typed whole that the file did not take: shown as its line,
    to be added by hand."""
    return not_recorded(reason) + b"The line for ostrelin.txt (its values apart by tabs), to add by hand:\n" + NORMAL_LINE


class Outcome:
    def __init__(self, status, stdout, stderr, peak_kilobytes):
        self.status, self.stdout, self.stderr, self.peak_kilobytes = status, stdout, stderr, peak_kilobytes


def run(program, folder, input_chunks, launcher=(), close_descriptor=None, environment=None):
    """Runs the program once in `folder`, feeding the chunks in a thread.
    Standard output goes to a file, so a large echo cannot block the run."""
    def close_in_child():
        if close_descriptor is not None:
            os.close(close_descriptor)

    with tempfile.TemporaryFile() as stdout, tempfile.TemporaryFile() as stderr:
        process = subprocess.Popen(list(launcher) + [program], cwd=folder, preexec_fn=close_in_child, env=environment,
                                   stdin=subprocess.DEVNULL if close_descriptor == 0 else subprocess.PIPE,
                                   stdout=subprocess.DEVNULL if close_descriptor == 1 else stdout, stderr=stderr)

        def feed():
            try:
                for chunk in input_chunks:
                    process.stdin.write(chunk)
                process.stdin.close()
            except (BrokenPipeError, OSError):
                pass

        writer = threading.Thread(target=feed)
        if process.stdin:
            writer.start()
        _, wait_status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(wait_status)
        if process.stdin:
            writer.join()
        stdout.seek(0)
        stderr.seek(0)
        return Outcome(process.returncode, stdout.read(), stderr.read(), usage.ru_maxrss)


def repeated(piece, total):
    block = piece * (MEGABYTE // len(piece))
    for _ in range(total // len(block)):
        yield block
