#!/usr/bin/env python3
"""The page as people read it, measured in Chromium through WebDriver: the
page of four car types over three years (one with a long name of one word,
one of several words), one reading mistyped, at 1280 x 800 and in a phone's
emulation (390 x 844):

- the page never scrolls sideways;
- the at-a-glance block starts within the first screen, and every car
  type's average economy and cost per 100 km in it lie within the width;
- the line saying how many lines were named is within the first screen;
- no table cell breaks inside a word (a long car type wraps at its spaces,
  or its table scrolls within its box);
- at 1280 x 800 the first chart starts within the first two screens;
- on the phone, every chart shown has no text under 11 pixels as drawn and
  no two texts that overlap;
- the consumption chart's ticks are dates;
- under the dark preference every chart shown has a dark background;
- under light and dark preference, and printed, every section shows;
- no script runs and nothing is loaded.

Skipped when Chromium, its driver or Selenium is missing (Debian:
chromium, chromium-driver, python3-selenium).

  page_layout.py REPORT_PROGRAM
"""

import argparse
import datetime
import random
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77
SECTIONS = ["at-a-glance", "charts", "per-car-type", "per-year", "per-month", "problems"]
VIEWS = [("desktop", 1280, 800, None), ("phone", 390, 844, {"width": 390, "height": 844, "pixelRatio": 3.0,
                                                              "mobile": True})]


def write_record_file(path):
    """Four car types over three years, a purchase every week or so."""
    generator = random.Random(19)
    cars = {"Sedan": (7.0, 45210.0), "Hatch": (5.8, 12000.0), "Ute with a long name": (11.5, 80500.0),
            "Commodore_Executive_Sportwagon": (9.5, 30000.0)}
    odometers = {name: start for name, (_, start) in cars.items()}
    lines = []
    day = datetime.date(2023, 2, 1)
    while day < datetime.date(2025, 12, 28):
        for name, (usual, _) in cars.items():
            if generator.random() < 0.6:
                distance = generator.uniform(300, 650)
                odometers[name] += distance
                litres = round(distance * usual / 100 * generator.uniform(0.9, 1.1), 2)
                # One reading typed with a digit too many.
                reading = odometers[name] * (10 if len(lines) == 60 else 1)
                lines.append(f"{day:%d/%m/%y}\t{name}\t{reading:.1f}\t{litres}\t"
                             f"{round(litres * generator.uniform(1.40, 1.55), 2)}\n")
        day += datetime.timedelta(days=18)
    path.write_text("".join(lines))
    return len(lines)


