#!/usr/bin/env python3
"""Measures the built program against the floor of what a program doing the
same work costs, and prints a table of figures. It judges nothing: the
budget column says what the figures are aimed at.

Figures:
  instructions  one whole run with redirected input, counted by callgrind,
                against the yardstick (a static C stdio program)
  wall time     whole runs, the program and the yardstick alternating in
                pairs, median of the pairs' ratios; both put the line on the
                storage device before the thanks (the yardstick's --flush)
  flush         what that costs a run: the yardstick with --flush against
                the yardstick without, median of pairs, in milliseconds
  100 MB word   a run with a 100 MB car type against word_yardstick.c (getc
                into a buffer grown by doubling, the word shown back, the line
                appended in one write), and the run's peak memory per byte of
                word
  report        the summary of a 200 MB record file, its months as values
                (--by month --tsv) and its page (--html) against mawk
                computing the same per-car sums, the page's size, and the
                peak memory of these and of the chart against 128 bytes a
                purchase plus 16 MiB;
                a 50 MB comma-separated file (of the wrong kind) against a
                50 MB record file; a 500 MB file of one line with no tab:
                its time per byte against the record file's, its peak memory
  exports       the summary of a Fuelly-form export (oldest first, metric,
                the price per litre in place of the cost) against the same
                purchases as a 200 MB record file, and its peak memory, and
                of the same rows newest first, against 128 bytes a purchase
                plus 16 MiB; the same purchases as a sheet of its owner's
                own, and as a sheet of the export's columns, their time per
                byte against the export's; a sheet of notes of many lines
                against the same bytes a note a line, and its memory
  slips         with --report-before (an earlier version's report built by
                hand), the summary and the months as values of the 200 MB
                record file and of a 200 MB log of everyday noise (each car
                type near its own figure, where the slips of a log are
                judged), paired with the earlier report
  threads       the summary of a 200 MB record file against DuckDB's
                per-car query (node and @duckdb/node-api, installed from
                npm into --npm-folder), and DuckDB's peak memory; the
                summary, --by month --tsv, --html and --each on the
                machine's cores against one thread; with --report-before,
                the summary on one and on two threads against it
  1 GiB file    a run appending to a 1 GiB record file against one appending
                to an empty file, alternating, median ratio
  conversions   the number text form and the decimal entry per value against
                snprintf("%g") and strtod (Google Benchmark)
"""

import argparse
import datetime
import json
import os
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

from document_tables import write_into
from generated_logs import write_fuelly_export, write_noisy_log, write_record_file, write_table
from timed_runs import (MEGABYTE, alternating_ratio, empty_input, instructions, lines_of, memory_row, paired_runs,
                        peak_kilobytes, run_once)

EXAMPLE = b"13/09/15\nSedan\n870.5\n40\n55.20\n\n\n"
def whole_run(program, yardstick, folder, input_path, pairs):
    program_count = instructions([program], folder, input_path)
    yardstick_count = instructions([yardstick, "--flush"], folder, input_path)
    ratio = alternating_ratio(lambda: run_once([program], folder, input_path),
                              lambda: run_once([yardstick, "--flush"], folder, input_path), pairs)
    flushed, unflushed = [], []
    for _ in range(pairs):
        flushed.append(run_once([yardstick, "--flush"], folder, input_path))
        unflushed.append(run_once([yardstick], folder, input_path))
    flush_cost = statistics.median(flushed) - statistics.median(unflushed)
    return [("instructions of one run", f"{program_count:,}", f"{yardstick_count:,}",
             f"{program_count / yardstick_count:.2f}", "2.0"),
            (f"wall time of one run (median of {pairs} pairs)", "", "", f"{ratio:.2f}", "1.2"),
            (f"flush to the device: cost of one run (ms, median of {pairs})", f"{flush_cost * 1000:.2f}", "", "", "")]


