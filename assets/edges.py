"""Picture edges that stay clean when the game scales its screen.

A scaled window draws every picture with linear filtering, which mixes each pixel with its
neighbours. Two things then show as thin dark lines along a picture's edges:
- fully transparent pixels are stored black, and the filter blends that black into the visible
  pixels beside them (the outline of every pickup and frame);
- a frame packed into a sheet, or a tile in a tile set, has other pictures right next to it, and
  the filter reads a sliver of them along the frame's edge.
So every picture is written with straight (not premultiplied) alpha and its transparent pixels
take the colour of the nearest visible ones ("bleeding"), and packed frames and tiles get their
own edge pixels copied outward ("extruding") into the gap that keeps them apart.

Shared by the art (pictures and sheets) and the levels (tile sets).
"""

from __future__ import annotations

import pathlib

import numpy as np
from PIL import Image

# Rings of transparent pixels around the visible ones that take their colour. The filter reads at
# most one pixel past an edge at any scale, so two rings leave room; more only cost time.
BLEED_RINGS = 2
# Pixels each packed frame or tile is extended by on every side; they must fit in the gap between
# two neighbours (see art.packer.PADDING and the tile sets' spacing).
EXTRUDE = 1

_NEIGHBOURS = [(dy, dx) for dy in (-1, 0, 1) for dx in (-1, 0, 1) if (dy, dx) != (0, 0)]


def straight_rgba(premultiplied_bgra: np.ndarray) -> np.ndarray:
    """Cairo's premultiplied B, G, R, A pixels as straight R, G, B, A."""
    bgra = premultiplied_bgra.astype(np.float32)
    alpha = bgra[..., 3:4]
    scale = np.where(alpha > 0, 255.0 / np.maximum(alpha, 1), 0)
    rgb = np.clip(np.rint(bgra[..., 2::-1] * scale), 0, 255)
    return np.concatenate([rgb, bgra[..., 3:4]], axis=2).astype(np.uint8)


def bleed(rgba: np.ndarray, rings: int = BLEED_RINGS) -> np.ndarray:
    """A copy whose fully transparent pixels near visible ones carry their neighbours' mean colour.

    Alpha is left as it is, so the picture looks the same drawn at its own size."""
    out = rgba.copy()
    rgb = out[..., :3].astype(np.float32)
    known = out[..., 3] > 0
    height, width = known.shape
    for _ in range(rings):
        padded_rgb = np.pad(rgb * known[..., None], ((1, 1), (1, 1), (0, 0)))
        padded_known = np.pad(known, 1).astype(np.float32)
        total = np.zeros_like(rgb)
        count = np.zeros(known.shape, np.float32)
        for dy, dx in _NEIGHBOURS:
            total += padded_rgb[1 + dy : 1 + dy + height, 1 + dx : 1 + dx + width]
            count += padded_known[1 + dy : 1 + dy + height, 1 + dx : 1 + dx + width]
        fill = ~known & (count > 0)
        if not fill.any():
            break
        rgb[fill] = total[fill] / count[fill][:, None]
        known = known | fill
    out[..., :3] = np.clip(np.rint(rgb), 0, 255).astype(np.uint8)
    return out


def extrude(texture: np.ndarray, x: int, y: int, width: int, height: int, by: int = EXTRUDE) -> None:
    """Copies the edge pixels of the rectangle (x, y, width, height) outward by `by`, in place."""
    for step in range(1, by + 1):
        top, bottom = y - step, y + height - 1 + step
        if top >= 0:
            texture[top, x : x + width] = texture[y, x : x + width]
        if bottom < texture.shape[0]:
            texture[bottom, x : x + width] = texture[y + height - 1, x : x + width]
    for step in range(1, by + 1):
        left, right = x - step, x + width - 1 + step
        rows = slice(max(0, y - by), min(texture.shape[0], y + height + by))
        if left >= 0:
            texture[rows, left] = texture[rows, x]
        if right < texture.shape[1]:
            texture[rows, right] = texture[rows, x + width - 1]


def write_png(rgba: np.ndarray, path: pathlib.Path) -> None:
    """Writes straight R, G, B, A pixels as a PNG, its transparent pixels bled."""
    path.parent.mkdir(parents=True, exist_ok=True)
    Image.fromarray(bleed(rgba), "RGBA").save(path, optimize=False, compress_level=6)
