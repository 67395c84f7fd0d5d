#!/usr/bin/env python3
"""How well the report finds lasting changes in consumption, on generated
logs of four years (fixed seeds), of two kinds: a fill every few days with
the pump's noise, and a fill every two or three weeks with 5 % noise in
each stretch. Of each kind, how many logs without a change name one
(a seasonal swing, prices that drift and jump), and how many logs with a
lasting step name it dated within 60 days (of the sparse logs, steps of 9
to 15 %, also sized within 3 points). Prints the figures; it passes or
fails nothing.

  changes_benchmark.py REPORT_PROGRAM [--logs 100]
"""

import argparse
import datetime
import math
import random
import subprocess
import sys
import tempfile
from pathlib import Path

from document_tables import write_into

START = datetime.date(2021, 1, 1)
YEARS = 4


def write_sparse_log(path, seed, step_day=None, step=1.10):
    """One car over four years filled every two or three weeks: 5 % noise in
    the fuel of each stretch, 12 % more in winter than in summer; from
    `step_day` on, `step` times the fuel."""
    generator = random.Random(seed)
    usual = generator.uniform(5, 12)
    odometer = generator.uniform(1000, 90000)
    price = generator.uniform(1.3, 1.8)
    day = START
    lines = []
    while day < START + datetime.timedelta(days=365 * YEARS):
        day += datetime.timedelta(days=generator.randint(14, 21))
        distance = generator.uniform(450, 750)
        season = 1 + 0.06 * math.cos(2 * math.pi * (day.timetuple().tm_yday - 20) / 365.25)
        litres = usual * season * distance / 100 * (step if step_day and day >= step_day else 1)
        litres *= 1 + generator.gauss(0, 0.05)
        odometer += distance
        price *= 1 + generator.gauss(0, 0.01)
        lines.append(f"{day:%d/%m/%Y}\tSedan\t{odometer:.1f}\t{litres:.2f}\t{litres * price:.2f}\n")
    path.write_text("".join(lines))


def write_log(path, seed, step_day=None, step=1.10):
    """One car over four years: a fill every few days, the pump stopping a
    litre or two early or late, 12 % more fuel in winter than in summer, a
    price that drifts and jumps; from `step_day` on, `step` times the fuel."""
    generator = random.Random(seed)
    usual = generator.uniform(5, 12)
    odometer = generator.uniform(1000, 90000)
    price = generator.uniform(1.3, 1.8)
    in_tank_error = 0.0
    day = START
    lines = []
    while day < START + datetime.timedelta(days=365 * YEARS):
        day += datetime.timedelta(days=generator.randint(3, 12))
        distance = generator.uniform(250, 700)
        season = 1 + 0.06 * math.cos(2 * math.pi * (day.timetuple().tm_yday - 20) / 365.25)
        burnt = usual * season * distance / 100 * (step if step_day and day >= step_day else 1)
        stop_error = generator.gauss(0, 0.8)
        litres = max(1.0, burnt + stop_error - in_tank_error)
        in_tank_error = stop_error
        odometer += distance
        price *= 1 + generator.gauss(0, 0.01)
        if generator.random() < 0.01:
            price *= generator.choice([0.85, 1.15])
        lines.append(f"{day:%d/%m/%Y}\tSedan\t{odometer:.1f}\t{litres:.2f}\t{litres * price:.2f}\n")
    path.write_text("".join(lines))


def changes_named(report, path):
    """The changes the report names, as (first day, percent)."""
    run = subprocess.run([report, "--changes", "--tsv", str(path)], capture_output=True, text=True, check=True)
    rows = [line.split("\t") for line in run.stdout.splitlines()[1:]]
    return [(datetime.date.fromisoformat(row[1]), float(row[4])) for row in rows]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("report")
    parser.add_argument("--logs", type=int, default=100)
    parser.add_argument("--write", metavar="DOCUMENT", help="also put the figures into DOCUMENT, in place of those there")
    arguments = parser.parse_args()
    lines = []
    with tempfile.TemporaryDirectory(prefix="fuel_changes_") as folder:
        path = Path(folder, "log.txt")
        for kind, write, seeds in (("a fill every few days", write_log, (1000, 2000, 5000)),
                                   ("a fill every two or three weeks", write_sparse_log, (3000, 4000, 6000))):
            false_alarms = 0
            for seed in range(arguments.logs):
                write(path, seeds[0] + seed)
                false_alarms += 1 if changes_named(arguments.report, path) else 0
            found = 0
            sized = 0
            dated_within = []
            for seed in range(arguments.logs):
                generator = random.Random(seeds[2] + seed)
                step_day = START + datetime.timedelta(days=generator.randint(365, 3 * 365))
                step = 1.10 if write is write_log else generator.uniform(1.09, 1.15)
                write(path, seeds[1] + seed, step_day, step)
                named = changes_named(arguments.report, path)
                near = [(abs((day - step_day).days), percent) for day, percent in named if percent > 0]
                if near and min(near)[0] <= 60:
                    found += 1
                    dated_within.append(min(near)[0])
                    sized += 1 if abs(min(near)[1] - 100 * (step - 1)) <= 3 else 0
            steps = "a 10 % step" if write is write_log else "a step of 9 to 15 %"
            lines.append(f"{kind}: logs without a change that name one: {false_alarms} of {arguments.logs} "
                         "(aim: at most 3)")
            lines.append(f"{kind}: logs with {steps} that name it within 60 days: {found} of {arguments.logs}, "
                         f"sized within 3 points: {sized} (aim: at least 95)")
            if dated_within:
                dated_within.sort()
                lines.append(f"{kind}: days between the step and the date named: median "
                             f"{dated_within[len(dated_within) // 2]}, largest {dated_within[-1]}")
    print("\n".join(lines))
    if arguments.write:
        write_into(Path(arguments.write), "changes", "```\n" + "\n".join(lines) + "\n```")
    return 0


if __name__ == "__main__":
    sys.exit(main())