def hundred_megabyte_word(program, word_yardstick, folder, repeats):
    word_size = 100 * MEGABYTE
    input_path = Path(folder, "word_input")
    with open(input_path, "wb") as typed:
        typed.write(b"13/09/15\n")
        for _ in range(word_size // MEGABYTE):
            typed.write(b"x" * MEGABYTE)
        typed.write(b"\n870.5\n40\n55.20\n\n\n")
    program_times, yardstick_times, peaks = [], [], []
    for _ in range(repeats):
        Path(folder, "ostrelin.txt").unlink(missing_ok=True)
        program_times.append(run_once([program], folder, input_path))
        Path(folder, "ostrelin.txt").unlink()
        yardstick_times.append(run_once([word_yardstick, "--flush"], folder, input_path))
        Path(folder, "ostrelin.txt").unlink()
        peaks.append(peak_kilobytes([program], folder, input_path))
    Path(folder, "ostrelin.txt").unlink()
    input_path.unlink()
    program_time, yardstick_time = statistics.median(program_times), statistics.median(yardstick_times)
    return [("100 MB car type: time (s), against the C word yardstick", f"{program_time:.3f}",
             f"{yardstick_time:.3f}", f"{program_time / yardstick_time:.2f}", "1.5"),
            ("100 MB car type: peak memory per byte of the word", f"{max(peaks) * 1024 / word_size:.2f}", "", "",
             "2.5")]


MAWK_SUMS = ("{ if (!($2 in count)) { first[$2] = $3; first_litres[$2] = $4; first_cost[$2] = $5 }"
             " count[$2]++; last[$2] = $3; litres[$2] += $4; cost[$2] += $5 }"
             " END { for (car in count) print car, count[car], last[car] - first[car], litres[car], cost[car],"
             " litres[car] - first_litres[car], cost[car] - first_cost[car] }")


def report_against_mawk(report, folder, repeats):
    page, chart = str(Path(folder, "page.html")), str(Path(folder, "chart.svg"))
    outputs = (("summary", [], "0.15"), ("--by month --tsv", ["--by", "month", "--tsv"], "0.3"),
               ("--html page", ["--html", page], "0.5"), ("--chart", ["--chart", chart], ""))
    empty = empty_input(folder)
    rows = []
    peaks = {}
    for size_megabytes in (200,):
        record = Path(folder, f"record_{size_megabytes}")
        write_record_file(record, size_megabytes * MEGABYTE)
        if size_megabytes == 200:
            for label, options, budget in outputs:
                if not budget:
                    continue
                report_time, mawk_time, ratio = paired_runs(folder, repeats, [report] + options + [str(record)],
                                                            ["mawk", "-F\t", MAWK_SUMS, str(record)])
                rows.append((f"report: {label} of a 200 MB record file (s), against mawk", f"{report_time:.3f}",
                             f"{mawk_time:.3f}", f"{ratio:.2f}", budget))
            rows.append(("report: size of the page of a 200 MB record file (KiB)",
                          f"{Path(page).stat().st_size // 1024:,}", "", "", "2,048"))
        if size_megabytes == 200:
            purchases = lines_of(record)
            for label, options, _ in outputs:
                peaks[label, size_megabytes] = peak_kilobytes([report] + options + [str(record)], folder, empty)
        record.unlink()
    for label, _, _ in outputs:
        rows.append(memory_row(f"report: {label}, peak memory (KiB) of a 200 MB record file", peaks[label, 200],
                               purchases))
    return rows


def report_export(report, folder, repeats):
    """An export read against the same purchases as a record file."""
    empty = empty_input(folder)
    rows = []
    record, export = Path(folder, "record_200"), Path(folder, "fuelups_200.csv")
    write_record_file(record, 200 * MEGABYTE)
    write_fuelly_export(record, export)
    export_time, record_time, ratio = paired_runs(folder, repeats, [report, str(export)], [report, str(record)])
    rows.append((f"report: summary of a Fuelly export ({export.stat().st_size // MEGABYTE} MB) against "
                 "the same purchases as a 200 MB record file (s)", f"{export_time:.3f}",
                 f"{record_time:.3f}", f"{ratio:.2f}", "1.5"))
    rows.append(memory_row("report: summary of that Fuelly export, peak memory (KiB)",
                           peak_kilobytes([report, str(export)], folder, empty), lines_of(record)))
    # The same purchases as a sheet of its owner's own, read by its header:
    # its speed per byte against the export's.
    sheet = Path(folder, "fuel_sheet.csv")
    write_table(record, sheet, "Date,Car,Odometer (km),Litres,Total\n",
                lambda fields, day: f"{day:%d/%m/%Y},{fields[1]},{fields[2]},{fields[3]},{fields[4]}\n")
    sheet_time, export_time_again, _ = paired_runs(folder, repeats, [report, str(sheet)], [report, str(export)])
    sheet_per_byte = sheet_time / sheet.stat().st_size
    export_per_byte = export_time_again / export.stat().st_size
    rows.append((f"report: summary of a sheet ({sheet.stat().st_size // MEGABYTE} MB), time per byte against the "
                 "Fuelly export's", f"{sheet_per_byte * 1e9:.2f} ns", f"{export_per_byte * 1e9:.2f} ns",
                 f"{sheet_per_byte / export_per_byte:.2f}", "1.0"))
    rows.append(memory_row("report: summary of that sheet, peak memory (KiB)",
                           peak_kilobytes([report, str(sheet)], folder, empty), lines_of(record)))
    sheet.unlink()
    # The same purchases as a sheet holding what the export holds, row for
    # row: the time per byte of reading the same information.
    wide = Path(folder, "wide_sheet.csv")
    write_table(record, wide,
                "Date,Car,Model,Odometer (km),Trip,Litres,Price,Total,City %,Added,Tags,Notes,Missed,Partial,"
                "Latitude,Longitude\n",
                lambda fields, day: f'{day:%d/%m/%Y},"{fields[1]}","Model",{fields[2]},0,{fields[3]},1.6,{fields[4]},'
                                    f'50,{day:%d/%m/%Y} 08:00:00,"","",0,0,,\n')
    wide_time, export_time_again, _ = paired_runs(folder, repeats, [report, str(wide)], [report, str(export)])
    wide_per_byte = wide_time / wide.stat().st_size
    export_per_byte = export_time_again / export.stat().st_size
    rows.append((f"report: summary of a sheet of the export's columns ({wide.stat().st_size // MEGABYTE} MB), time "
                 "per byte against the Fuelly export's", f"{wide_per_byte * 1e9:.2f} ns", f"{export_per_byte * 1e9:.2f} ns",
                 f"{wide_per_byte / export_per_byte:.2f}", "1.0"))
    wide.unlink()
    rows += quoted_notes(report, folder, repeats)
    # The same rows newest first, as Fuelly and Fuelio write them.
    newest_first = Path(folder, "fuelups_newest_first.csv")
    with open(export) as rows_in, open(newest_first, "w") as rows_out:
        header = rows_in.readline()
        rows_out.write(header)
        rows_out.writelines(reversed(rows_in.readlines()))
    export.unlink()
    rows.append(memory_row("report: summary of that Fuelly export newest first, peak memory (KiB)",
                           peak_kilobytes([report, str(newest_first)], folder, empty), lines_of(record)))
    record.unlink()
    newest_first.unlink()
    return rows


def quoted_notes(report, folder, repeats):
    """A sheet whose notes run to many lines against the same bytes with
    each note on one line: a quoted field costs its length once."""
    rows = []
    note_line = "the pump at the corner was slow again, and the price went up\n"
    for name, note in (("many_lines", note_line * 2000), ("one_line", note_line.replace("\n", " ") * 2000)):
        with open(Path(folder, f"notes_{name}.csv"), "w") as sheet:
            sheet.write("Date,Odometer (km),Litres,Cost,Notes\n")
            for day in range(2000):
                date = datetime.date(2020, 1, 1) + datetime.timedelta(days=day)
                sheet.write(f'{date:%Y-%m-%d},{10000 + 500 * day},35.0,63.00,"{note}"\n')
    many, one = Path(folder, "notes_many_lines.csv"), Path(folder, "notes_one_line.csv")
    many_time, one_time, ratio = paired_runs(folder, repeats, [report, str(many)], [report, str(one)])
    rows.append((f"report: a sheet whose 2,000 notes run to 2,000 lines each ({many.stat().st_size // MEGABYTE} MB), "
                 "against the same bytes a note a line (s)", f"{many_time:.3f}", f"{one_time:.3f}", f"{ratio:.2f}",
                 "1.0"))
    rows.append(memory_row("report: that sheet of notes, peak memory (KiB)",
                           peak_kilobytes([report, str(many)], folder, empty_input(folder)), 2000))
    many.unlink()
    one.unlink()
    return rows


def report_against_before(report, before, folder, repeats):
    """The report against an earlier version of itself, the same runs
    paired: the benchmark's record file, whose litres and distances are drawn
    independently, and a log of everyday noise, where slips are judged."""
    rows = []
    for label, write in (("200 MB record file", write_record_file), ("200 MB log of everyday noise", write_noisy_log)):
        record = Path(folder, "record_before")
        write(record, 200 * MEGABYTE)
        for output, options in (("summary", []), ("--by month --tsv", ["--by", "month", "--tsv"])):
            now, then, ratio = paired_runs(folder, repeats, [report] + options + [str(record)],
                                           [before] + options + [str(record)])
            rows.append((f"report: {output} of a {label} (s), against the earlier report", f"{now:.3f}",
                         f"{then:.3f}", f"{ratio:.2f}", "1.1"))
        record.unlink()
    return rows


def duckdb_ready(npm_folder):
    """The yardstick's folder, with @duckdb/node-api installed from the npm
    registry where it is not yet (Debian packages no DuckDB); None where
    node or npm is missing or the install fails."""
    npm_folder = Path(npm_folder)
    npm_folder.mkdir(parents=True, exist_ok=True)
    if not (npm_folder / "node_modules" / "@duckdb" / "node-api").is_dir():
        try:
            subprocess.run(["npm", "install", "--prefix", str(npm_folder), "--no-audit", "--no-fund",
                            "@duckdb/node-api"], check=True, capture_output=True, timeout=600)
        except (OSError, subprocess.SubprocessError) as failure:
            print(f"DuckDB not measured: {failure}")
            return None
    script = npm_folder / "duckdb_summary.mjs"
    script.write_bytes(Path(__file__).with_name("duckdb_summary.mjs").read_bytes())
    return script


def report_against_duckdb(report, before, folder, repeats, npm_folder):
    """A large log as an analyst would sum it (DuckDB, its per-car query)
    against the summary on every core, and what the threads gain: each
    output on the machine's cores against one thread, and on one and two
    threads against the earlier report."""
    script = duckdb_ready(npm_folder)
    record = Path(folder, "record_duckdb")
    write_record_file(record, 200 * MEGABYTE)
    rows = []
    if script:
        now, duckdb, ratio = paired_runs(folder, repeats, [report, str(record)], ["node", str(script), str(record)])
        rows.append(("report: summary of a 200 MB record file (s), against DuckDB's per-car query", f"{now:.3f}",
                     f"{duckdb:.3f}", f"{ratio:.2f}", "0.5"))
        rows.append(("DuckDB: peak memory (KiB) of that query, against 128 bytes a purchase plus 16 MiB",
                     f"{peak_kilobytes(['node', str(script), str(record)], folder, empty_input(folder)):,}",
                     f"{(128 * lines_of(record) + 16 * MEGABYTE) // 1024:,}", "", ""))
    page = str(Path(folder, "page.html"))
    for label, options in (("summary", []), ("--by month --tsv", ["--by", "month", "--tsv"]),
                           ("--html page", ["--html", page]), ("--each", ["--each"])):
        every, one, ratio = paired_runs(folder, repeats, [report] + options + [str(record)],
                                        [report, "--threads", "1"] + options + [str(record)])
        rows.append((f"report: {label} of a 200 MB record file on {os.cpu_count()} cores (s), against one thread",
                     f"{every:.3f}", f"{one:.3f}", f"{ratio:.2f}", "1.0"))
    if before:
        for threads in ("1", "2"):
            now, then, ratio = paired_runs(folder, repeats, [report, "--threads", threads, str(record)],
                                           [before, str(record)])
            rows.append((f"report: summary of a 200 MB record file on {threads} thread{'s' * (threads != '1')} (s), "
                         "against the earlier report", f"{now:.3f}", f"{then:.3f}", f"{ratio:.2f}", "1.0"))
    record.unlink()
    return rows


def report_wrong_kind(report, folder, repeats):
    """Files of the wrong kind: a comma-separated one, and one endless line,
    each paired with a record file of 50 MB."""
    right, wrong, endless = Path(folder, "right"), Path(folder, "wrong"), Path(folder, "endless")
    write_record_file(right, 50 * MEGABYTE)
    wrong.write_bytes(right.read_bytes().replace(b"\t", b","))
    with open(endless, "wb") as line:
        for _ in range(500):
            line.write(b"x" * MEGABYTE)
    # Both hold no purchase, which ends with status 1.
    wrong_time, right_time, wrong_ratio = paired_runs(folder, repeats, [report, str(wrong)], [report, str(right)],
                                                      first_check=False)
    endless_time, _, endless_ratio = paired_runs(folder, repeats, [report, str(endless)], [report, str(right)],
                                                 first_check=False)
    endless_peak = peak_kilobytes([report, str(endless)], folder, empty_input(folder), check=False)
    for path in (right, wrong, endless):
        path.unlink()
    return [("report: 50 MB comma-separated file against a 50 MB record file (s)", f"{wrong_time:.3f}",
             f"{right_time:.3f}", f"{wrong_ratio:.2f}", "2.0"),
            ("report: 500 MB line with no tab, time per byte against a record file", f"{endless_time:.3f}", "",
             f"{endless_ratio * 50 / 500:.2f}", "1.0"),
            ("report: 500 MB line with no tab, peak memory (KiB)", f"{endless_peak:,}", "", "", "102,400")]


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
    parser.add_argument("--word-yardstick", required=True)
    parser.add_argument("--report", required=True)
    parser.add_argument("--conversions", required=True)
    parser.add_argument("--report-before", help="an earlier version's report, to measure the report against")
    parser.add_argument("--pairs", type=int, default=200, help="alternating pairs for the wall time ratios")
    parser.add_argument("--npm-folder", default=str(Path(tempfile.gettempdir(), "fuel_report_duckdb")),
                        help="where the DuckDB yardstick is installed from npm")
    parser.add_argument("--only", choices=("recorder", "report", "exports", "threads"),
                        help="measure one program's figures, or only the reading of exports")
    parser.add_argument("--write", metavar="DOCUMENT",
                        help="also put the table into DOCUMENT, in place of the one there (a whole run only)")
    arguments = parser.parse_args()

    rows = []
    with tempfile.TemporaryDirectory(prefix="fuel_recorder_bench_") as folder:
        input_path = Path(folder, "example_input")
        input_path.write_bytes(EXAMPLE)
        if arguments.only is None or arguments.only == "recorder":
            rows += whole_run(arguments.program, arguments.yardstick, folder, input_path, arguments.pairs)
            rows += hundred_megabyte_word(arguments.program, arguments.word_yardstick, folder, repeats=5)
            rows += large_record_file(arguments.program, folder, input_path, arguments.pairs)
        if arguments.only in (None, "report", "exports"):
            rows += report_export(arguments.report, folder, repeats=5)
        if arguments.only in (None, "report", "threads"):
            rows += report_against_duckdb(arguments.report, arguments.report_before, folder, 5, arguments.npm_folder)
        if arguments.only in (None, "report"):
            rows += report_against_mawk(arguments.report, folder, repeats=5)
            if arguments.report_before:
                rows += report_against_before(arguments.report, arguments.report_before, folder, repeats=11)
            rows += report_wrong_kind(arguments.report, folder, repeats=5)
    if arguments.only is None or arguments.only == "recorder":
        rows += conversions(arguments.conversions)

    header = ("figure", "program", "floor", "ratio", "budget")
    widths = [max(len(str(row[column])) for row in rows + [header]) for column in range(len(header))]
    lines = [time.strftime("Measured %Y-%m-%d on ") + os.uname().nodename + f", {os.cpu_count()} cores"]
    lines += ["", "| " + " | ".join(str(cell).ljust(width) for cell, width in zip(header, widths)) + " |",
              "| " + " | ".join("-" * width for width in widths) + " |"]
    lines += ["| " + " | ".join(str(cell).ljust(width) for cell, width in zip(row, widths)) + " |" for row in rows]
    print("\n".join(lines))
    if arguments.write and arguments.only is None:
        write_into(Path(arguments.write), "figures", "\n".join(lines))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
