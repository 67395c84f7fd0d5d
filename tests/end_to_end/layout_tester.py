#!/usr/bin/env python3
"""One answer whatever the form: runs the report on every sheet and export
of the case table (tests/end_to_end/cases) as given, and again with each
file in the forms people's files take, and demands the same figures,
problems and record lines from each, in the manner of ripgrep's
SearcherTester.

The forms of a table: its rows newest first, its rows in no order, saved
with ';' and decimal commas, tab-separated, every field quoted, CR LF line
ends, UTF-16 with its byte-order mark, a UTF-8 byte-order mark. The rows
are those of the table of purchases (of an app's section of them). Lines
move in some forms, so the lines a run names (FILE:LINE, "on line N", the
first column of --each) are mapped back to the lines they were; problems
are set beside each other in any order. A form that would change what
the file says is not tried: a file whose marks its first line declares is
not saved again with others, a ';' app's file stays so separated, and rows
of equal dates keep their order. Each case runs with --threads 3 too,
which must give the same bytes as given.

Usage: layout_tester.py FUEL_REPORT [--case NAME] [--launcher COMMAND]
"""

import argparse
import csv
import datetime
import io
import random
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

CASES = Path(__file__).resolve().parent / "cases"
DATE = re.compile(r"^\s*(\d{1,4}[-./]\d{1,2}[-./]\d{1,4}|\d{1,2}[-. ][A-Za-z]{3}|[A-Za-z]{3} \d)")


def dialect_of(text):
    """The separator of a table: its first line of separators says."""
    for line in text.splitlines():
        counts = {separator: line.count(separator) for separator in ",;\t"}
        if any(counts.values()):
            return max(counts, key=lambda separator: (counts[separator], separator == ","))
    return ","


def text_of(data):
    """A file's text, from UTF-8 or UTF-16 with its mark; None for a file in
    another encoding, whose forms are not the point here."""
    try:
        if data[:2] in (b"\xff\xfe", b"\xfe\xff"):
            return data.decode("utf-16")
        return data.decode("utf-8").lstrip("\ufeff")
    except UnicodeDecodeError:
        return None


def is_table(data):
    text = text_of(data)
    if text is None:
        return False
    first = next((line for line in text.splitlines() if line.strip()), "")
    # A record line is five fields apart by tabs, its numbers plain.
    record = re.fullmatch(r"[^\t]*\t[^\t]*\t[-0-9.e+]+\t[-0-9.e+]+\t[-0-9.e+]+\r?", first)
    return record is None and any(first.count(separator) >= 2 for separator in ",;\t")


class table:
    """A table's records, each with the lines it takes, and where among
    them the rows of purchases are."""

    def __init__(self, text):
        self.separator = dialect_of(text)
        self.line_end = "\r" if re.search(r"\r(?!\n)", text) and "\n" not in text else "\n"
        self.records = []
        for record, lines in self.split(text):
            self.records.append((record, lines))
        # The rows: the longest run of records as wide as the one before it
        # (the header), three fields or more.
        best = (0, 0)
        start = 0
        for index in range(1, len(self.records) + 1):
            width = len(self.records[start][0]) if start < len(self.records) else 0
            if index == len(self.records) or len(self.records[index][0]) != width:
                if index - start - 1 > best[1] - best[0] and width >= 3:
                    best = (start + 1, index)
                start = index
        self.rows = range(*best)

    def split(self, text):
        lines = text.split(self.line_end)
        if lines and lines[-1] == "":
            lines.pop()
        reader = csv.reader(io.StringIO("\n".join(lines) + "\n"), delimiter=self.separator, skipinitialspace=True)
        consumed = 0
        for record in reader:
            taken = reader.line_num - consumed
            consumed = reader.line_num
            yield record, taken

    def dates_distinct(self):
        """Whether each row's date is a day of the calendar of its own: rows
        of one day, or of no day, keep their place in any order."""
        dates = []
        for index in self.rows:
            found = [field for field in self.records[index][0] if DATE.match(field)]
            if not found or day_of(found[0]) is None:
                return False
            dates.append(day_of(found[0]))
        return len(set(dates)) == len(dates)

    def text(self, order, separator=None, quote_all=False, decimal_commas=False, line_end="\n"):
        """The table again, its rows in `order`; and the line each line of
        the new text was."""
        separator = separator or self.separator
        indices = list(range(self.rows.start)) + order + list(range(self.rows.stop, len(self.records)))
        out = io.StringIO()
        writer = csv.writer(out, delimiter=separator, quoting=csv.QUOTE_ALL if quote_all else csv.QUOTE_MINIMAL,
                            lineterminator=line_end)
        first_lines = []
        line = 1
        for index in range(len(self.records)):
            first_lines.append(line)
            line += self.records[index][1]
        was = {}
        line = 1
        for index in indices:
            record, taken = self.records[index]
            if decimal_commas:
                record = [swapped_marks(field) for field in record]
            writer.writerow(record)
            for offset in range(taken):
                was[line + offset] = first_lines[index] + offset
            line += taken
        return out.getvalue(), was


def day_of(text):
    day = re.split(r"[ T]", text.strip())[0]
    for form in ("%Y-%m-%d", "%d/%m/%Y", "%m/%d/%Y", "%d.%m.%Y", "%d/%m/%y", "%m/%d/%y", "%d.%m.%y", "%Y-%m-%d",
                 "%d-%b-%Y"):
        try:
            return datetime.datetime.strptime(day, form).date()
        except ValueError:
            continue
    return None


