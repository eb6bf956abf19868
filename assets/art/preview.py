"""Draws chosen pictures straight from the drawing code, for looking at them while working on them.

    cd assets && /usr/bin/python3 -B -m art.preview 'run*' 'att*' -o /tmp/preview.png [--cell 200x160]
"""

from __future__ import annotations

import argparse
import fnmatch
import sys

from art import contact, registry


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("patterns", nargs="+")
    parser.add_argument("-o", "--out", default="/tmp/preview.png")
    parser.add_argument("--cell", default="200x160")
    parser.add_argument("--columns", type=int, default=8)
    args = parser.parse_args(argv)
    cell_w, cell_h = (int(v) for v in args.cell.split("x"))
    names = [n for n in registry.load_all(strict=False) if any(fnmatch.fnmatch(n, p) for p in args.patterns)]
    items = [(n, registry.draw(n)) for n in names]
    contact.compose(items, min(args.columns, max(1, len(items))), cell_w, cell_h).surface.write_to_png(args.out)
    print(f"{len(items)} pictures in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
