"""The stage-selection map, "choose.tmx": an island picture with a winding trail of 24 stops.

The picture is painted once with cairo and cut into 32-point tiles (tileset "choose_map.png",
one tile per cell), so the map is an ordinary tile map any TMX reader shows. The object group
"task" holds one point per stage, in stage order along the trail; the selection screen puts the
stage markers there and shows the task board 20 points above the chosen one.

The trail keeps clear of the screen's buttons (return at the top right, start and shop at the
bottom) and leaves room for the task board (about 200 x 90 points while it pulses) to the right
of and above every stop.
"""

import math
import random

import cairo

from . import catalogue as cat
from . import tmx_writer
from .looks import hex_colour as hx

WIDTH, HEIGHT = cat.COLUMNS * cat.TILE, cat.ROWS * cat.TILE
STAGES = 24
IMAGE = "choose_map.png"

# The trail in screen points, y down: four rows joined by round turns, climbing from the meadow at
# the bottom left, past the canyon, to the temple at the top. Stops are spread evenly along it.
ROW_Y = (355, 285, 215, 145)  # y down; stops sit between y-up 125 and 335
LEFT_X, RIGHT_X = 70, 560


def _trail_points(step=2.0):
    """Dense points along the trail, in drawing order."""
    points = []
    for index, y in enumerate(ROW_Y):
        xs = (LEFT_X, RIGHT_X) if index % 2 == 0 else (RIGHT_X, LEFT_X)
        n = int(abs(xs[1] - xs[0]) / step)
        for i in range(n + 1):
            # A gentle wave keeps the rows from looking ruled.
            x = xs[0] + (xs[1] - xs[0]) * i / n
            points.append((x, y + 6 * math.sin((x - LEFT_X) / 70.0)))
        if index + 1 < len(ROW_Y):
            turn_x = xs[1]
            radius = (y - ROW_Y[index + 1]) / 2
            cx, cy = turn_x, y - radius
            side = 1 if turn_x == RIGHT_X else -1
            y_end = y + 6 * math.sin((turn_x - LEFT_X) / 70.0)
            for i in range(1, 40):
                a = math.pi / 2 - math.pi * i / 40
                points.append((cx + side * radius * math.cos(a) * 0.9, cy + radius * math.sin(a) + (y_end - y) * (1 - i / 40)))
    return points


def stops():
    """The 24 stops, evenly spaced along the trail, in screen points (y down)."""
    points = _trail_points()
    lengths = [0.0]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        lengths.append(lengths[-1] + math.hypot(x1 - x0, y1 - y0))
    total = lengths[-1]
    result, j = [], 0
    for k in range(STAGES):
        target = total * k / (STAGES - 1)
        while j + 1 < len(lengths) and lengths[j + 1] < target:
            j += 1
        result.append((round(points[j][0]), round(points[j][1])))
    return result


def _blob(ctx, cx, cy, rx, ry, seed, lumps=14, wobble=0.12):
    """A closed, softly wobbling oval, smoothed through its points (Catmull-Rom as Bezier)."""
    rnd = random.Random(seed)
    radii = [1 + rnd.uniform(-wobble, wobble) for _ in range(lumps)]
    pts = [(cx + rx * r * math.cos(2 * math.pi * i / lumps), cy + ry * r * math.sin(2 * math.pi * i / lumps))
           for i, r in enumerate(radii)]
    ctx.move_to(*pts[0])
    for i in range(lumps):
        p0, p1, p2, p3 = (pts[(i + k) % lumps] for k in (-1, 0, 1, 2))
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(*c1, *c2, *p2)
    ctx.close_path()


def _fill_gradient(ctx, top, bottom, y0, y1, outline="#2a2a3a", width=3):
    grad = cairo.LinearGradient(0, y0, 0, y1)
    grad.add_color_stop_rgb(0, *hx(top))
    grad.add_color_stop_rgb(1, *hx(bottom))
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgb(*hx(outline))
    ctx.set_line_width(width)
    ctx.stroke()


def _sea(ctx):
    grad = cairo.LinearGradient(0, 0, 0, HEIGHT)
    grad.add_color_stop_rgb(0, *hx("#4fc3f7"))
    grad.add_color_stop_rgb(1, *hx("#1565c0"))
    ctx.set_source(grad)
    ctx.paint()
    rnd = random.Random(7)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.set_line_width(2)
    for _ in range(40):
        x, y = rnd.uniform(0, WIDTH), rnd.uniform(0, HEIGHT)
        ctx.move_to(x, y)
        ctx.curve_to(x + 6, y - 4, x + 12, y - 4, x + 18, y)
        ctx.stroke()


