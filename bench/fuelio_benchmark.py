#!/usr/bin/env python3
"""Measures how many fills of a Fuelio backup of a car with two fuels the
report gives the app's own figure, and prints the figures.

The log is made here as Fuelio keeps one (docs/other-apps.md, and what is
known of its files): a car that runs on gas (tank 1) and now and then on
petrol (tank 2), each tank a series of its own; each fill's ExcludeDistance
the kilometres of its stretch driven on the other tank's fuel; the app's
own figure, l/100km (optional), the fuel over the stretch's distance less
ExcludeDistance, full to full, and empty on partial and missed fills. The
report's figure of each fill (--each --tsv) is set beside the app's, to
the hundredth the app writes.

Usage: fuelio_benchmark.py FUEL_REPORT [--fills N] [--seed S]
"""

import argparse
import datetime
import random
import subprocess
import sys
import tempfile
from pathlib import Path

HEADER = ('"Data","Odo (km)","Fuel (litres)","Full","Price (optional)","l/100km (optional)","latitude (optional)",'
          '"longitude (optional)","City (optional)","Notes (optional)","Missed","TankNumber","FuelType","VolumePrice",'
          '"StationID (optional)","ExcludeDistance","UniqueId","TankCalc","Weather"')


def bi_fuel_log(fills, seed):
    """The rows of the log, oldest first, with the app's figure of each."""
    generator = random.Random(seed)
    odometer = 48000.0
    day = datetime.datetime(2022, 1, 3, 8, 0)
    # Per tank: kilometres on its own fuel and on the other's since its last
    # fill; since its last full fill, the fuel and the kilometres excluded.
    tanks = {tank: {"own": 0.0, "other": 0.0, "fuel_since_full": 0.0, "started": False} for tank in (1, 2)}
    usual = {1: 9.4, 2: 7.6}  # gas litres, petrol litres per 100 km
    price = {1: 0.82, 2: 1.74}
    rows = []
    while len(rows) < fills:
        # A day's driving, mostly on gas; the petrol starts the engine and
        # takes over when the gas runs out.
        distance = generator.uniform(20, 90)
        on_petrol = distance * (0.08 if generator.random() < 0.8 else generator.uniform(0.4, 1.0))
        odometer += distance
        day += datetime.timedelta(days=1)
        for tank, own in ((1, distance - on_petrol), (2, on_petrol)):
            tanks[tank]["own"] += own
            tanks[3 - tank]["other"] += own
        for tank in (1, 2):
            state = tanks[tank]
            due = 420 if tank == 1 else 520
            if state["own"] < due * generator.uniform(0.8, 1.2):
                continue
            partial = state["started"] and generator.random() < 0.1
            litres = round(usual[tank] * generator.uniform(0.92, 1.08) * state["own"] / 100 * (0.5 if partial else 1), 2)
            excluded = round(state["other"], 1)
            # The app knows only what it was told: the readings and the
            # kilometres excluded, as written.
            reading = round(odometer)
            state["fuel_since_full"] += litres
            state["excluded_since_full"] = state.get("excluded_since_full", 0.0) + excluded
            figure = ""
            if not partial and state["started"]:
                own = reading - state["last_full"] - state["excluded_since_full"]
                figure = f"{100 * state['fuel_since_full'] / own:.2f}"
            if not partial:
                state["fuel_since_full"] = 0.0
                state["excluded_since_full"] = 0.0
                state["last_full"] = reading
            state["started"] = True
            state["own"] = 0.0
            state["other"] = 0.0
            rows.append({"date": day.strftime("%Y-%m-%d %H:%M"), "odometer": f"{reading}",
                         "litres": f"{litres:.2f}", "full": "0" if partial else "1",
                         "cost": f"{litres * price[tank]:.2f}", "figure": figure, "tank": tank,
                         "excluded": f"{excluded:.1f}", "price": f"{price[tank]:.2f}"})
    return rows


def write_backup(rows, path):
    lines = ['"## Vehicle"', '"Name","Description","DistUnit","FuelUnit","TankCount"',
             '"Octavia","LPG","0","0","2"', '"## Log"', HEADER]
    # Newest first, as the app writes its backup; a row's line is known.
    lines_of_rows = {}
    for unique, row in enumerate(reversed(rows)):
        lines.append(",".join(f'"{value}"' for value in (
            row["date"], row["odometer"], row["litres"], row["full"], row["cost"], row["figure"], "0", "0", "", "",
            "0", row["tank"], "100" if row["tank"] == 1 else "110", row["price"], "0", row["excluded"],
            len(rows) - unique, "0", "0")))
        lines_of_rows[len(lines)] = row
    path.write_text("\n".join(lines) + "\n")
    return lines_of_rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("report")
    parser.add_argument("--fills", type=int, default=600)
    parser.add_argument("--seed", type=int, default=20270104)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        backup = Path(folder, "vehicle-1-sync.csv")
        rows_by_line = write_backup(bi_fuel_log(options.fills, options.seed), backup)
        table = subprocess.run([options.report, "--each", "--tsv", str(backup)], capture_output=True, text=True,
                               check=True).stdout.splitlines()
    columns = table[0].split("\t")
    figure_column = columns.index("litres_per_100km")
    matched = 0
    compared = 0
    for line in table[1:]:
        fields = line.split("\t")
        row = rows_by_line.get(int(fields[0]))
        if row is None or not row["figure"]:
            continue
        compared += 1
        if fields[figure_column] and abs(float(fields[figure_column]) - float(row["figure"])) <= 0.005 + 1e-9:
            matched += 1
    print("| a Fuelio backup of a car with two fuels | fills with the app's own figure | of them the report's "
          "figure matches to the hundredth | share |")
    print("| --- | --- | --- | --- |")
    print(f"| {options.fills} fills, seed {options.seed} | {compared} | {matched} | "
          f"{100 * matched / max(compared, 1):.1f} % |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
