#!/usr/bin/env python3
"""How well the report names the slips of a log kept by hand, on generated
logs (fixed seeds): one to three cars, each with a tank it fills when it
runs low, everyday noise (the pump stopping early or late, the way it was
driven), a seasonal swing, prices that drift and jump (and at times fall for
good), at a price level near 1, near 1.5 or near 100 per litre. Each log gets
one slip of one kind, at a size a person would notice. Per kind it prints how
often the slip's line is named, how many other lines the same logs name per
1,000 purchases, and how often the car's judged average is at least as close
to the truth as the average of the file as typed. Then the same of logs of
one car too short to judge in full (5 to 11 purchases), with the slips the
recorder warns of at the pump, or none. It passes or fails nothing.

  slips_benchmark.py REPORT_PROGRAM [--logs 100]
"""

import argparse
import datetime
import math
import random
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from document_tables import write_into

START = datetime.date(2020, 1, 1)
KINDS = (
    "a reading typed wrong between its neighbours",
    "a point slipped in a reading",
    "a digit dropped from a reading",
    "a cost without its point",
    "litres with a digit too many",
    "litres and cost swapped",
    "a purchase left out",
    "a fill not to full",
    "a line typed twice",
    "the last reading typed wrong",
    "a car type typed another way",
)


class purchase:
    def __init__(self, car, day, odometer, litres, price):
        self.car = car
        self.day = day
        self.odometer = f"{odometer:.0f}"
        self.litres = f"{litres:.2f}"
        self.cost = f"{litres * price:.2f}"
        self.slip = False

    def line(self):
        return f"{self.day:%d/%m/%Y}\t{self.car}\t{self.odometer}\t{self.litres}\t{self.cost}\n"


def price_level(generator):
    """Near 1 (never within 15 % of it, where a swap cannot be told), near
    1.5, or near 100 per litre."""
    level = generator.choice(("one", "one and a half", "hundred"))
    if level == "one":
        return generator.choice((generator.uniform(1.16, 1.35), generator.uniform(0.7, 0.86)))
    if level == "one and a half":
        return generator.uniform(1.3, 1.8)
    return generator.uniform(80, 130)


def write_car(generator, name, days, price_at):
    """One car's purchases, oldest first: a fill to full each time the tank
    runs low, until the log's last day."""
    usual = generator.uniform(4.5, 14)
    tank = generator.uniform(40, 75)
    odometer = round(generator.uniform(1000, 90000))
    daily = generator.uniform(25, 90)
    day = START + datetime.timedelta(days=generator.randint(0, 20))
    stop_error = 0.0
    purchases = [purchase(name, day, odometer, generator.uniform(0.5, 0.9) * tank, price_at(day))]
    while (day - START).days < days:
        distance = generator.uniform(0.45, 0.85) * tank * 100 / usual
        season = 1 + 0.06 * math.cos(2 * math.pi * (day.timetuple().tm_yday - 20) / 365.25)
        burnt = usual * season * generator.gauss(1, 0.05) * distance / 100
        next_error = generator.gauss(0, 0.7)
        litres = max(2.0, burnt + next_error - stop_error)
        stop_error = next_error
        odometer += round(distance)
        day += datetime.timedelta(days=max(1, round(distance / daily)))
        purchases.append(purchase(name, day, odometer, litres, price_at(day)))
    return purchases


def prices(generator, days):
    """The price per litre on each day: a level that drifts, jumps now and
    then, and in some logs falls by a quarter for good."""
    level = price_level(generator)
    fall_day = generator.randint(100, days) if generator.random() < 0.3 else None
    each_day = []
    for day in range(days + 400):
        level *= 1 + generator.gauss(0, 0.004)
        if generator.random() < 0.003:
            level *= generator.choice((0.88, 1.12))
        each_day.append(level * (0.75 if fall_day is not None and day >= fall_day else 1))
    return lambda day: each_day[(day - START).days]


def digit_changed(generator, reading, before, after):
    """The reading with one of its last four digits typed wrong, still
    between its neighbours, moving a stretch by a fifth or more."""
    text = reading
    choices = []
    for place in range(max(1, len(text) - 4), len(text)):
        for digit in "0123456789":
            typed = text[:place] + digit + text[place + 1:]
            value = int(typed)
            if typed == text or not before < value < after:
                continue
            if abs(value - int(text)) >= 0.2 * min(int(text) - before, after - int(text)):
                choices.append(typed)
    return generator.choice(choices) if choices else None


