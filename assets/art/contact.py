"""The contact sheet: every generated picture and every frame of every sheet, small, on one PNG.

It is read back from the generated folder (frames are cut out of their textures through their
plists), so it shows what the game will load, not what the drawing code meant.
"""

from __future__ import annotations

import math
import pathlib
import plistlib
import re

import cairo
import numpy as np
from PIL import Image

from art import canvas as cv
from art import palette as pal
from art import text
from contract import listing

CELL_W, CELL_H, LABEL_H = 128, 104, 14


def _numbers(value: str) -> list[int]:
    return [int(float(v)) for v in re.findall(r"-?\d+(?:\.\d+)?", value)]


def _load(path: pathlib.Path) -> cv.Canvas:
    image = Image.open(path).convert("RGBA")
    rgba = np.asarray(image, dtype=np.float32)
    alpha = rgba[:, :, 3:4] / 255.0
    bgra = np.concatenate([rgba[:, :, 2::-1] * alpha, rgba[:, :, 3:4]], axis=2)
    return cv.from_array(bgra.astype(np.uint8))


def sheet_frames(plist: pathlib.Path) -> dict[str, cv.Canvas]:
    """Every frame of a sheet, restored to its source size."""
    with open(plist, "rb") as stream:
        document = plistlib.load(stream)
    texture = _load(plist.with_name(document["metadata"]["textureFileName"])).array()
    frames = {}
    for name, record in document["frames"].items():
        x, y, w, h = _numbers(record["frame"])
        sw, sh = _numbers(record["sourceSize"])
        cx, cy, _, _ = _numbers(record["sourceColorRect"])
        pixels = np.zeros((sh, sw, 4), np.uint8)
        pixels[cy : cy + h, cx : cx + w] = texture[y : y + h, x : x + w]
        frames[name] = cv.from_array(pixels)
    return frames


def items_in(out_dir: pathlib.Path) -> list[tuple[str, cv.Canvas]]:
    """(label, picture) for every picture and frame of the contract, in list order."""
    entries = listing.load()
    items, cache = [], {}
    for entry in entries:
        if entry.kind in ("image", "strip") and (out_dir / entry.name).is_file():
            items.append((entry.name, _load(out_dir / entry.name)))
        elif entry.kind == "frame" and (out_dir / entry.sheet).is_file():
            if entry.sheet not in cache:
                cache[entry.sheet] = sheet_frames(out_dir / entry.sheet)
            if entry.name in cache[entry.sheet]:
                items.append((entry.name, cache[entry.sheet][entry.name]))
    return items


def compose(items: list[tuple[str, cv.Canvas]], columns: int = 16, cell_w: int = CELL_W,
            cell_h: int = CELL_H) -> cv.Canvas:
    rows = max(1, math.ceil(len(items) / columns))
    sheet = cv.Canvas(columns * cell_w, rows * (cell_h + LABEL_H))
    ctx = sheet.ctx
    ctx.set_source_rgb(*pal.hex_colour("#40384a"))
    ctx.paint()
    for index, (label, picture) in enumerate(items):
        col, row = index % columns, index // columns
        x0, y0 = col * cell_w, row * (cell_h + LABEL_H)
        _checker(ctx, x0 + 2, y0 + 2, cell_w - 4, cell_h - 4)
        scale = min((cell_w - 8) / picture.width, (cell_h - 8) / picture.height, 2.0)
        ctx.save()
        ctx.translate(x0 + (cell_w - picture.width * scale) / 2, y0 + (cell_h - picture.height * scale) / 2)
        ctx.scale(scale, scale)
        ctx.set_source_surface(picture.surface, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()
        text.draw(ctx, label, x0 + cell_w / 2, y0 + cell_h + LABEL_H / 2, 9.5, pal.WHITE, None,
                  max_width=cell_w - 4, shadow=0, bold=False)
    return sheet


def _checker(ctx, x, y, w, h, size=8) -> None:
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.set_source_rgb(0.83, 0.83, 0.86)
    ctx.paint()
    ctx.set_source_rgb(0.93, 0.93, 0.95)
    for j in range(int(h // size) + 1):
        for i in range(int(w // size) + 1):
            if (i + j) % 2 == 0:
                ctx.rectangle(x + i * size, y + j * size, size, size)
    ctx.fill()
    ctx.restore()


def write(out_dir: pathlib.Path, path: pathlib.Path) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    compose(items_in(out_dir)).surface.write_to_png(str(path))
