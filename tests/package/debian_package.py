#!/usr/bin/env python3
"""Builds the Debian package from a release build, unpacks it into a scratch
root as dpkg would install it, runs both programs from there, checks that
the installed README and guide link only to installed files, and checks the
package with lintian when it is installed (errors and warnings fail; the
informational tags left are printed).

  debian_package.py BUILD_FOLDER
"""

import gzip
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import document_links

EXPECTED_FILES = ["usr/bin/fuel_recorder", "usr/bin/fuel_report", "usr/share/man/man1/fuel_recorder.1.gz",
                  "usr/share/man/man1/fuel_report.1.gz", "usr/share/doc/fuel-recorder/copyright",
                  "usr/share/doc/fuel-recorder/changelog.gz", "usr/share/doc/fuel-recorder/README.md",
                  "usr/share/doc/fuel-recorder/docs/report.md", "usr/share/doc/fuel-recorder/docs/page.png"]


def main():
    build = Path(sys.argv[1]).resolve()
    problems = []
    with tempfile.TemporaryDirectory(prefix="fuel_recorder_package_") as folder_name:
        folder = Path(folder_name)
        subprocess.run(["cpack", "-G", "DEB", "-B", str(folder / "out")], cwd=build, check=True,
                       stdout=subprocess.DEVNULL)
        packages = list((folder / "out").glob("fuel-recorder_*_*.deb"))
        if len(packages) != 1:
            return report([f"expected one package, found {packages}"])
        package = packages[0]
        print(f"package: {package.name}")
        root = folder / "root"
        subprocess.run(["dpkg", "-x", str(package), str(root)], check=True)
        problems += [f"{name} is missing" for name in EXPECTED_FILES if not (root / name).is_file()]
        # The installed README and guide link only to what is installed.
        problems += [f"installed {problem}" for problem in
                     document_links.broken_links(root / "usr/share/doc/fuel-recorder")[1]]
        for page in root.glob("usr/share/man/man1/*.gz"):
            if not gzip.decompress(page.read_bytes()).startswith(b".Dd "):
                problems.append(f"{page.name} is not a compressed manual page")
        depends = subprocess.run(["dpkg-deb", "-f", str(package), "Depends"], capture_output=True, text=True)
        if depends.stdout.strip():
            problems.append(f"static programs should depend on nothing, not {depends.stdout.strip()}")

        work = folder / "work"
        work.mkdir()
        recorded = subprocess.run([str(root / "usr/bin/fuel_recorder")], input=b"13/09/15 Sedan 870.5 40 55.20\n"
                                  b"14/09/15 Sedan 1270.5 32 44.8\n", cwd=work, capture_output=True)
        subprocess.run([str(root / "usr/bin/fuel_recorder")], input=b"14/09/15 Sedan 1270.5 32 44.8\n", cwd=work,
                       capture_output=True)
        if recorded.returncode != 0 or not (work / "ostrelin.txt").is_file():
            problems.append(f"the installed recorder failed: {recorded.stderr!r}")
        shown = subprocess.run([str(root / "usr/bin/fuel_report"), "--tsv"], cwd=work, capture_output=True,
                               text=True)
        if shown.returncode != 0 or "\nSedan\t2\t400\t72\t100\t8\t11.2\t" not in shown.stdout:
            problems.append(f"the installed report shows {shown.stdout!r} {shown.stderr!r}")

        if shutil.which("lintian"):
            checked = subprocess.run(["lintian", "--info", "--pedantic", str(package)], capture_output=True,
                                     text=True)
            tags = [line for line in checked.stdout.splitlines() if line[:2] in ("E:", "W:", "I:", "P:")]
            print("lintian:", *(tags or ["no tags"]), sep="\n  ")
            problems += [f"lintian: {tag}" for tag in tags if tag[:2] in ("E:", "W:")]
        else:
            print("lintian is not installed; not checked")
    return report(problems)


def report(problems):
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
