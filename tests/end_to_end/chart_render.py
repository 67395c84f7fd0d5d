#!/usr/bin/env python3
"""Draws the chart of a hostile record file and renders it as a browser
would: the SVG must be well-formed XML whatever bytes the file holds, keep
its legend short for many car types, thin a long line, and render to a PNG
with rsvg-convert (skipped when rsvg-convert is missing).

  chart_render.py REPORT_PROGRAM [--launcher COMMAND] [--keep FOLDER]
"""

import argparse
import random
import shlex
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

SKIPPED = 77
SVG = "{http://www.w3.org/2000/svg}"


def hostile_record_file():
    """Fifteen car types, one with 5,000 purchases; names with markup, escape
    sequences, bytes that are not UTF-8 and characters XML does not allow."""
    generator = random.Random(20261213)
    names = [b"Sedan", b"Camion & <Co> \"]]>", b"\x1b]0;title\x07Ute", b"Bad \xff\xfe bytes", b"Nul\x00Van",
             "汽车".encode(), b"A" * 300] + [b"Car %d" % index for index in range(8)]
    lines, odometers = [], {}
    for index in range(5000):
        name = names[0] if index % 3 else names[index // 3 % len(names)]
        odometers[name] = odometers.get(name, 1000.0) + generator.uniform(300, 700)
        litres = generator.uniform(30, 50) * (6 if generator.random() < 0.005 else 1)
        lines.append(b"%02d/01/26\t%s\t%.1f\t%.2f\t%.2f\n" % (index % 28 + 1, name, odometers[name], litres,
                                                             litres * 1.6))
    return b"".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("--launcher", default="")
    parser.add_argument("--keep", help="copy the chart and its picture here to look at")
    arguments = parser.parse_args()
    renderer = shutil.which("rsvg-convert")
    if renderer is None:
        print("rsvg-convert is missing (Debian: librsvg2-bin); skipped")
        return SKIPPED

    problems = []
    with tempfile.TemporaryDirectory(prefix="fuel_report_chart_") as folder_name:
        folder = Path(folder_name)
        (folder / "ostrelin.txt").write_bytes(hostile_record_file())
        completed = subprocess.run(shlex.split(arguments.launcher) + [str(Path(arguments.program).resolve()),
                                                                      "--chart", "chart.svg"],
                                   cwd=folder, capture_output=True, timeout=120)
        if completed.returncode != 0:
            problems.append(f"exit status {completed.returncode}: {completed.stderr[:300]!r}")
        chart = folder / "chart.svg"
        try:
            root = ElementTree.parse(chart).getroot()
        except (ElementTree.ParseError, FileNotFoundError) as error:
            return report([f"the chart is not well-formed XML: {error}"])
        if root.tag != SVG + "svg":
            problems.append(f"the root element is {root.tag}")
        texts = ["".join(element.itertext()) for element in root.iter(SVG + "text")]
        if "and 7 more car types, not drawn" not in texts:
            problems.append(f"the legend does not say what it leaves out: {texts}")
        if not any("Camion & <Co>" in text for text in texts):
            problems.append("the car type with markup is not shown as text")
        longest = max(len(line.get("points").split()) for line in root.iter(SVG + "polyline"))
        if longest > 2 * 650:
            problems.append(f"a line keeps {longest} points; a point per pixel column is plenty")
        rendered = subprocess.run([renderer, "--format=png", "--output", str(folder / "chart.png"), str(chart)],
                                  capture_output=True, timeout=120)
        picture = folder / "chart.png"
        if rendered.returncode != 0 or not picture.exists() or picture.read_bytes()[:8] != b"\x89PNG\r\n\x1a\n":
            problems.append(f"rsvg-convert failed: {rendered.stderr[:300]!r}")
        if arguments.keep:
            for made in (chart, picture):
                if made.exists():
                    shutil.copy(made, arguments.keep)
    return report(problems)


def report(problems):
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
