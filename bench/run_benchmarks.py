#!/usr/bin/env python3
"""Measures the built program against the floor of what a program doing the
same work costs, and prints a table of figures. It judges nothing: the
budget column says what the figures are aimed at.

Figures:
  instructions  one whole run with redirected input, counted by callgrind,
                against the yardstick (a static C stdio program)
  wall time     whole runs, the program and the yardstick alternating in
                pairs, median of the pairs' ratios
  100 MB word   a run with a 100 MB car type against tee copying the same
                input to a file, and the run's peak memory per byte of word
  1 GiB file    a run appending to a 1 GiB record file against one appending
                to an empty file, alternating, median ratio
  conversions   the number text form and the decimal entry per value against
                snprintf("%g") and strtod (Google Benchmark)
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

EXAMPLE = b"13/09/15\nSedan\n870.5\n40\n55.20\n\n\n"
MEGABYTE = 1 << 20


def run_once(command, folder, input_path):
    """Runs a command with its input from a file; gives the seconds it took."""
    with open(input_path, "rb") as typed:
        start = time.perf_counter()
        subprocess.run(command, cwd=folder, stdin=typed, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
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


def whole_run(program, yardstick, folder, input_path, pairs):
    program_count = instructions([program], folder, input_path)
    yardstick_count = instructions([yardstick], folder, input_path)
    ratio = alternating_ratio(lambda: run_once([program], folder, input_path),
                              lambda: run_once([yardstick], folder, input_path), pairs)
    return [("instructions of one run", f"{program_count:,}", f"{yardstick_count:,}",
             f"{program_count / yardstick_count:.2f}", "2.0"),
            (f"wall time of one run (median of {pairs} pairs)", "", "", f"{ratio:.2f}", "1.2")]


def hundred_megabyte_word(program, folder, repeats):
    word_size = 100 * MEGABYTE
    input_path = Path(folder, "word_input")
    with open(input_path, "wb") as typed:
        typed.write(b"13/09/15\n")
        for _ in range(word_size // MEGABYTE):
            typed.write(b"x" * MEGABYTE)
        typed.write(b"\n870.5\n40\n55.20\n\n\n")
    peak_file = Path(folder, "peak")
    program_times, tee_times, peaks = [], [], []
    for _ in range(repeats):
        for output in ("ostrelin.txt", "copy"):
            Path(folder, output).unlink(missing_ok=True)
        program_times.append(run_once([program], folder, input_path))
        tee_times.append(run_once(["tee", str(Path(folder, "copy"))], folder, input_path))
        # Peak memory as /usr/bin/time reports it, apart from the timed runs.
        run_once(["/usr/bin/time", "-f", "%M", "-o", str(peak_file), program], folder, input_path)
        peaks.append(int(peak_file.read_text().split()[-1]))
    program_time, tee_time = statistics.median(program_times), statistics.median(tee_times)
    input_path.unlink()
    return [("100 MB car type: time (s), against tee", f"{program_time:.3f}", f"{tee_time:.3f}",
             f"{program_time / tee_time:.2f}", "3.0"),
            ("100 MB car type: peak memory per byte of the word", f"{max(peaks) * 1024 / word_size:.2f}", "", "",
             "2.5")]


def large_record_file(program, folder, input_path, pairs):
    large, empty = Path(folder, "large"), Path(folder, "empty")
    large.mkdir()
    empty.mkdir()
    with open(large / "ostrelin.txt", "wb") as record:
        record.truncate((1 << 30) - 1)  # sparse: the size is what matters to an append
        record.seek(0, os.SEEK_END)
        record.write(b"\n")

    def into(where):
        def run():
            (empty / "ostrelin.txt").unlink(missing_ok=True)
            return run_once([program], where, input_path)
        return run

    ratio = alternating_ratio(into(large), into(empty), pairs)
    return [(f"append to a 1 GiB file against an empty one (median of {pairs} pairs)", "", "", f"{ratio:.2f}",
             "1.05")]


def conversions(benchmark_program):
    completed = subprocess.run([benchmark_program, "--benchmark_format=json", "--benchmark_min_time=0.5"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    times = {entry["name"]: entry["cpu_time"] for entry in json.loads(completed.stdout)["benchmarks"]}
    rows = []
    for ours, theirs, label in (("number_text_form", "snprintf_g", "number text form against snprintf(\"%g\")"),
                                ("decimal_entry", "strtod_values", "decimal entry against strtod")):
        rows.append((f"{label} (ns per value)", f"{times[ours]:.1f}", f"{times[theirs]:.1f}",
                     f"{times[ours] / times[theirs]:.2f}", "2.0"))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--yardstick", required=True)
    parser.add_argument("--conversions", required=True)
    parser.add_argument("--pairs", type=int, default=200, help="alternating pairs for the wall time ratios")
    arguments = parser.parse_args()

    rows = []
    with tempfile.TemporaryDirectory(prefix="fuel_recorder_bench_") as folder:
        input_path = Path(folder, "example_input")
        input_path.write_bytes(EXAMPLE)
        rows += whole_run(arguments.program, arguments.yardstick, folder, input_path, arguments.pairs)
        rows += hundred_megabyte_word(arguments.program, folder, repeats=5)
        rows += large_record_file(arguments.program, folder, input_path, arguments.pairs)
    rows += conversions(arguments.conversions)

    header = ("figure", "program", "floor", "ratio", "budget")
    widths = [max(len(str(row[column])) for row in rows + [header]) for column in range(len(header))]
    print(time.strftime("Measured %Y-%m-%d on ") + os.uname().nodename + f", {os.cpu_count()} cores")
    for row in [header, tuple("-" * width for width in widths)] + rows:
        print("| " + " | ".join(str(cell).ljust(width) for cell, width in zip(row, widths)) + " |")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
