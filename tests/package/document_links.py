#!/usr/bin/env python3
"""Checks that every relative link and picture of the project's documents
leads somewhere: README.md and docs/*.md under FOLDER, as in the sources or
as installed. A link's file must be there, and a #section must be a heading
of the page it names. Links to the web are not followed.

  document_links.py FOLDER
"""

import re
import sys
from pathlib import Path
from urllib.parse import unquote

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)|<img\s[^>]*src=\"([^\"]+)\"")


def prose(text):
    """The text outside code blocks and code spans, where links are links."""
    text = re.sub(r"^```.*?^```", "", text, flags=re.MULTILINE | re.DOTALL)
    return re.sub(r"`[^`\n]*`", "", text)


def section_names(page):
    """The anchors of a page's headings, as GitHub names them."""
    names = set()
    for heading in re.findall(r"^#{1,6} (.+)$", prose(page.read_text(encoding="utf-8")), re.MULTILINE):
        names.add(re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-"))
    return names


def broken_links(folder):
    folder = Path(folder)
    pages = [folder / "README.md"] + sorted((folder / "docs").glob("*.md"))
    problems = []
    for page in pages:
        if not page.is_file():
            problems.append(f"{page} is missing")
            continue
        for match in LINK.finditer(prose(page.read_text(encoding="utf-8"))):
            target = match.group(1) or match.group(2)
            if re.match(r"[a-z]+:", target):
                continue
            path, _, section = unquote(target).partition("#")
            linked = (page.parent / path).resolve() if path else page
            if not linked.exists():
                problems.append(f"{page.relative_to(folder)}: {target} leads to no file")
            elif section and (linked.suffix != ".md" or section not in section_names(linked)):
                problems.append(f"{page.relative_to(folder)}: {target} leads to no section")
    return pages, problems


def main():
    pages, problems = broken_links(sys.argv[1])
    for problem in problems:
        print(problem)
    print(f"document_links: {len(pages)} pages, {len(problems)} broken links")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
