"""Puts a benchmark's figures into a document, so the tables there are the
benchmark's own and never copied by hand: between the lines
`<!-- benchmark NAME -->` and `<!-- end of benchmark NAME -->`."""

from pathlib import Path


def write_into(document: Path, name: str, text: str):
    start, end = f"<!-- benchmark {name} -->", f"<!-- end of benchmark {name} -->"
    content = document.read_text()
    if start not in content or end not in content:
        raise SystemExit(f"{document} has no place for the benchmark {name}: it needs the lines {start} and {end}")
    before, rest = content.split(start, 1)
    _, after = rest.split(end, 1)
    document.write_text(before + start + "\n" + text.rstrip("\n") + "\n" + end + after)
