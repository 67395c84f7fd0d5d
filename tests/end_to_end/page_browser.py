#!/usr/bin/env python3
"""Opens the page of a hostile record file in a real browser, as a reader
would: headless Chromium loads it from the disk, and the document it built
(--dump-dom) must hold the tables and their rows, three charts each drawn
wide and narrow (six SVG drawings), no script element and no event-handler
attribute, and the hostile car types as text. Each drawing must also render
on its own in rsvg-convert, and a screenshot is taken. Skipped when Chromium
is missing (Debian: chromium).

  page_browser.py REPORT_PROGRAM [--keep FOLDER]

With --keep, the page, the drawings and screenshots at 1280 and 390 pixels
wide, in light and dark, are left in FOLDER to look at.
"""

import argparse
import html.parser
import random
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77
HOSTILE = ["<script>alert(1)</script>", "</svg><img src=x onerror=alert(2)>", "Sedan & \"Co\"", "汽车"]
# As the browser is run on this workplace: no network, no first-run work.
CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--hide-scrollbars"]


def write_record_file(path):
    """A year and a half of purchases of the hostile car types and a few
    more, with lines that are not purchases."""
    generator = random.Random(20261214)
    car_types = HOSTILE + ["Ute", "Van", "Hatch", "Wagon", "Coupe", "Bus", "Truck"]
    odometers = {name: 1000.0 * (index + 1) for index, name in enumerate(car_types)}
    lines = []
    for day in range(0, 540, 3):
        name = generator.choice(car_types)
        odometers[name] += generator.uniform(200, 700)
        litres = generator.uniform(25, 60)
        year, month = 2025 + (day // 360), 1 + (day % 360) // 30
        lines.append(f"{1 + day % 28:02d}/{month:02d}/{year}\t{name}\t{odometers[name]:.1f}\t{litres:.2f}\t"
                     f"{litres * generator.uniform(1.5, 2.1):.2f}\n")
    lines.insert(10, "a line cut sh\n")
    lines.insert(20, "31/04/25\tVan\t99999\t40\t60\n")
    path.write_bytes("".join(lines).encode() + b"Bad \xff\x1b]0;x\x07\tVan\t1\t2\t3\n")


class Document(html.parser.HTMLParser):
    """What the browser built: elements by name, handler attributes, text."""

    def __init__(self):
        super().__init__()
        self.counts, self.handlers, self.text = {}, [], []

    def handle_starttag(self, tag, attributes):
        self.counts[tag] = self.counts.get(tag, 0) + 1
        self.handlers += [f"{tag} {name}" for name, _ in attributes if name.lower().startswith("on")]

    def handle_data(self, data):
        self.text.append(data)


def chromium(browser, page, *arguments):
    with tempfile.TemporaryDirectory(prefix="fuel_report_browser_") as profile:
        return subprocess.run([browser] + CHROMIUM_FLAGS + [f"--user-data-dir={profile}"] + list(arguments) +
                              [page.as_uri()], capture_output=True, timeout=120)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("--keep", help="a folder to leave the page, drawings and screenshots in")
    arguments = parser.parse_args()
    browser = shutil.which("chromium")
    if browser is None:
        print("chromium is missing; skipped")
        return SKIPPED
    problems = []
    with tempfile.TemporaryDirectory(prefix="fuel_report_page_") as folder_name:
        folder = Path(folder_name)
        write_record_file(folder / "ostrelin.txt")
        completed = subprocess.run([str(Path(arguments.program).resolve()), "--html", "page.html"], cwd=folder,
                                   capture_output=True, timeout=120)
        page = folder / "page.html"
        if completed.returncode != 0 or not page.exists():
            return report([f"exit status {completed.returncode}: {completed.stderr[:300]!r}"])

        dumped = chromium(browser, page, "--dump-dom")
        document = Document()
        document.feed(dumped.stdout.decode("utf-8", "replace"))
        text = "".join(document.text)
        # Per car type, per year and per month.
        if document.counts.get("table") != 3 or document.counts.get("tr", 0) < 20:
            problems.append(f"the tables did not come through: {document.counts}")
        if document.counts.get("svg") != 6:
            problems.append(f"{document.counts.get('svg', 0)} drawings, not 6")
        for tag in ("script", "img", "iframe", "object", "embed", "link", "foreignobject"):
            if document.counts.get(tag):
                problems.append(f"the browser built a {tag} element")
        if document.handlers:
            problems.append(f"event-handler attributes: {document.handlers[:5]}")
        for name in HOSTILE:
            if name not in text:
                problems.append(f"the car type {name!r} is not shown as text")
        if "ostrelin.txt:11: skipped: 1 field, not 5" not in text:
            problems.append("the skipped line is not named")

        drawings = re.findall(r"<svg .*?</svg>", page.read_text(encoding="utf-8"), re.DOTALL)
        renderer = shutil.which("rsvg-convert")
        for index, drawing in enumerate(drawings):
            alone = folder / f"chart_{index + 1}.svg"
            alone.write_text(drawing, encoding="utf-8")
            if renderer:
                rendered = subprocess.run([renderer, "--format=png", "--output", str(alone.with_suffix(".png")),
                                           str(alone)], capture_output=True, timeout=120)
                if rendered.returncode != 0:
                    problems.append(f"rsvg-convert cannot render chart {index + 1}: {rendered.stderr[:300]!r}")

        shots = [("1280", "light"), ("390", "light"), ("1280", "dark"), ("390", "dark")]
        for width, scheme in shots if arguments.keep else shots[:1]:
            shot = folder / f"page_{width}_{scheme}.png"
            dark = ["--force-dark-mode"] if scheme == "dark" else []
            chromium(browser, page, f"--window-size={width},3400", f"--screenshot={shot}", *dark)
            if not shot.exists() or shot.read_bytes()[:8] != b"\x89PNG\r\n\x1a\n":
                problems.append(f"no screenshot at {width} pixels, {scheme}")
        if arguments.keep:
            for made in folder.iterdir():
                if made.suffix in (".html", ".svg", ".png"):
                    shutil.copy(made, arguments.keep)
    return report(problems)


def report(problems):
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
