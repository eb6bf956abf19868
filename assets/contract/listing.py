"""Reads images.txt, the one list of every picture, sheet and frame name the game asks for.

Both the art generator (which draws exactly these names) and the contract check (which looks for
them in Res/) read the list through this module, so the two can never disagree about a name.
"""

from __future__ import annotations

import dataclasses
import pathlib
import re

LIST_FILE = pathlib.Path(__file__).with_name("images.txt")
KINDS = ("image", "sheet", "frame", "strip", "cut")


@dataclasses.dataclass(frozen=True)
class Size:
    """A required pixel size: exact, a minimum, or free (None)."""

    width: int | None = None
    height: int | None = None
    at_least: bool = False

    @staticmethod
    def parse(text: str) -> "Size":
        if text == "*":
            return Size()
        at_least = text.startswith(">=")
        match = re.fullmatch(r"(\d+)x(\d+)", text[2:] if at_least else text)
        if not match:
            raise ValueError(f"bad size {text!r}")
        return Size(int(match.group(1)), int(match.group(2)), at_least)

    @property
    def fixed(self) -> bool:
        return self.width is not None

    def accepts(self, width: int, height: int) -> bool:
        if not self.fixed:
            return True
        if self.at_least:
            return width >= self.width and height >= self.height
        return (width, height) == (self.width, self.height)

    def __str__(self) -> str:
        if not self.fixed:
            return "any size"
        return f"{'at least ' if self.at_least else ''}{self.width}x{self.height}"


@dataclasses.dataclass(frozen=True)
class Entry:
    kind: str
    name: str
    line: int
    size: Size = Size()
    sheet: str = ""  # frame: the plist it sits in; sheet: its texture; cut: the picture cut from
    cells: int = 0  # strip: number of cells
    rect: tuple[int, int, int, int] = (0, 0, 0, 0)  # cut: the rectangle cut out


def expand(pattern: str) -> list[str]:
    """Expands the first {a..b,c..d} group in a name (recursively for several groups)."""
    match = re.search(r"\{([^}]*)\}", pattern)
    if not match:
        return [pattern]
    numbers: list[int] = []
    for part in match.group(1).split(","):
        low, _, high = part.partition("..")
        numbers.extend(range(int(low), int(high or low) + 1))
    head, tail = pattern[: match.start()], pattern[match.end() :]
    return [name for n in numbers for name in expand(f"{head}{n}{tail}")]


def _split(text: str) -> list[str]:
    """Splits a line into fields; a name may contain one space before "(" as in "fire (%d).png"."""
    fields = text.split()
    merged: list[str] = []
    for field in fields:
        if merged and field.startswith("(") and "." not in merged[-1]:
            merged[-1] += " " + field
        else:
            merged.append(field)
    return merged


def _entries_of(kind: str, fields: list[str], line: int) -> list[Entry]:
    names = expand(fields[0])
    rest = fields[1:]
    if kind == "image":
        return [Entry(kind, n, line, Size.parse(rest[0])) for n in names]
    if kind == "sheet":
        return [Entry(kind, n, line, sheet=rest[0]) for n in names]
    if kind == "frame":
        size = Size.parse(rest[1]) if len(rest) > 1 else Size()
        return [Entry(kind, n, line, size, sheet=rest[0]) for n in names]
    if kind == "strip":
        return [Entry(kind, n, line, Size.parse(rest[0]), cells=int(rest[1])) for n in names]
    x, y, w, h = (int(v) for v in rest[1].split(","))
    return [Entry(kind, n, line, sheet=rest[0], rect=(x, y, w, h)) for n in names]


def load(path: pathlib.Path = LIST_FILE) -> list[Entry]:
    """Returns every entry of the list, with ranges expanded, in file order."""
    entries: list[Entry] = []
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        text = raw.split("#", 1)[0].strip()
        if not text:
            continue
        kind, _, rest = text.partition(" ")
        if kind not in KINDS:
            raise ValueError(f"{path.name}:{number}: unknown kind {kind!r}")
        try:
            entries.extend(_entries_of(kind, _split(rest), number))
        except (IndexError, ValueError) as error:
            raise ValueError(f"{path.name}:{number}: {error}") from error
    return entries


def pictures(entries: list[Entry]) -> dict[str, Entry]:
    """The picture files to draw (images and strips), by file name."""
    return {e.name: e for e in entries if e.kind in ("image", "strip")}


def sheets(entries: list[Entry]) -> dict[str, list[Entry]]:
    """The frames of every sheet, by plist name, in list order."""
    result: dict[str, list[Entry]] = {e.name: [] for e in entries if e.kind == "sheet"}
    for entry in entries:
        if entry.kind == "frame":
            result.setdefault(entry.sheet, []).append(entry)
    return result


def textures(entries: list[Entry]) -> dict[str, str]:
    """The texture file each sheet must use, by plist name."""
    return {e.name: e.sheet for e in entries if e.kind == "sheet"}
