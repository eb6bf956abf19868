"""Writes pictures and texture-packer sheets (a PNG texture and a format-2 plist beside it).

Frames are trimmed to their visible pixels; the plist keeps each frame's original size and the
offset of the trimmed rectangle, so the engine draws every frame exactly where the untrimmed one
would have been. PNGs are written with clean edges for scaled screens (see edges.py): transparent
pixels bled, and every packed frame extruded into the padding around it.
"""

from __future__ import annotations

import pathlib
import plistlib

import numpy as np
from PIL import Image

import edges
from art import packer
from art.canvas import Canvas

# JPEG quality of the opaque full-screen pictures: higher is sharper and larger.
JPEG_QUALITY = 90


def write_picture(canvas: Canvas, path: pathlib.Path) -> None:
    """A PNG as drawn, or, for .jpg, the picture flattened onto black (they are opaque anyway)."""
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.suffix.lower() in (".jpg", ".jpeg"):
        pixels = canvas.array()
        image = Image.frombuffer("RGBA", (canvas.width, canvas.height), pixels.tobytes(), "raw",
                                 "BGRA", 0, 1).convert("RGB")
        image.save(path, "JPEG", quality=JPEG_QUALITY, optimize=True)
    else:
        edges.write_png(edges.straight_rgba(canvas.array()), path)


def _braces(*numbers: int) -> str:
    return "{" + ",".join(str(n) for n in numbers) + "}"


def frame_record(place: packer.Placed, trim: tuple[int, int, int, int], source: tuple[int, int]):
    """The format-2 dict of one frame."""
    cx, cy, cw, ch = trim
    sw, sh = source
    offset_x = cx + cw / 2 - sw / 2
    offset_y = sh / 2 - (cy + ch / 2)
    return {
        "frame": "{" + _braces(place.x, place.y) + "," + _braces(cw, ch) + "}",
        "offset": "{" + f"{offset_x:g},{offset_y:g}" + "}",
        "rotated": False,
        "sourceColorRect": "{" + _braces(cx, cy) + "," + _braces(cw, ch) + "}",
        "sourceSize": _braces(sw, sh),
    }


def write_sheet(plist_path: pathlib.Path, texture_name: str, frames: list[tuple[str, Canvas]]):
    """Packs the frames into `texture_name` beside the plist and writes both files."""
    pixels = {name: canvas.array() for name, canvas in frames}
    trims = {name: packer.trim_box(p) for name, p in pixels.items()}
    placed, width, height = packer.pack([(n, t[2], t[3]) for n, t in trims.items()])
    texture = np.zeros((height, width, 4), np.uint8)
    records = {}
    for place in placed:
        x, y, w, h = trims[place.name]
        frame = edges.straight_rgba(pixels[place.name][y : y + h, x : x + w])
        texture[place.y : place.y + h, place.x : place.x + w] = frame
        edges.extrude(texture, place.x, place.y, w, h)
        source = pixels[place.name].shape[1], pixels[place.name].shape[0]
        records[place.name] = frame_record(place, trims[place.name], source)
    edges.write_png(texture, plist_path.with_name(texture_name))
    document = {
        "frames": {name: records[name] for name, _ in frames},
        "metadata": {
            "format": 2,
            "realTextureFileName": texture_name,
            "size": _braces(width, height),
            "textureFileName": texture_name,
        },
    }
    with open(plist_path, "wb") as stream:
        plistlib.dump(document, stream, fmt=plistlib.FMT_XML, sort_keys=False)
