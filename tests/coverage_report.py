#!/usr/bin/env python3
"""Line and branch coverage of what the tests ran, by folder of src/, the
readers first: merges the counts the programs and tests wrote (Clang's
source-based coverage), then names, folder by folder, how many lines and
branches the tests reach, and the files of the readers with the most
branches no test reaches. A map of what is left untested, not a target.

  coverage_report.py --profiles FOLDER --profdata LLVM_PROFDATA --llvm-cov LLVM_COV
                     --sources SRC [--write FILE] OBJECT...
"""

import argparse
import json
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

FIRST = ("report/reading", "report/reading/tables")


def summaries(arguments):
    profiles = sorted(Path(arguments.profiles).glob("*.profraw"))
    if not profiles:
        sys.exit(f"coverage_report: no counts in {arguments.profiles}: run the tests of the coverage preset first")
    merged = Path(arguments.profiles) / "merged.profdata"
    subprocess.run([arguments.profdata, "merge", "-sparse", "-o", str(merged), *map(str, profiles)], check=True)
    # The next run counts afresh.
    for each in profiles:
        each.unlink()
    objects = [arguments.objects[0]] + [item for each in arguments.objects[1:] for item in ("-object", each)]
    exported = subprocess.run([arguments.llvm_cov, "export", "-summary-only", f"-instr-profile={merged}", *objects],
                              check=True, capture_output=True, text=True).stdout
    return json.loads(exported)["data"][0]["files"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--profiles", required=True)
    parser.add_argument("--profdata", required=True)
    parser.add_argument("--llvm-cov", required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("--write")
    parser.add_argument("objects", nargs="+")
    arguments = parser.parse_args()
    sources = Path(arguments.sources).resolve()
    folders = defaultdict(lambda: [0, 0, 0, 0])
    files = []
    for each in summaries(arguments):
        path = Path(each["filename"]).resolve()
        if sources not in path.parents:
            continue
        relative = path.relative_to(sources)
        lines, branches = each["summary"]["lines"], each["summary"]["branches"]
        folder = folders[relative.parent.as_posix()]
        for place, value in enumerate((lines["covered"], lines["count"], branches["covered"], branches["count"])):
            folder[place] += value
        files.append((relative.as_posix(), branches["count"] - branches["covered"], branches["count"]))
    order = sorted(folders, key=lambda name: (name not in FIRST, FIRST.index(name) if name in FIRST else 0, name))

    def share(covered, count):
        return f"{100 * covered / count:5.1f} %" if count else "    -  "

    out = [f"{'folder of src/':<24} {'lines':>22} {'branches':>22}"]
    for name in order:
        lines_covered, lines, branches_covered, branches = folders[name]
        out.append(f"{name:<24} {lines_covered:>6} of {lines:>6} {share(lines_covered, lines)} "
                   f"{branches_covered:>6} of {branches:>6} {share(branches_covered, branches)}")
    out.append("")
    out.append("the readers' files with the most branches no test reaches:")
    readers = sorted((each for each in files if each[0].startswith("report/reading")), key=lambda each: -each[1])
    for name, missed, count in readers[:12]:
        out.append(f"  {name:<44} {missed:>4} of {count:>4} branches not reached")
    text = "\n".join(out) + "\n"
    print(text, end="")
    if arguments.write:
        Path(arguments.write).write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
