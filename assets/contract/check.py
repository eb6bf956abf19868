#!/usr/bin/python3
"""Checks a generated resource folder against the contract: `check.py RES_DIR [SECTION ...]`.

Every module check_*.py beside this file is one section (images, maps, …) and provides
`check(res_dir) -> list[str]`, the problems it found, one line each. With no section named, all
sections run. The exit code is 1 when any section reports a problem.
"""

from __future__ import annotations

import importlib
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent


def sections() -> dict[str, str]:
    """Section name → module name, for every check_*.py here."""
    return {p.stem[len("check_"):]: p.stem for p in sorted(HERE.glob("check_*.py"))}


def main(argv: list[str]) -> int:
    if not argv:
        print(__doc__)
        return 2
    res_dir = pathlib.Path(argv[0])
    available = sections()
    chosen = argv[1:] or list(available)
    unknown = [s for s in chosen if s not in available]
    if unknown:
        print(f"check: no section {', '.join(unknown)}; there are {', '.join(available)}")
        return 2
    if not res_dir.is_dir():
        print(f"check: {res_dir} is not a folder (generate the resources first)")
        return 1
    sys.path.insert(0, str(HERE.parent))
    passed = failed = 0
    for section in chosen:
        module = importlib.import_module(f"contract.{available[section]}")
        problems = module.check(res_dir)
        for problem in problems:
            print(f"{section}: {problem}")
        print(f"{section}: {'ok' if not problems else f'{len(problems)} problem(s)'}")
        passed, failed = (passed + 1, failed) if not problems else (passed, failed + 1)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
