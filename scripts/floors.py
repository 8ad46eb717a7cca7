#!/usr/bin/env python3
"""Counts how game/'s folders include each other, floor by floor.

Every `#include "game/<folder>/..."` line is an arrow from the including file's folder to the
included one (the first folder under game/ on each side). The floors are the folder lists of
game/CMakeLists.txt (ground, world, top), lowest first: a folder may include its own floor and
the floors below. The script prints the pairs of folders that include each other both ways and
every include that runs up a floor.

  scripts/floors.py                    the counts and the lists
  scripts/floors.py --counts           the files (headers and sources) of each folder, by floor
  scripts/floors.py --check [--quiet]  fails (status 1) on an include that runs up a floor or a
                                       pair not in ALLOWED_PAIRS; the build runs this quietly
"""
import pathlib
import re
import sys

# Folders of one floor that include each other, each for the reason docs/architecture.md gives.
ALLOWED_PAIRS = {
    ("hold", "port"),  # the crane loads the port's containers; the port menu drives the crane
    ("hold", "ship"),  # a ship carries its hold; a mine's blast shakes the cargo in it
    ("port", "ship"),  # a port docks the ship; the ship carries and delivers the port's cargo
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^/"]+)/', re.MULTILINE)
FLOOR_LIST = re.compile(r"set\(tidewright_game_(\w+)\s+([^)]*)\)")


def read_floors(root):
    text = (root / "game" / "CMakeLists.txt").read_text(encoding="utf-8")
    return {name: folders.split() for name, folders in FLOOR_LIST.findall(text)}


def scan(root):
    arrows = {}  # (from folder, to folder) -> [(file, line)]
    for path in sorted((root / "game").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(root / "game").parts[0]
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            if target != folder:
                line = text.count("\n", 0, match.start()) + 1
                arrows.setdefault((folder, target), []).append((path.relative_to(root), line))
    return arrows


def main():
    args = sys.argv[1:]
    check, quiet = "--check" in args, "--quiet" in args
    root = pathlib.Path(__file__).resolve().parent.parent
    floors = read_floors(root)
    rank = {folder: (i, name) for i, (name, folders) in enumerate(floors.items()) for folder in folders}
    if "--counts" in args:
        for name, folders in floors.items():
            counts = (f"{f} ({sum(1 for p in (root / 'game' / f).rglob('*') if p.suffix in ('.h', '.cpp', '.inl'))})"
                      for f in folders)
            print(f"{name}: " + ", ".join(counts))
        return 0
    arrows = scan(root)

    unplaced = sorted({f for pair in arrows for f in pair if f not in rank})
    mutual = sorted({tuple(sorted(p)) for p in arrows if (p[1], p[0]) in arrows})
    refused = [p for p in mutual if p not in ALLOWED_PAIRS]
    upward = [(site, a, b) for (a, b), sites in sorted(arrows.items())
              if a in rank and b in rank and rank[b][0] > rank[a][0] for site in sites]
    broken = bool(upward or refused or unplaced)

    if not quiet or (check and broken):
        print(f"mutual folder pairs: {len(mutual)}")
        for a, b in mutual:
            mark = "" if (a, b) in ALLOWED_PAIRS else "  (no reason on record)"
            print(f"  {a} <-> {b}: {len(arrows[(a, b)])} / {len(arrows[(b, a)])} includes{mark}")
        print(f"upward includes: {len(upward)}")
        for (file, line), a, b in upward:
            print(f"  {file}:{line}  {rank[a][1]}/{a} -> {rank[b][1]}/{b}")
        if unplaced:
            print("folders on no floor: " + ", ".join(unplaced))
    if check and broken:
        print("game/ breaks its floors (scripts/floors.py; who may include whom: docs/architecture.md)",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
