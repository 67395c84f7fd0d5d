"""The logs the benchmarks read: record files of twenty car types, a log of
everyday noise, and the same purchases as an app's export or a sheet."""

import datetime
import math
import random


def write_lines(path, size, next_line):
    """Lines from `next_line()` written until the file holds `size` bytes,
    the last one cut where the size ends."""
    with open(path, "w") as record:
        written = 0
        while written < size:
            block = "".join(next_line() for _ in range(10000))
            record.write(block[:size - written])
            written += len(block)


def write_record_file(path, size):
    """A record file of `size` bytes: twenty car types filling up in turn."""
    generator = random.Random(20261213)
    odometers = [1000.0 + 5000 * car for car in range(20)]

    def next_line():
        car = generator.randrange(20)
        odometers[car] += generator.uniform(300, 700)
        litres = generator.uniform(30, 50)
        return (f"{generator.randint(1, 28):02d}/{generator.randint(1, 12):02d}/25\tCar {car}\t"
                f"{odometers[car]:.1f}\t{litres:.2f}\t{litres * 1.6:.2f}\n")
    write_lines(path, size, next_line)


def write_noisy_log(path, size):
    """A log of `size` bytes kept as people keep one: twenty car types filling
    up in turn, each near its own figure, a quarter either way, with a
    seasonal swing and the pump stopping a litre early or late."""
    generator = random.Random(20261214)
    odometers = [1000.0 + 5000 * car for car in range(20)]
    usual = [5 + 0.4 * car for car in range(20)]
    purchases = 0

    def next_line():
        nonlocal purchases
        car = generator.randrange(20)
        distance = generator.uniform(200, 800)
        odometers[car] += distance
        season = 1 + 0.12 * math.sin(purchases * 6.283 / 8000)
        purchases += 1
        litres = max(1.0, usual[car] * season * generator.uniform(0.75, 1.25) * distance / 100 +
                     generator.uniform(-1, 1))
        return (f"{generator.randint(1, 28):02d}/{generator.randint(1, 12):02d}/25\tCar {car}\t"
                f"{odometers[car]:.1f}\t{litres:.2f}\t{litres * generator.uniform(1.4, 1.6):.2f}\n")
    write_lines(path, size, next_line)


# The same per-car sums the summary gives: purchases, distance, litres and
# cost, and the litres and cost after each car's first purchase.


def write_table(record, path, header, row_of):
    """The purchases of a record file as rows of a table: `row_of(fields,
    day)` writes each, its day one of some three years (a day for every
    2,000 purchases)."""
    with open(record) as lines, open(path, "w") as rows:
        rows.write(header)
        block = []
        for count, line in enumerate(lines):
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 5:
                continue
            block.append(row_of(fields, datetime.date(2020, 1, 1) + datetime.timedelta(days=count // 2000)))
            if len(block) == 10000:
                rows.write("".join(block))
                block = []
        rows.write("".join(block))


def write_fuelly_export(record, export):
    """The purchases of a record file as Fuelly's web export writes them in
    a metric account, oldest first: ISO dates, the price per litre."""
    write_table(record, export,
                "car_name,model,km/l,odometer,km,litres,price,city_percentage,fuelup_date,date_added,tags,notes,"
                "missed_fuelup,partial_fuelup,latitude,longitude\n",
                lambda fields, day: f'"{fields[1]}","Model",0,{fields[2]},0,{fields[3]},1.6,50,{day.isoformat()},'
                                    f'{day.isoformat()} 08:00:00,"","",0,0,,\n')