def swapped_marks(field):
    """A number as a spreadsheet set to German writes it: 1,234.5 as 1.234,5."""
    if re.fullmatch(r"[-+]?[$€£]?\s?\d[\d,]*(\.\d+)?\s?[A-Z€$£]{0,3}", field.strip()) and not DATE.match(field):
        return field.translate(str.maketrans({",": ".", ".": ","}))
    return field


def forms_of(data):
    """Each form of a table's bytes: its name, its bytes, and the line each
    of its lines was."""
    text = text_of(data)
    given = table(text)
    rows = list(given.rows)
    same = {line: line for line in range(1, text.count("\n") + text.count("\r") + 2)}
    declares = text.startswith("ROAD TRIP CSV") or text.startswith("sep=")
    forms = [("a byte-order mark", b"\xef\xbb\xbf" + text.encode(), same),
             ("UTF-16", b"\xff\xfe" + text.encode("utf-16-le"), same)]
    if "\r" not in text:
        forms.append(("CR LF", text.replace("\n", "\r\n").encode(), same))
    if declares or not rows:
        return forms
    if given.separator == ",":
        forms.append(("';' and decimal commas", *encoded(given.text(rows, ";", decimal_commas=True))))
    if given.separator != ";":
        forms.append(("tabs", *encoded(given.text(rows, "\t"))))
    forms.append(("every field quoted", *encoded(given.text(rows, quote_all=True))))
    if given.dates_distinct():
        forms.append(("newest first", *encoded(given.text(rows[::-1]))))
        shuffled = rows[:]
        random.Random(len(rows)).shuffle(shuffled)
        forms.append(("in no order", *encoded(given.text(shuffled))))
    return forms


def encoded(text_and_lines):
    text, was = text_and_lines
    return text.encode(), was


def mapped(output, was, name):
    """A run's output with the lines it names as they were in the file."""
    text = output.decode("utf-8", "replace")
    text = re.sub(re.escape(name) + r":(\d+)\b", lambda m: f"{name}:{was.get(int(m.group(1)), m.group(1))}", text)
    text = re.sub(r"\b(on line|line) (\d+)", lambda m: f"{m.group(1)} {was.get(int(m.group(2)), m.group(2))}", text)
    text = re.sub(r"(?m)^( *)(\d+)(  )", lambda m: f"{m.group(1)}{was.get(int(m.group(2)), m.group(2))}{m.group(3)}",
                  text)
    # In decimal commas a file's own numbers come back with them; a line's
    # number may be wider or narrower, and a table's columns with it.
    return sorted(re.sub(r" +", " ", re.sub(r"(\d)[.,](\d)", r"\1.\2", line)) for line in text.splitlines())


def run(report, launcher, arguments, files, folder):
    # What an earlier run wrote (record lines --into a new file) is gone.
    for written in folder.iterdir():
        if written.name not in files and written.is_file():
            written.unlink()
    for name, data in files.items():
        (folder / name).write_bytes(data)
    completed = subprocess.run(launcher + [report] + arguments, capture_output=True, cwd=folder, timeout=120)
    return completed


def try_case(case, report, launcher):
    if (case / "program").read_text().strip() != "fuel_report" if (case / "program").is_file() else True:
        return []
    before = case / "files_before"
    files = {file.name: file.read_bytes() for file in sorted(before.iterdir())} if before.is_dir() else {}
    tables = [name for name, data in files.items() if is_table(data)]
    if not tables or (case / "stand_ins").exists():
        return []
    arguments = (case / "arguments").read_text().splitlines() if (case / "arguments").is_file() else []
    problems = []
    with tempfile.TemporaryDirectory(prefix="layout_tester_") as folder_name:
        folder = Path(folder_name)
        given = run(report, launcher, arguments, files, folder)
        # Read on several threads, the same bytes.
        threaded = run(report, launcher, ["--threads", "3"] + arguments, files, folder)
        if (threaded.stdout, threaded.stderr, threaded.returncode) != (given.stdout, given.stderr, given.returncode):
            problems.append(f"{case.name}: with --threads 3: status {threaded.returncode}, as given "
                            f"{given.returncode}\n  {threaded.stderr!r}")
        for name in tables:
            for form, data, was in forms_of(files[name]):
                other = run(report, launcher, arguments, {**files, name: data}, folder)
                for what, expected, actual in (("stdout", given.stdout, other.stdout),
                                               ("stderr", given.stderr, other.stderr)):
                    same = {line: line for line in was}
                    if mapped(expected, same, name) != mapped(actual, was, name):
                        problems.append(f"{case.name}: {name} {form}: {what} differs\n"
                                        f"  as given: {expected.decode('utf-8', 'replace')!r}\n"
                                        f"  so:       {actual.decode('utf-8', 'replace')!r}")
                if given.returncode != other.returncode:
                    problems.append(f"{case.name}: {name} {form}: status {other.returncode}, "
                                    f"as given {given.returncode}\n  {other.stderr!r}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("report")
    parser.add_argument("--case", help="one case folder's name")
    parser.add_argument("--launcher", default="")
    options = parser.parse_args()
    launcher = shlex.split(options.launcher)
    cases = [CASES / options.case] if options.case else sorted(CASES.iterdir())
    problems = []
    tried = 0
    for case in cases:
        found = try_case(case, options.report, launcher)
        tried += 1
        problems += found
    for problem in problems:
        print(problem)
    print(f"{len(problems)} differences over the tables of {tried} cases")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