def plant(generator, kind, purchases):
    """Puts one slip of `kind` into one car's purchases; returns the purchase
    whose line should be named, or None where this car cannot take it."""
    count = len(purchases)
    if count < 20:
        return None
    index = generator.randint(12, count - 6)
    here = purchases[index]
    if kind == KINDS[0]:
        typed = digit_changed(generator, here.odometer, int(purchases[index - 1].odometer),
                              int(purchases[index + 1].odometer))
        if typed is None:
            return None
        here.odometer = typed
    elif kind == KINDS[1]:
        reading = int(here.odometer)
        here.odometer = str(reading * 10) if generator.random() < 0.5 else f"{reading / 10:.1f}"
    elif kind == KINDS[2]:
        place = generator.randint(1, len(here.odometer) - 1)
        here.odometer = here.odometer[:place] + here.odometer[place + 1:]
    elif kind == KINDS[3]:
        here.cost = here.cost.replace(".", "").lstrip("0")
    elif kind == KINDS[4]:
        here.litres = f"{float(here.litres) * 10:.1f}"
    elif kind == KINDS[5]:
        # Within 15 % of 1 per litre a swap changes too little to be told.
        if 1 / 1.15 <= float(here.cost) / float(here.litres) <= 1.15:
            return None
        here.litres, here.cost = here.cost, here.litres
    elif kind == KINDS[6]:
        del purchases[index]
        here = purchases[index]
    elif kind == KINDS[7]:
        after = purchases[index + 1]
        litres = float(here.litres)
        bought = litres * generator.uniform(0.2, 0.5)
        price = float(here.cost) / litres
        here.litres, here.cost = f"{bought:.2f}", f"{bought * price:.2f}"
        left = litres - bought
        after_price = float(after.cost) / float(after.litres)
        after.litres = f"{float(after.litres) + left:.2f}"
        after.cost = f"{float(after.litres) * after_price:.2f}"
    elif kind == KINDS[8]:
        here = purchase(here.car, here.day, 0, 0, 0)
        here.odometer, here.litres, here.cost = purchases[index].odometer, purchases[index].litres, \
            purchases[index].cost
        purchases.insert(index + 1, here)
    elif kind == KINDS[10]:
        # An accent, or in a name of four letters or more, two letters
        # swapped, one dropped or one doubled.
        name = here.car
        place = generator.randint(1, len(name) - 2)
        typed = [name.replace(name[1], {"a": "á", "e": "é"}.get(name[1], name[1] + "\u0308"), 1)]
        if len(name) >= 4:
            typed += [name[:place] + name[place + 1] + name[place] + name[place + 2:], name[:place] + name[place + 1:],
                      name[:place] + name[place] + name[place:]]
        here.car = generator.choice(typed)
    else:
        here = purchases[-1]
        place = generator.randint(1, len(here.odometer))
        here.odometer = here.odometer[:place] + str(generator.randint(0, 9)) + here.odometer[place:]
    here.slip = True
    return here


def litres_per_100km(purchases):
    """A car's average as typed from its purchases: fuel after the first
    over the distance from the first reading to the last."""
    distance = float(purchases[-1].odometer) - float(purchases[0].odometer)
    return 100 * sum(float(each.litres) for each in purchases[1:]) / distance


def averages(report, path, options):
    """Each car's litres per 100 km, and the lines named."""
    run = subprocess.run([report, "--tsv", "--all-problems", *options, str(path)], capture_output=True, text=True,
                         check=True)
    rows = [line.split("\t") for line in run.stdout.splitlines()[1:]]
    figures = {row[0]: float(row[5]) for row in rows if row[5]}
    named = {int(match.group(1)) for match in re.finditer(r"^[^\n]*?log\.txt:(\d+): ", run.stderr, re.M)}
    return figures, named


def one_log(report, folder, kind, seed):
    generator = random.Random(seed)
    days = generator.randint(500, 1500)
    price_at = prices(generator, days)
    cars = [write_car(generator, name, days, price_at)
            for name in ("Sedan", "Van", "Hatch")[:generator.randint(1, 3)]]
    truth = {each[0].car: litres_per_100km(each) for each in cars}
    slipped = None
    for _ in range(20):
        car = generator.choice(cars)
        trial = [purchase(each.car, each.day, 0, 0, 0) for each in car]
        for copy, each in zip(trial, car):
            copy.odometer, copy.litres, copy.cost = each.odometer, each.litres, each.cost
        slipped = plant(generator, kind, trial)
        if slipped is not None:
            car[:] = trial
            break
    if slipped is None:
        return None
    lines = sorted((each for car in cars for each in car), key=lambda each: each.day)
    path = Path(folder, "log.txt")
    path.write_text("".join(each.line() for each in lines))
    slip_line = next(number for number, each in enumerate(lines, 1) if each.slip)
    judged, named = averages(report, path, [])
    typed, _ = averages(report, path, ["--as-recorded"])
    car = car[0].car
    closer = abs(judged[car] - truth[car]) <= abs(typed[car] - truth[car]) + 1e-9 * truth[car]
    return slip_line in named, len(named - {slip_line}), len(lines), closer, slip_line


