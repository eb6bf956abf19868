"""Trims frames to their visible pixels and packs them tightly on shelves in one texture.

A shelf packer sorts the rectangles by height and fills rows left to right; trying a few row widths
and keeping the smallest texture gets within a few percent of what texture packers achieve for
frame sets like ours.
"""

from __future__ import annotations

import math
from dataclasses import dataclass

import numpy as np

import edges

# Pixels between two frames: each frame's extruded edge (edges.EXTRUDE on either side) and two
# transparent pixels between those, so that filtering at any scale reads only a frame's own edge.
PADDING = 2 + 2 * edges.EXTRUDE
# Pixels between the frames and the texture's border, for the outermost frames' extruded edges.
MARGIN = edges.EXTRUDE


@dataclass
class Placed:
    name: str
    x: int
    y: int
    width: int
    height: int


def trim_box(pixels: np.ndarray) -> tuple[int, int, int, int]:
    """(x, y, w, h) of the pixels that are not fully transparent; 1 × 1 for an empty frame."""
    alpha = pixels[:, :, 3]
    rows = np.flatnonzero(alpha.any(axis=1))
    cols = np.flatnonzero(alpha.any(axis=0))
    if rows.size == 0:
        return 0, 0, 1, 1
    return int(cols[0]), int(rows[0]), int(cols[-1] - cols[0] + 1), int(rows[-1] - rows[0] + 1)


def _shelves(sizes: list[tuple[str, int, int]], row_width: int) -> tuple[list[Placed], int, int]:
    placed: list[Placed] = []
    x = y = shelf_height = used_width = 0
    for name, w, h in sizes:
        if x > 0 and x + w > row_width:
            y += shelf_height + PADDING
            x = shelf_height = 0
        placed.append(Placed(name, x, y, w, h))
        x += w + PADDING
        shelf_height = max(shelf_height, h)
        used_width = max(used_width, x - PADDING)
    return placed, used_width, y + shelf_height


def pack(sizes: list[tuple[str, int, int]]) -> tuple[list[Placed], int, int]:
    """Places every (name, w, h); returns the placements and the texture's width and height."""
    ordered = sorted(sizes, key=lambda s: (-s[2], -s[1], s[0]))
    area = sum((w + PADDING) * (h + PADDING) for _, w, h in sizes)
    widest = max(w for _, w, _ in sizes)
    best = None
    for factor in (0.8, 0.9, 1.0, 1.1, 1.25, 1.4, 1.6, 2.0):
        row_width = max(widest, int(math.sqrt(area) * factor))
        placed, width, height = _shelves(ordered, row_width)
        # Prefer the smaller texture; among equals, the squarer one.
        score = (width * height, abs(width - height))
        if best is None or score < best[0]:
            best = (score, placed, width, height)
    _, placed, width, height = best
    for place in placed:
        place.x += MARGIN
        place.y += MARGIN
    return placed, width + 2 * MARGIN, height + 2 * MARGIN
