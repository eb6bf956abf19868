"""Painting the 32-tile sets with cairo: one image per look, tiles in catalogue order, 8 a row.

Every tile is drawn inside its own 32 x 32 cell and clipped to it. Fills that run across tile
edges (grass bands, soil, water) use only vertical gradients and features that stay inside the
cell, so neighbouring tiles join without a seam.
"""

import math
import random

import cairo
import numpy as np

import edges

from . import catalogue as cat
from .looks import JEWEL_COLOURS, LOOKS

T = cat.TILE
LINE = 2.0  # outline width in pixels: dark cartoon outlines read well at 32 px


def _gradient(ctx, top, bottom, y0=0, y1=T):
    grad = cairo.LinearGradient(0, y0, 0, y1)
    grad.add_color_stop_rgb(0, *top)
    grad.add_color_stop_rgb(1, *bottom)
    ctx.set_source(grad)


def _radial(ctx, cx, cy, r, inner, outer):
    grad = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r)
    grad.add_color_stop_rgb(0, *inner)
    grad.add_color_stop_rgb(1, *outer)
    ctx.set_source(grad)


def _stroke(ctx, colour, width=LINE):
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(width)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def _rounded(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def _specks(ctx, c, seed, y0, count=5):
    rnd = random.Random(seed)
    ctx.set_source_rgba(*c["speck"], 0.55)
    for _ in range(count):
        x, y = rnd.uniform(4, T - 4), rnd.uniform(y0 + 3, T - 3)
        ctx.arc(x, y, rnd.uniform(1.0, 2.0), 0, 2 * math.pi)
        ctx.fill()


def _strata(ctx, c, seed, y0):
    """Layered rock: two gently waving bands that line up across neighbouring tiles."""
    for y in (y0 + 9, y0 + 19):
        ctx.move_to(0, y)
        ctx.curve_to(10, y - 2, 22, y + 2, T, y)
        ctx.set_source_rgba(*c["speck"], 0.5)
        ctx.set_line_width(1.5)
        ctx.stroke()
    _specks(ctx, c, seed, y0, count=2)


def _bricks(ctx, c, seed, y0):
    """Carved temple stone: courses of bricks 16 wide and 8 high, every other course offset."""
    ctx.set_source_rgba(*c["speck"], 0.75)
    ctx.set_line_width(1.2)
    for row, y in enumerate(range(0, T, 8)):
        if y + 8 <= y0:
            continue
        ctx.move_to(0, y + 0.5)
        ctx.line_to(T, y + 0.5)
        for x in range(8 if row % 2 else 0, T, 16):
            ctx.move_to(x + 0.5, max(y, y0))
            ctx.line_to(x + 0.5, y + 8)
    ctx.stroke()


_TEXTURES = {"specks": lambda ctx, c, seed, y0: _specks(ctx, c, seed, y0), "strata": _strata, "bricks": _bricks}


def _body(ctx, c, y0, left, right, seed):
    """Soil or stone from y0 down, with an outline on the open sides."""
    x0 = 3 if left else 0
    x1 = T - 3 if right else T
    ctx.rectangle(x0, y0, x1 - x0, T - y0)
    _gradient(ctx, c["body_light"], c["body_dark"], y0 - 16, T + 16)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    _TEXTURES[c.get("texture", "specks")](ctx, c, seed, y0)
    ctx.restore()
    if left:
        ctx.move_to(x0, y0)
        ctx.line_to(x0, T)
        _stroke(ctx, c["outline"])
    if right:
        ctx.move_to(x1, y0)
        ctx.line_to(x1, T)
        _stroke(ctx, c["outline"])


def _ground(ctx, c, left, right, seed):
    """A walkable top: a bright cap whose lower edge scallops, over the body."""
    _body(ctx, c, 8, left, right, seed)
    x0 = 1.5 if left else -2
    x1 = T - 1.5 if right else T + 2
    ctx.move_to(x0, 5 if left else 2)
    if left:
        ctx.curve_to(x0, 2, 2, 2, 5, 2)
    ctx.line_to(x1 - (3 if right else 0), 2)
    if right:
        ctx.curve_to(T - 2, 2, x1, 2, x1, 5)
    ctx.line_to(x1, 11)
    for xa in (24, 16, 8, 0):  # scallops along the lower edge, four per tile
        ctx.curve_to(xa + 6, 15, xa + 2, 15, xa, 11)
    ctx.line_to(x0, 11)
    ctx.close_path()
    _gradient(ctx, c["top_light"], c["top_dark"], 2, 13)
    ctx.fill_preserve()
    ctx.set_source_rgb(*c["outline"])
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.move_to(x0 + (3 if left else 0), 2)
    ctx.line_to(x1 - (3 if right else 0), 2)
    _stroke(ctx, c["outline"], 2.5)
    ctx.move_to(x0 + (4 if left else 0), 4.5)
    ctx.line_to(x1 - (4 if right else 0), 4.5)
    ctx.set_source_rgba(*c["top_rim"], 0.8)
    ctx.set_line_width(1.5)
    ctx.stroke()


def _platform(ctx, c, left, right):
    x0 = 2 if left else -3
    x1 = T - 2 if right else T + 3
    _rounded(ctx, x0, 1.5, x1 - x0, 12, 5)
    _gradient(ctx, c["plank_light"], c["plank_dark"], 1, 14)
    ctx.fill_preserve()
    _stroke(ctx, c["outline"])
    ctx.move_to(x0 + 3, 3.5)
    ctx.line_to(x1 - 3, 3.5)
    ctx.set_source_rgb(*c["plank_top"])
    ctx.set_line_width(2.5)
    ctx.stroke()
    for x in (10, 22):  # grain marks stay inside the tile
        ctx.move_to(x, 7)
        ctx.line_to(x + 4, 7)
        _stroke(ctx, c["outline"], 1)


def _block(ctx, c):
    _rounded(ctx, 1.5, 1.5, T - 3, T - 3, 4)
    _gradient(ctx, c["block_light"], c["block_dark"])
    ctx.fill_preserve()
    _stroke(ctx, c["outline"])
    ctx.move_to(4, 5)
    ctx.line_to(T - 5, 5)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(3, 16)
    ctx.line_to(T - 3, 16)
    ctx.move_to(16, 16)
    ctx.line_to(16, T - 3)
    ctx.move_to(10, 3)
    ctx.line_to(10, 16)
    _stroke(ctx, c["outline"], 1)


def _pillar(ctx, c, top):
    ctx.rectangle(5, 0 if not top else 8, T - 10, T)
    _gradient(ctx, c["pillar_light"], c["pillar_dark"], 0, T)
    ctx.fill()
    for x in (5, T - 5):
        ctx.move_to(x, 0 if not top else 8)
        ctx.line_to(x, T)
        _stroke(ctx, c["outline"])
    ctx.move_to(12, 12 if top else 2)
    ctx.line_to(12, T - 4)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.set_line_width(2)
    ctx.stroke()
    if top:
        _rounded(ctx, 1.5, 1.5, T - 3, 10, 4)
        _gradient(ctx, c["top_light"], c["top_dark"], 1, 12)
        ctx.fill_preserve()
        _stroke(ctx, c["outline"])


def _pool(ctx, c, surface):
    top = 9 if surface else 0
    ctx.rectangle(0, top, T, T - top)
    _gradient(ctx, c["pool_light"], c["pool_dark"], top, T)
    ctx.fill()
    if surface:
        ctx.move_to(0, top)
        for i in range(4):
            ctx.curve_to(i * 8 + 2, top - 3, i * 8 + 6, top + 3, i * 8 + 8, top)
        _stroke(ctx, c["outline"], 1.5)
        ctx.move_to(6, top + 6)
        ctx.line_to(12, top + 6)
        ctx.move_to(20, top + 11)
        ctx.line_to(26, top + 11)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.set_line_width(1.5)
        ctx.stroke()


def _spike_row(ctx, c, base, tip, count=3):
    width = T / count
    for i in range(count):
        x = i * width
        ctx.move_to(x + 0.5, base)
        ctx.line_to(x + width / 2, tip)
        ctx.line_to(x + width - 0.5, base)
        ctx.close_path()
        grad = cairo.LinearGradient(x, 0, x + width, 0)
        grad.add_color_stop_rgb(0, *c["spike_light"])
        grad.add_color_stop_rgb(1, *c["spike_dark"])
        ctx.set_source(grad)
        ctx.fill_preserve()
        _stroke(ctx, c["outline"], 1.5)


def _spiked_ground(ctx, c, seed):
    _body(ctx, c, 8, False, False, seed)
    ctx.rectangle(0, 2, T, 9)
    ctx.set_source_rgb(*c["speck"])
    ctx.fill()
    _spike_row(ctx, c, 11, 1, 4)
    ctx.rectangle(0, 0, T, 2)
    ctx.set_source_rgb(*c["outline"])
    ctx.fill()


def _thorns(ctx, c):
    cx = cy = T / 2
    spikes = 10
    ctx.move_to(cx + 14, cy)
    for i in range(1, 2 * spikes + 1):
        angle = i * math.pi / spikes
        r = 14.5 if i % 2 == 0 else 8.5
        ctx.line_to(cx + r * math.cos(angle), cy + r * math.sin(angle))
    ctx.close_path()
    _radial(ctx, cx, cy, 14, c["thorn_light"], c["thorn_dark"])
    ctx.fill_preserve()
    _stroke(ctx, c["outline"], 1.5)
    ctx.arc(cx - 3, cy - 3, 2.2, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()


def _flower(ctx, c):
    ctx.move_to(16, T)
    ctx.curve_to(15, 26, 17, 22, 16, 17)
    _stroke(ctx, c["leaf_dark"], 2)
    for i in range(5):
        a = i * 2 * math.pi / 5 - math.pi / 2
        ctx.arc(16 + 5 * math.cos(a), 13 + 5 * math.sin(a), 3.6, 0, 2 * math.pi)
        ctx.set_source_rgb(*c["accent"])
        ctx.fill_preserve()
        _stroke(ctx, c["outline"], 1)
    ctx.arc(16, 13, 3, 0, 2 * math.pi)
    ctx.set_source_rgb(*c["accent2"])
    ctx.fill_preserve()
    _stroke(ctx, c["outline"], 1)


def _tuft(ctx, c):
    for x0, lean in ((9, -5), (14, -1), (18, 2), (23, 6)):
        ctx.move_to(x0 - 2, T)
        ctx.curve_to(x0, 26, x0 + lean, 22, x0 + lean, 17)
        ctx.curve_to(x0 + lean * 0.3, 23, x0 + 2, 27, x0 + 2, T)
        ctx.close_path()
        _gradient(ctx, c["leaf_light"], c["leaf_dark"], 17, T)
        ctx.fill_preserve()
        _stroke(ctx, c["outline"], 1)


def _rock(ctx, c):
    ctx.move_to(6, T)
    ctx.curve_to(6, 22, 12, 20, 17, 21)
    ctx.curve_to(24, 21, 27, 25, 27, T)
    ctx.close_path()
    _gradient(ctx, c["block_light"], c["block_dark"], 20, T)
    ctx.fill_preserve()
    _stroke(ctx, c["outline"], 1.5)


def _sign(ctx, c):
    ctx.rectangle(14, 14, 4, T - 14)
    ctx.set_source_rgb(*c["plank_dark"])
    ctx.fill_preserve()
    _stroke(ctx, c["outline"], 1.2)
    ctx.move_to(4, 6)
    ctx.line_to(22, 6)
    ctx.line_to(29, 11.5)
    ctx.line_to(22, 17)
    ctx.line_to(4, 17)
    ctx.close_path()
    _gradient(ctx, c["plank_light"], c["plank_dark"], 6, 17)
    ctx.fill_preserve()
    _stroke(ctx, c["outline"], 1.5)
    ctx.move_to(8, 11.5)
    ctx.line_to(21, 11.5)
    _stroke(ctx, c["accent2"], 2)


def _bush(ctx, c, half):
    cx = T if half == "left" else 0
    for dx, dy, r in ((-10, 22, 9), (0, 17, 12), (10, 22, 9)):
        ctx.arc(cx + dx, dy, r, 0, 2 * math.pi)
        _radial(ctx, cx + dx, dy, r, c["leaf_light"], c["leaf_dark"])
        ctx.fill_preserve()
        _stroke(ctx, c["outline"], 1.5)
    ctx.arc(cx + (-4 if half == "left" else 4), 15, 2, 0, 2 * math.pi)
    ctx.set_source_rgb(*c["accent"])
    ctx.fill()


def _mushroom(ctx, c):
    ctx.rectangle(13, 18, 6, T - 18)
    ctx.set_source_rgb(*c["spike_light"])
    ctx.fill_preserve()
    _stroke(ctx, c["outline"], 1.2)
    ctx.move_to(5, 19)
    ctx.curve_to(5, 8, 27, 8, 27, 19)
    ctx.close_path()
    _gradient(ctx, c["accent"], c["thorn_dark"], 8, 19)
    ctx.fill_preserve()
    _stroke(ctx, c["outline"], 1.5)
    for x, y in ((11, 14), (19, 12), (22, 16)):
        ctx.arc(x, y, 1.6, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()


def _lantern(ctx, c):
    _rounded(ctx, 9, 10, 14, 14, 3)
    _radial(ctx, 16, 17, 9, c["accent2"], c["accent"])
    ctx.fill_preserve()
    _stroke(ctx, c["outline"], 1.5)
    ctx.rectangle(7, 7, 18, 3)
    ctx.rectangle(12, 24, 8, T - 24)
    ctx.set_source_rgb(*c["block_dark"])
    ctx.fill_preserve()
    _stroke(ctx, c["outline"], 1)


def _vine(ctx, c):
    ctx.move_to(16, 0)
    ctx.curve_to(10, 10, 22, 20, 16, T)
    _stroke(ctx, c["leaf_dark"], 2.5)
    for y, side in ((8, -1), (18, 1), (26, -1)):
        ctx.move_to(16, y)
        ctx.curve_to(16 + side * 8, y - 4, 16 + side * 10, y + 2, 16, y + 3)
        ctx.close_path()
        ctx.set_source_rgb(*c["leaf_light"])
        ctx.fill_preserve()
        _stroke(ctx, c["outline"], 1)


def _coin(ctx):
    """jewelType 2: a gold coin with the square hole of an old round coin."""
    j = JEWEL_COLOURS
    ctx.arc(16, 16, 11, 0, 2 * math.pi)
    _radial(ctx, 16, 16, 11, j["2_light"], j["2_base"])
    ctx.fill_preserve()
    _stroke(ctx, j["outline"], 2)
    ctx.arc(16, 16, 7.5, 0, 2 * math.pi)
    _stroke(ctx, j["2_dark"], 1.4)
    _rounded(ctx, 13, 13, 6, 6, 1.2)
    ctx.set_source_rgb(*j["2_dark"])
    ctx.fill()
    ctx.arc(11.5, 10.5, 2.2, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()


def _gem(ctx, points, kind, facet_to):
    j = JEWEL_COLOURS
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    _radial(ctx, 16, 14, 14, j[f"{kind}_light"], j[f"{kind}_dark"])
    ctx.fill_preserve()
    _stroke(ctx, j["outline"], 2)
    for p in points:
        ctx.move_to(*facet_to)
        ctx.line_to(*p)
    ctx.set_source_rgba(1, 1, 1, 0.4)
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.arc(11, 11, 2, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()


def _jade(ctx):
    """jewelType 1 (worth 5): a faceted jade, wide at the crown and pointed below."""
    outline = [(9, 5), (23, 5), (29, 12), (16, 29), (3, 12)]
    _gem(ctx, outline, 1, (16, 12))
    ctx.move_to(3, 12)
    ctx.line_to(29, 12)
    _stroke(ctx, JEWEL_COLOURS["1_dark"], 1)


def _ruby(ctx):
    """jewelType 3 (worth 3): a hexagonal ruby standing on a point."""
    hexagon = [(16 + 12 * math.cos(a), 16 + 12 * math.sin(a))
               for a in (math.pi / 2 + i * math.pi / 3 for i in range(6))]
    _gem(ctx, hexagon, 3, (16, 16))


def _paint(ctx, tile, c, seed):
    name = tile.name
    if name.startswith("ground"):
        _ground(ctx, c, name in ("ground_left", "ground_single"), name in ("ground_right", "ground_single"), seed)
    elif name.startswith("earth"):
        _body(ctx, c, 0, name in ("earth_left", "earth_single"), name in ("earth_right", "earth_single"), seed)
    elif name.startswith("platform"):
        _platform(ctx, c, name in ("platform_left", "platform_single"), name in ("platform_right", "platform_single"))
    else:
        painters = {
            "block": lambda: _block(ctx, c), "pillar_top": lambda: _pillar(ctx, c, True),
            "pillar": lambda: _pillar(ctx, c, False), "pool": lambda: _pool(ctx, c, True),
            "pool_deep": lambda: _pool(ctx, c, False), "spikes": lambda: _spike_row(ctx, c, T, 3),
            "spiked_ground": lambda: _spiked_ground(ctx, c, seed), "thorns": lambda: _thorns(ctx, c),
            "flower": lambda: _flower(ctx, c), "tuft": lambda: _tuft(ctx, c),
            "rock": lambda: _rock(ctx, c), "sign": lambda: _sign(ctx, c),
            "bush_left": lambda: _bush(ctx, c, "left"), "bush_right": lambda: _bush(ctx, c, "right"),
            "mushroom": lambda: _mushroom(ctx, c), "lantern": lambda: _lantern(ctx, c),
            "vine": lambda: _vine(ctx, c), "coin": lambda: _coin(ctx), "jade": lambda: _jade(ctx),
            "ruby": lambda: _ruby(ctx),
        }
        painters[name]()


def tileset_surface(style):
    """The tile-set image of a style as a cairo surface, 256 x 128 pixels."""
    c = LOOKS[style]["colours"]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, cat.TILESET_COLUMNS * T, cat.TILESET_ROWS * T)
    ctx = cairo.Context(surface)
    for tile in cat.TILES:
        ctx.save()
        ctx.translate((tile.tile_id % cat.TILESET_COLUMNS) * T, (tile.tile_id // cat.TILESET_COLUMNS) * T)
        ctx.rectangle(0, 0, T, T)
        ctx.clip()
        _paint(ctx, tile, c, seed=style * 100 + tile.tile_id)
        ctx.restore()
    surface.flush()
    return surface


def _tile_origin(tile_id):
    """Where a tile's top-left pixel goes in the written, spaced tile-set image."""
    step = T + cat.TILESET_SPACING
    return (cat.TILESET_MARGIN + (tile_id % cat.TILESET_COLUMNS) * step,
            cat.TILESET_MARGIN + (tile_id // cat.TILESET_COLUMNS) * step)


def image_size():
    """Width and height of the written tile-set image: the tiles with their margin and spacing."""
    return (2 * cat.TILESET_MARGIN + cat.TILESET_COLUMNS * T + (cat.TILESET_COLUMNS - 1) * cat.TILESET_SPACING,
            2 * cat.TILESET_MARGIN + cat.TILESET_ROWS * T + (cat.TILESET_ROWS - 1) * cat.TILESET_SPACING)


def write_tileset(surface, path):
    """Writes the tiles of `surface` (as tileset_surface paints them) spaced out and extruded."""
    surface.flush()
    stride = surface.get_stride()
    data = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(surface.get_height(), stride)
    painted = edges.straight_rgba(data[:, : surface.get_width() * 4].reshape(surface.get_height(), -1, 4))
    width, height = image_size()
    image = np.zeros((height, width, 4), np.uint8)
    for tile in cat.TILES:
        sx, sy = (tile.tile_id % cat.TILESET_COLUMNS) * T, (tile.tile_id // cat.TILESET_COLUMNS) * T
        x, y = _tile_origin(tile.tile_id)
        image[y : y + T, x : x + T] = painted[sy : sy + T, sx : sx + T]
        edges.extrude(image, x, y, T, T, cat.TILESET_MARGIN)
    edges.write_png(image, path)