def browser(width, height, phone, dark):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--hide-scrollbars"):
        options.add_argument(flag)
    options.binary_location = shutil.which("chromium")
    if phone:
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": phone})
    else:
        options.add_argument(f"--window-size={width},{height}")
    service = Service(executable_path=shutil.which("chromedriver"))
    driver = webdriver.Chrome(options=options, service=service)
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
        {"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})
    if not phone:
        # The window's size includes none of a headless browser's chrome;
        # the viewport is set exactly.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    return driver


def measure(driver, page, view, width, height, dark):
    """The layout's problems in one view."""
    problems = []
    driver.get(page.as_uri())
    name = f"{view}, {'dark' if dark else 'light'}"
    viewport_width = driver.execute_script("return document.documentElement.clientWidth")
    scroll_width = driver.execute_script("return document.documentElement.scrollWidth")
    if scroll_width > viewport_width:
        problems.append(f"{name}: the page scrolls sideways ({scroll_width} px wide in {viewport_width})")
    glance = driver.execute_script(
        "const block = document.querySelector('.glance'); return block && block.getBoundingClientRect().top;")
    if glance is None or glance >= height:
        problems.append(f"{name}: the at-a-glance block starts at {glance} px, not within the first screen")
    figures = driver.execute_script("""
        return [...document.querySelectorAll('.car dd')].slice(0, 1000).map(cell => {
            const box = cell.getBoundingClientRect();
            return [cell.closest('.car').querySelector('h3').textContent, cell.previousElementSibling.textContent,
                    box.left, box.right];
        });""")
    for car_type, label, left, right in figures:
        if label.endswith("100 km") and (left < 0 or right > viewport_width):
            problems.append(f"{name}: {car_type}'s {label} lies at {left:.0f}-{right:.0f} px, outside the width")
    named = driver.execute_script(
        "const line = document.querySelector('p.named'); return line && line.getBoundingClientRect().top;")
    if named is None or named >= height:
        problems.append(f"{name}: the line naming the lines in question is at {named} px, not within the first screen")
    broken = driver.execute_script("""
        const broken = [];
        for (const cell of document.querySelectorAll('th, td')) {
            const text = cell.firstChild;
            if (!text || text.nodeType !== Node.TEXT_NODE) continue;
            for (const word of text.textContent.matchAll(/\\S+/g)) {
                const range = document.createRange();
                range.setStart(text, word.index);
                range.setEnd(text, word.index + word[0].length);
                const lines = new Set([...range.getClientRects()].map(box => Math.round(box.top)));
                if (lines.size > 1) broken.push(word[0]);
            }
        }
        return broken.slice(0, 5);""")
    if broken:
        problems.append(f"{name}: table cells break inside the words {broken}")
    problems += [f"{name}: {problem}" for problem in chart_problems(driver, view == "phone", dark)]
    first_chart = driver.execute_script(
        "const chart = document.querySelector('figure svg'); return chart && chart.getBoundingClientRect().top;")
    if view == "desktop" and (first_chart is None or first_chart >= 2 * height):
        problems.append(f"{name}: the first chart starts at {first_chart} px, not within the first two screens")
    for section in SECTIONS:
        shown = driver.execute_script(
            f"const at = document.getElementById('{section}'); return at !== null && at.offsetParent !== null "
            "&& at.getBoundingClientRect().height > 0;")
        if not shown:
            problems.append(f"{name}: the section {section} does not show")
    if driver.execute_script("return document.scripts.length") != 0:
        problems.append(f"{name}: the page has a script")
    loaded = driver.execute_script(
        "return performance.getEntriesByType('resource').map(entry => entry.name);")
    if loaded:
        problems.append(f"{name}: the page loaded {loaded[:3]}")
    return problems


def chart_problems(driver, phone, dark):
    """What is wrong with the charts shown: text too small or overlapping
    on a phone, a light background in the dark, ticks of the consumption
    chart that are not dates."""
    charts = driver.execute_script("""
        const shown = [...document.querySelectorAll('figure svg')].filter(svg => getComputedStyle(svg).display !== 'none');
        return shown.map(svg => {
            const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
            const texts = [...svg.querySelectorAll('text')].filter(text => text.textContent.trim() !== '').map(text => {
                const box = text.getBoundingClientRect();
                return [text.textContent, parseFloat(getComputedStyle(text).fontSize) * scale,
                        box.left, box.top, box.right, box.bottom];
            });
            const background = getComputedStyle(svg.querySelector('rect.background')).fill;
            const ticks = [...svg.querySelectorAll('text.tick')].map(text => text.textContent);
            return [svg.querySelector('title').textContent, texts, background, ticks];
        });""")
    problems = []
    if len(charts) != 3:
        problems.append(f"{len(charts)} charts shown, not 3")
    for title, texts, background, ticks in charts:
        if phone:
            for text, size, *_ in texts:
                if size < 11:
                    problems.append(f"{title}: {text!r} is drawn {size:.1f} px high, under 11")
            for index, (one, _, left, top, right, bottom) in enumerate(texts):
                for other, _, other_left, other_top, other_right, other_bottom in texts[index + 1:]:
                    if left < other_right - 0.5 and other_left < right - 0.5 and top < other_bottom - 0.5 and \
                            other_top < bottom - 0.5:
                        problems.append(f"{title}: {one!r} overlaps {other!r}")
        if dark:
            red, green, blue = (int(part) for part in re.findall(r"\d+", background)[:3])
            if 0.2126 * red + 0.7152 * green + 0.0722 * blue > 80:
                problems.append(f"{title}: its background is {background} in the dark")
        if title.startswith("Fuel consumption") and not all(re.fullmatch(r"\d{4}(-\d{2})?", tick) for tick in ticks):
            problems.append(f"{title}: its ticks {ticks} are not dates")
    return problems


def printed_sections(driver, page):
    """The sections a printout shows."""
    driver.get(page.as_uri())
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    missing = [section for section in SECTIONS if not driver.execute_script(
        f"const at = document.getElementById('{section}'); return at !== null && at.offsetParent !== null;")]
    return [f"printed: the section {section} does not show" for section in missing]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    arguments = parser.parse_args()
    try:
        import selenium  # noqa: F401
    except ImportError:
        print("python3-selenium is missing; skipped")
        return SKIPPED
    if shutil.which("chromium") is None or shutil.which("chromedriver") is None:
        print("chromium or chromium-driver is missing; skipped")
        return SKIPPED
    problems = []
    with tempfile.TemporaryDirectory(prefix="fuel_report_layout_") as folder_name:
        folder = Path(folder_name)
        purchases = write_record_file(folder / "ostrelin.txt")
        made = subprocess.run([str(Path(arguments.program).resolve()), "--html", "page.html"], cwd=folder,
                              capture_output=True, timeout=120)
        page = folder / "page.html"
        if made.returncode != 0 or not page.exists():
            print(f"the page was not written: status {made.returncode}, {made.stderr[:300]!r}")
            return 1
        for view, width, height, phone in VIEWS:
            for dark in (False, True):
                driver = browser(width, height, phone, dark)
                try:
                    problems += measure(driver, page, view, width, height, dark)
                    if not dark:
                        problems += printed_sections(driver, page)
                finally:
                    driver.quit()
    for problem in problems:
        print(problem)
    print(f"page_layout: {purchases} purchases, {len(VIEWS) * 2} views and print measured, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
