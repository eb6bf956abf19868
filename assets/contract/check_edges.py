"""Contract section "edges": pictures keep clean edges when the game's screen is scaled.

A scaled screen filters every picture, mixing each pixel with its neighbours, so:
- a fully transparent pixel next to a visible one must carry the visible neighbours' colour, not
  black (else the outline of every sprite shows a dark rim);
- every frame of a sheet must have its edge pixels copied one pixel outward, inside a gap that
  keeps it apart from the next frame (else a sliver of the neighbour shows along its edge).
The tile sets' spacing is the maps' section's business; their pixels are checked here like any
picture.
"""

from __future__ import annotations

import pathlib
import plistlib
import re

import numpy as np
from PIL import Image

# How far, per channel, a transparent pixel's colour may be from the mean of its visible
# neighbours (rounding in the writer, and the second ring being bled from the first).
TOLERANCE = 8
_NEIGHBOURS = [(dy, dx) for dy in (-1, 0, 1) for dx in (-1, 0, 1) if (dy, dx) != (0, 0)]
_RECT = re.compile(r"\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}")


def dark_rims(rgba: np.ndarray) -> int:
    """How many transparent pixels beside visible ones are far from those neighbours' colour."""
    alpha = rgba[..., 3]
    visible = alpha > 0
    if visible.all() or not visible.any():
        return 0
    rgb = rgba[..., :3].astype(np.float32)
    height, width = visible.shape
    padded_rgb = np.pad(rgb * visible[..., None], ((1, 1), (1, 1), (0, 0)))
    padded_visible = np.pad(visible, 1).astype(np.float32)
    total = np.zeros_like(rgb)
    count = np.zeros(visible.shape, np.float32)
    for dy, dx in _NEIGHBOURS:
        total += padded_rgb[1 + dy : 1 + dy + height, 1 + dx : 1 + dx + width]
        count += padded_visible[1 + dy : 1 + dy + height, 1 + dx : 1 + dx + width]
    rim = ~visible & (count > 0)
    mean = total[rim] / count[rim][:, None]
    return int((np.abs(rgb[rim] - mean) > TOLERANCE).any(axis=1).sum())


def _same_pixels(a: np.ndarray, b: np.ndarray) -> bool:
    """Equal alpha everywhere, and equal colour where a pixel shows (hidden ones may differ)."""
    shown = b[..., 3] > 0
    return np.array_equal(a[..., 3], b[..., 3]) and np.array_equal(a[shown, :3], b[shown, :3])


def unextruded_frames(texture: np.ndarray, frames: dict[str, tuple[int, int, int, int]]) -> list[str]:
    """The frames whose one-pixel ring is not a copy of their own edge pixels."""
    height, width = texture.shape[:2]
    faulty = []
    for name, (x, y, w, h) in frames.items():
        if x < 1 or y < 1 or x + w + 1 > width or y + h + 1 > height:
            faulty.append(name)
            continue
        frame = texture[y : y + h, x : x + w]
        pairs = ((texture[y - 1, x : x + w], frame[0]), (texture[y + h, x : x + w], frame[-1]),
                 (texture[y : y + h, x - 1], frame[:, 0]), (texture[y : y + h, x + w], frame[:, -1]))
        if not all(_same_pixels(ring, edge) for ring, edge in pairs):
            faulty.append(name)
    return faulty


def _sheet_frames(plist_path: pathlib.Path) -> tuple[str, dict[str, tuple[int, int, int, int]]]:
    with open(plist_path, "rb") as stream:
        document = plistlib.load(stream)
    texture = document.get("metadata", {}).get("textureFileName", "")
    frames = {}
    for name, record in document.get("frames", {}).items():
        match = _RECT.fullmatch(str(record.get("frame", "")).replace(" ", ""))
        if match:
            frames[name] = tuple(int(v) for v in match.groups())
    return texture, frames


def check(res_dir) -> list[str]:
    res = pathlib.Path(res_dir)
    problems = []
    for path in sorted(res.glob("*.png")):
        rgba = np.asarray(Image.open(path).convert("RGBA"))
        rims = dark_rims(rgba)
        if rims:
            problems.append(f"{path.name}: {rims} transparent pixels beside visible ones are not of their colour")
    for plist in sorted(res.glob("*.plist")):
        texture_name, frames = _sheet_frames(plist)
        if not frames or not (res / texture_name).is_file():
            continue
        texture = np.asarray(Image.open(res / texture_name).convert("RGBA"))
        faulty = unextruded_frames(texture, frames)
        if faulty:
            problems.append(f"{plist.name}: {len(faulty)} frames without an extruded edge "
                            f"({', '.join(sorted(faulty)[:4])})")
    return problems
