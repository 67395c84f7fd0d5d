"""How the benchmarks time and measure a run: alone, in alternating pairs
against another command, and its peak memory."""

import re
import statistics
import subprocess
import time
from pathlib import Path


MEGABYTE = 1 << 20


def run_once(command, folder, input_path, check=True):
    """Runs a command with its input from a file; gives the seconds it took."""
    with open(input_path, "rb") as typed:
        start = time.perf_counter()
        subprocess.run(command, cwd=folder, stdin=typed, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=check)
        return time.perf_counter() - start


def instructions(command, folder, input_path):
    with open(input_path, "rb") as typed:
        completed = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + command,
                                   cwd=folder, stdin=typed, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   check=True)
    return int(re.search(rb"Collected : (\d+)", completed.stderr).group(1))


def alternating_ratio(first, second, pairs):
    """Median over pairs of first()/second(), the two run back to back."""
    ratios = []
    for pair in range(pairs):
        if pair % 2 == 0:
            a, b = first(), second()
        else:
            b, a = second(), first()
        ratios.append(a / b)
    return statistics.median(ratios)


def peak_kilobytes(command, folder, input_path, check=True):
    """Peak memory as /usr/bin/time reports it, apart from the timed runs."""
    peak_file = Path(folder, "peak")
    run_once(["/usr/bin/time", "-f", "%M", "-o", str(peak_file)] + command, folder, input_path, check)
    return int(peak_file.read_text().split()[-1])


def empty_input(folder):
    path = Path(folder, "empty_input")
    path.write_bytes(b"")
    return path


def paired_runs(folder, repeats, first, second, first_check=True):
    """Runs two commands in alternating pairs, as this machine's speed
    drifts: the median time of each and the median of the pairs' ratios.
    The first may end with another status than 0 when `first_check` is off
    (a file holding no purchase ends with 1)."""
    empty = empty_input(folder)
    times = ([], [])

    def timed(which, command, check):
        def run():
            times[which].append(run_once(command, folder, empty, check))
            return times[which][-1]
        return run

    ratio = alternating_ratio(timed(0, first, first_check), timed(1, second, True), repeats)
    return statistics.median(times[0]), statistics.median(times[1]), ratio


def lines_of(path):
    with open(path, "rb") as file:
        return sum(block.count(b"\n") for block in iter(lambda: file.read(MEGABYTE), b""))


def memory_row(label, peak, purchases):
    """A peak against what the report may hold: 128 bytes a purchase beside
    16 MiB for everything else."""
    allowed = (128 * purchases + 16 * MEGABYTE) // 1024
    return (f"{label}, against 128 bytes a purchase plus 16 MiB", f"{peak:,}", f"{allowed:,}",
            f"{peak / allowed:.2f}", "1.0")