def _island(ctx):
    _blob(ctx, 330, 250, 320, 215, seed=3, lumps=18, wobble=0.08)
    _fill_gradient(ctx, "#ffe7a3", "#e9c46a", 30, 470, width=4)
    _blob(ctx, 330, 252, 298, 195, seed=3, lumps=18, wobble=0.08)
    _fill_gradient(ctx, "#9be85a", "#4fae2f", 50, 450, outline="#3f7a24", width=2)
    # The canyon band across the middle and the temple hill at the top, echoing the three styles.
    _blob(ctx, 360, 220, 230, 48, seed=11, lumps=12, wobble=0.15)
    _fill_gradient(ctx, "#ffc27a", "#d9744a", 170, 270, outline="#8f3a22", width=2)
    _blob(ctx, 300, 110, 230, 58, seed=5, lumps=12, wobble=0.12)
    _fill_gradient(ctx, "#6fe8c2", "#23a383", 50, 170, outline="#1f7a5a", width=2)


def _tree(ctx, x, y, r):
    ctx.rectangle(x - r * 0.18, y, r * 0.36, r * 0.8)
    _fill_gradient(ctx, "#a8733f", "#6b4220", y, y + r, outline="#2b1a0f", width=1.5)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    grad = cairo.RadialGradient(x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r)
    grad.add_color_stop_rgb(0, *hx("#8fe36a"))
    grad.add_color_stop_rgb(1, *hx("#2f8a2a"))
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgb(*hx("#1e4d1a"))
    ctx.set_line_width(1.5)
    ctx.stroke()


def _mesa(ctx, x, y, w, h):
    ctx.move_to(x, y)
    ctx.line_to(x + w * 0.2, y - h)
    ctx.line_to(x + w * 0.8, y - h)
    ctx.line_to(x + w, y)
    ctx.close_path()
    _fill_gradient(ctx, "#e8953a", "#8f3a22", y - h, y, outline="#3a170b", width=2)


def _temple(ctx, x, y):
    for i, (w, h) in enumerate(((70, 14), (56, 12), (42, 12))):
        top = y - 30 * i
        ctx.rectangle(x - w / 2 + 8, top - 18, w - 16, 18)
        _fill_gradient(ctx, "#8a9bc0", "#4a587c", top - 18, top, outline="#0f1629", width=1.5)
        ctx.move_to(x - w / 2 - 6, top - 18)
        ctx.line_to(x + w / 2 + 6, top - 18)
        ctx.line_to(x + w / 2 - 6, top - 18 - h)
        ctx.line_to(x - w / 2 + 6, top - 18 - h)
        ctx.close_path()
        _fill_gradient(ctx, "#6fe8c2", "#1f7a5a", top - 18 - h, top - 18, outline="#0f1629", width=1.5)
    ctx.arc(x, y - 96, 4, 0, 2 * math.pi)
    ctx.set_source_rgb(*hx("#ffd34d"))
    ctx.fill()


def _trail(ctx):
    points = _trail_points()
    for width, colour, dash in ((16, "#5e381c", None), (11, "#f3d9a4", None), (3, "#c98d52", (6, 8))):
        ctx.move_to(*points[0])
        for p in points[1:]:
            ctx.line_to(*p)
        ctx.set_source_rgb(*hx(colour))
        ctx.set_line_width(width)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_dash(dash if dash else [])
        ctx.stroke()
    ctx.set_dash([])
    for x, y in stops():
        ctx.arc(x, y, 9, 0, 2 * math.pi)
        _fill_gradient(ctx, "#ffffff", "#c9d0d6", y - 9, y + 9, outline="#2b1a0f", width=2)


def paint():
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, WIDTH, HEIGHT)
    ctx = cairo.Context(surface)
    _sea(ctx)
    _island(ctx)
    rnd = random.Random(21)
    planted = 0
    while planted < 20:  # the meadow's woods along the bottom of the island
        x, y = rnd.uniform(60, 600), rnd.uniform(385, 425)
        if ((x - 330) / 280) ** 2 + ((y - 252) / 180) ** 2 < 1:
            _tree(ctx, x, y, rnd.uniform(9, 14))
            planted += 1
    for x, w, h in ((150, 60, 26), (420, 80, 30), (525, 46, 20)):
        _mesa(ctx, x, 250, w, h)
    _temple(ctx, 330, 112)
    for x, y in ((120, 95), (470, 80), (560, 100)):
        _tree(ctx, x, y, 10)
    _trail(ctx)
    surface.flush()
    return surface


def tmx():
    """The TMX text: one tile layer showing the picture, and the "task" stops (y from the top)."""
    columns = WIDTH // cat.TILE
    rows = [[r * columns + c for c in range(columns)] for r in range(cat.ROWS)]
    tileset = tmx_writer.tileset_xml("choose_map", IMAGE, (WIDTH, HEIGHT), columns * cat.ROWS, columns, {})
    objects = [(str(i + 1), x, y) for i, (x, y) in enumerate(stops())]
    return tmx_writer.map_xml(columns, cat.ROWS, tileset, [("map", rows)], [("task", objects)])