SHORT_KINDS = ("a cost without its point", "a reading typed wrong between its neighbours", "no slip")


def one_short_log(report, folder, kind, seed):
    """A log of one car of 5 to 11 purchases, too few to judge in full, with
    one slip of `kind` after its fourth purchase (or none): what the
    recorder warns of at the pump, the report must name too."""
    generator = random.Random(seed)
    price_at = prices(generator, 400)
    car = write_car(generator, "Sedan", generator.randint(30, 200), price_at)
    if not 5 <= len(car) <= 11:
        return None
    truth = litres_per_100km(car)
    slipped = None
    if kind == SHORT_KINDS[0]:
        slipped = car[generator.randint(4, len(car) - 1)]
        slipped.cost = slipped.cost.replace(".", "").lstrip("0")
    elif kind == SHORT_KINDS[1]:
        if len(car) < 6:
            return None
        index = generator.randint(4, len(car) - 2)
        typed = digit_changed(generator, car[index].odometer, int(car[index - 1].odometer),
                              int(car[index + 1].odometer))
        if typed is None:
            return None
        slipped = car[index]
        slipped.odometer = typed
    path = Path(folder, "log.txt")
    path.write_text("".join(each.line() for each in car))
    slip_line = car.index(slipped) + 1 if slipped else 0
    judged, named = averages(report, path, [])
    typed, _ = averages(report, path, ["--as-recorded"])
    closer = abs(judged["Sedan"] - truth) <= abs(typed["Sedan"] - truth) + 1e-9 * truth
    return slip_line in named or not slipped, len(named - {slip_line}), len(car), closer


def tally(results, wanted):
    """The logs measured and their sums (slips named, other lines,
    purchases, as close), over `results` (None for a seed that made no log)
    until `wanted` logs are measured; a result is asked for only while
    more are wanted."""
    logs, named, others, purchases, closer = 0, 0, 0, 0, 0
    for result in results:
        if result is None:
            continue
        logs += 1
        named += result[0]
        others += result[1]
        purchases += result[2]
        closer += result[3]
        if logs == wanted:
            break
    return logs, named, others, purchases, closer


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("report")
    parser.add_argument("--logs", type=int, default=100)
    parser.add_argument("--write", metavar="DOCUMENT", help="also put the table into DOCUMENT, in place of the one there")
    arguments = parser.parse_args()
    lines = []

    def show(line):
        print(line, flush=True)
        lines.append(line)

    show(f"{'slip':<46} {'named':>7} {'others per 1,000':>17} {'as close':>9}")
    totals = [0, 0, 0, 0, 0]
    with tempfile.TemporaryDirectory(prefix="fuel_slips_") as folder:
        for number, kind in enumerate(KINDS):
            logs, named, others, purchases, closer = tally(
                (one_log(arguments.report, folder, kind, 100000 * (number + 1) + seed) for seed in range(arguments.logs)),
                arguments.logs)
            show(f"{kind:<46} {100 * named / logs:>6.0f}% {1000 * others / purchases:>17.2f} "
                 f"{100 * closer / logs:>8.0f}%")
            for place, value in enumerate((logs, named, others, purchases, closer)):
                totals[place] += value
    logs, named, others, purchases, closer = totals
    show(f"{'every kind':<46} {100 * named / logs:>6.0f}% {1000 * others / purchases:>17.2f} "
         f"{100 * closer / logs:>8.0f}%")
    show("aim: named in 95 of 100, under 1 other line per 1,000 purchases, as close in 98 of 100")
    show("")
    show("logs of 5 to 11 purchases:")
    with tempfile.TemporaryDirectory(prefix="fuel_slips_") as folder:
        for number, kind in enumerate(SHORT_KINDS):
            # Not every seed makes a short log with the slip: up to twenty
            # seeds a log are tried.
            logs, named, others, purchases, closer = tally(
                (one_short_log(arguments.report, folder, kind, 900000 + 100000 * number + seed)
                 for seed in range(20 * arguments.logs)),
                arguments.logs)
            shown_named = "-" if kind == SHORT_KINDS[-1] else f"{100 * named / logs:.0f}%"
            show(f"{kind:<46} {shown_named:>7} {1000 * others / purchases:>17.2f} {100 * closer / logs:>8.0f}%")
    if arguments.write:
        write_into(Path(arguments.write), "slips", "```\n" + "\n".join(lines) + "\n```")
    return 0


if __name__ == "__main__":
    sys.exit(main())
