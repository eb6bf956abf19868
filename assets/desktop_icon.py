#!/usr/bin/python3
"""Draws the desktop icon of Jade Dash at the sizes desktops look for.

    desktop_icon.py --out DIR      writes DIR/<size>x<size>/jadedash.png for every size

The icon is the game's jade gem over a sky-blue rounded square with a gold dash behind it, drawn
with the same palette and helpers as the rest of the art, at each size on its own so small icons stay
crisp rather than being shrunk from a large one.
"""

from __future__ import annotations

import argparse
import math
import pathlib
import sys

import cairo
import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import edges  # noqa: E402
from art import palette  # noqa: E402
from art.canvas import rounded_rect, vgrad  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def draw(size: int) -> cairo.ImageSurface:
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.scale(size / 256.0, size / 256.0)
    # The tile: a rounded square of evening sky.
    rounded_rect(ctx, 8, 8, 240, 240, 52)
    ctx.set_source(vgrad(8, 248, palette.SKY_LIGHT, palette.BLUE))
    ctx.fill_preserve()
    ctx.set_source_rgb(*palette.ink_of(palette.BLUE))
    ctx.set_line_width(10)
    ctx.stroke()
    # The dash: three gold streaks trailing to the left.
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for y, length, width in ((96, 90, 16), (130, 120, 18), (164, 80, 14)):
        ctx.move_to(40, y)
        ctx.line_to(40 + length, y)
        ctx.set_line_width(width)
        ctx.set_source_rgb(*palette.GOLD)
        ctx.stroke()
    # The gem: a cut jade diamond, lit from the top left.
    cx, cy, r = 160, 128, 78
    points = [(cx + r * math.cos(a), cy + 0.92 * r * math.sin(a)) for a in (math.radians(d) for d in range(-90, 270, 60))]
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    ctx.set_source(vgrad(cy - r, cy + r, palette.JADE_LIGHT, palette.JADE_DARK))
    ctx.fill_preserve()
    ctx.set_source_rgb(*palette.ink_of(palette.JADE))
    ctx.set_line_width(10)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    # The facet's shine.
    ctx.move_to(cx - 0.5 * r, cy - 0.25 * r)
    ctx.line_to(cx - 0.1 * r, cy - 0.72 * r)
    ctx.line_to(cx + 0.1 * r, cy - 0.2 * r)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.65)
    ctx.fill()
    surface.flush()
    return surface


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()
    for size in SIZES:
        folder = args.out / f"{size}x{size}"
        folder.mkdir(parents=True, exist_ok=True)
        surface = draw(size)
        # Written as the game's pictures are, with straight alpha and the transparent pixels around
        # the tile bled, so an icon scaled by a desktop (or shown as the window's icon) has no dark
        # fringe.
        rows = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(size, surface.get_stride())
        edges.write_png(edges.straight_rgba(rows[:, : size * 4].reshape(size, size, 4)), folder / "jadedash.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
