"""Reading the plain-text segment drawings and their legends.

A legend file names the style's tile-set image and maps each drawing character to a kind of the
shared tile catalogue. A drawing is 15 lines of 25 characters, one per tile, row 0 at the top;
lines that start with ";" are comments, and the first comment is the segment's one-line summary.
Mistakes are reported as "file:line:column: reason" so a designer can find them at once.
"""

from dataclasses import dataclass, field
from pathlib import Path

from . import catalogue as cat

COMMENT = ";"


class DrawingError(Exception):
    """A legend or drawing that cannot be compiled; the message names the file and place."""


@dataclass
class Legend:
    path: Path
    tileset_name: str
    image: str
    kinds: dict  # character -> kind name


@dataclass
class Enemy:
    column: int
    row: int
    x: int  # points from the segment's left edge
    y: int  # points up from the segment's bottom edge: the surface the enemy stands on


@dataclass
class Segment:
    """One compiled segment: tile ids per layer (None for an empty cell) and the enemies."""

    name: str
    source: Path
    summary: str
    kinds: list  # ROWS lists of COLUMNS kind names
    layers: dict = field(default_factory=dict)  # layer name -> ROWS lists of tile ids or None
    enemies: list = field(default_factory=list)
    # The drawing's line number of each row, for messages; empty for a segment kept in Tiled.
    line_numbers: list = field(default_factory=list)
    # Lines of a drawing that are neither its rows nor its summary line ("; " + summary, first):
    # (line index from 0, text), kept so a drawing comes back from Tiled exactly as it was.
    extra_lines: list = field(default_factory=list)
    # Whether the drawing's first line is "; " and the summary (the usual way to begin one).
    summary_on_top: bool = True

    def where(self, row, column, layer=None):
        """Where a cell is, as a designer finds it: "file:line:column" in a drawing, the layer and
        the cell in a Tiled file."""
        if self.line_numbers:
            return f"{self.source}:{self.line_numbers[row]}:{column + 1}"
        place = f"column {column} row {row}"
        return f"{self.source}: layer {layer}, {place}" if layer else f"{self.source}: {place}"

    def tile(self, layer, column, row):
        """The catalogue tile at a cell of a layer, or None."""
        tile_id = self.layers[layer][row][column]
        return None if tile_id is None else cat.BY_ID[tile_id]


def summary_line(summary):
    """The first line of a drawing, which carries its summary."""
    return f"{COMMENT} {summary}"


def _content_lines(path):
    """(line number, text) of the non-comment lines, the first comment as the summary, the other
    lines that are not rows (index from 0, text), and whether the summary is the usual first line."""
    summary = None
    on_top = False
    lines = []
    extra = []
    for index, text in enumerate(path.read_text(encoding="utf-8").splitlines()):
        if text.startswith(COMMENT) and summary is None:
            summary = text[1:].strip()
            on_top = index == 0 and text == summary_line(summary)
            if not on_top:
                extra.append((index, text))
            continue
        if text.startswith(COMMENT) or not text.strip():
            extra.append((index, text))
            continue
        lines.append((index + 1, text))
    return summary or "", lines, extra, on_top


def read_legend(path):
    """Parse a legend: one "tileset NAME IMAGE" line, then "CHAR KIND description" lines."""
    _, lines, _, _ = _content_lines(path)
    tileset = None
    kinds = {}
    for number, text in lines:
        if text.startswith("tileset "):
            parts = text.split()
            if len(parts) != 3:
                raise DrawingError(f"{path}:{number}:1: expected 'tileset NAME IMAGE'")
            tileset = (parts[1], parts[2])
            continue
        char = text[0]
        parts = text[1:].split(None, 1)
        if char.isspace() or not parts:
            raise DrawingError(f"{path}:{number}:1: expected 'CHAR KIND description'")
        kind = parts[0]
        if kind not in cat.KINDS:
            raise DrawingError(f"{path}:{number}:3: unknown kind '{kind}'")
        if char in kinds:
            raise DrawingError(f"{path}:{number}:1: character '{char}' defined twice")
        kinds[char] = kind
    if tileset is None:
        raise DrawingError(f"{path}:1:1: the legend names no tileset")
    return Legend(path, tileset[0], tileset[1], kinds)


def read_drawing(path, legend, name):
    """Parse one drawing into a Segment of kind names; compile() turns it into tiles."""
    summary, lines, extra, on_top = _content_lines(path)
    if len(lines) != cat.ROWS:
        where = lines[-1][0] if lines else 1
        raise DrawingError(f"{path}:{where}:1: {len(lines)} rows drawn, {cat.ROWS} expected")
    kinds = []
    for number, text in lines:
        if len(text) != cat.COLUMNS:
            raise DrawingError(
                f"{path}:{number}:{min(len(text), cat.COLUMNS) + 1}: "
                f"{len(text)} columns drawn, {cat.COLUMNS} expected")
        row = []
        for column, char in enumerate(text, start=1):
            if char not in legend.kinds:
                raise DrawingError(f"{path}:{number}:{column}: '{char}' is not in {legend.path.name}")
            row.append(legend.kinds[char])
        kinds.append(row)
    return Segment(name, path, summary, kinds, line_numbers=[number for number, _ in lines],
                   extra_lines=extra, summary_on_top=on_top)


def drawing_text(segment, legend):
    """The text of a drawing of `segment` (kinds filled in), in the legend's characters: the
    summary line, the rows, and any other lines where they stood."""
    chars = {}
    for char, kind in legend.kinds.items():
        chars.setdefault(kind, char)
    rows = []
    for row, kinds in enumerate(segment.kinds):
        missing = [column for column, kind in enumerate(kinds) if kind not in chars]
        if missing:
            raise DrawingError(f"{segment.where(row, missing[0])}: {legend.path.name} has no character "
                               f"for {kinds[missing[0]]}")
        rows.append("".join(chars[kind] for kind in kinds))
    lines = list(rows)
    extra = dict(segment.extra_lines)
    if segment.summary_on_top:
        lines.insert(0, summary_line(segment.summary))
    for index in sorted(extra):
        lines.insert(index, extra[index])
    return "\n".join(lines) + "\n"
