"""Effects of the play layer: fire, pick-up flash, jump light, landing dust, big landing, power glow,
revival light, roots and stones. Random details come from generators seeded by the frame, so every
build draws the same pictures.
"""

from __future__ import annotations

import math
import random

import cairo

from art import canvas as cv
from art import palette as pal
from art.registry import draws


def _index(name: str) -> int:
    digits = "".join(ch for ch in name if ch.isdigit())
    return int(digits)


def _glow(ctx, x, y, r, colour, alpha=1.0) -> None:
    cv.circle(ctx, x, y, r)
    ctx.set_source(cv.rgrad(x, y, r, colour, colour, alpha, 0))
    ctx.fill()


def _sparkle(ctx, x, y, r, colour=pal.WHITE, alpha=1.0, points=4, turn=0.0) -> None:
    cv.star(ctx, x, y, r, r * 0.32, points, turn)
    cv.paint(ctx, colour, pal.GOLD_DARK, max(0.8, r * 0.12), alpha)


# ---- fire: a fireball rolling left, flames flickering behind it ------------------------------------

FIRE_LAYERS = ((pal.hex_colour("#d9281c"), 1.0), (pal.ORANGE, 0.72), (pal.hex_colour("#ffd23a"), 0.46),
               (pal.hex_colour("#fff6c8"), 0.22))


@draws("fire ({1..8}).png")
def fire(name: str) -> cv.Canvas:
    k = _index(name)
    rng = random.Random(k * 7919)
    canvas = cv.Canvas(150, 80)
    ctx = canvas.ctx
    head = (32.0, 50.0)
    tongues = [(head[0] + 14 + i * 14 + rng.uniform(-3, 3), head[1] - 2 + rng.uniform(-7, 7) + 4 * math.sin(k + i),
                20 - i * 2.2 + rng.uniform(-2, 2)) for i in range(8)]
    _glow(ctx, head[0] + 20, head[1], 48, pal.ORANGE, 0.45)
    for colour, scale in FIRE_LAYERS:
        def shapes(c, scale=scale) -> None:
            cv.circle(c, head[0], head[1], 24 * scale + 2)
            for x, y, r in tongues:
                cv.circle(c, head[0] + (x - head[0]) * (0.55 + 0.45 * scale), y, max(1.0, r * scale))
            # Flame tips licking up and back.
            for i in range(4):
                tx = head[0] + 8 + i * 16
                c.move_to(tx - 8 * scale, head[1] - 10)
                c.curve_to(tx, head[1] - 20 * scale, tx + 6, head[1] - 30 * scale - rng.uniform(0, 8),
                           tx + 18 + rng.uniform(-3, 3), head[1] - 34 * scale - 4 * math.sin(k * 1.3 + i))
                c.curve_to(tx + 10, head[1] - 18 * scale, tx + 10, head[1] - 8, tx + 8 * scale, head[1] - 6)
                c.close_path()
        ink = pal.darken(pal.RED, 0.45) if scale == 1.0 else None
        cv.blob(ctx, shapes, colour, ink or colour, 2.2 if ink else 0.01)
    # Embers flying off the trail.
    for _ in range(6):
        x, y = rng.uniform(60, 145), head[1] + rng.uniform(-30, 20)
        _glow(ctx, x, y, rng.uniform(2.5, 4.5), pal.hex_colour("#ffd23a"))
    return canvas


# ---- the pick-up flash --------------------------------------------------------------------------------


@draws("eat{1..8}.png")
def eat(name: str) -> cv.Canvas:
    k = _index(name)
    t = (k - 1) / 7
    canvas = cv.Canvas(72, 72)
    ctx = canvas.ctx
    cx, cy = 36, 40
    fade = 1 - max(0.0, t - 0.4) / 0.6
    _glow(ctx, cx, cy, 10 + 22 * t, pal.GOLD_LIGHT, 0.9 * fade)
    ctx.new_path()
    ctx.arc(cx, cy, 6 + 26 * t, 0, 2 * math.pi)
    ctx.set_source_rgba(*pal.WHITE, 0.85 * fade)
    ctx.set_line_width(3.5 * (1 - t) + 0.8)
    ctx.stroke()
    for i in range(6):
        a = i * math.pi / 3 + t * 1.2
        r = 6 + 24 * t
        _sparkle(ctx, cx + r * math.cos(a), cy + r * math.sin(a), 6 * (1 - t * 0.6), pal.GOLD_LIGHT, fade, 4, a)
    if k <= 3:
        _sparkle(ctx, cx, cy, 14 - 3 * k, pal.WHITE, 1.0, 4)
    return canvas


# ---- the jump light: a jade ring pushed out under the feet --------------------------------------------


@draws("jump_light{1..7}.png")
def jump_light(name: str) -> cv.Canvas:
    k = _index(name)
    t = (k - 1) / 6
    canvas = cv.Canvas(110, 56)
    ctx = canvas.ctx
    cx, cy = 55, 44
    fade = 1 - t * 0.85
    for r, width, colour in ((1.0, 6, pal.JADE), (1.0, 2.5, pal.WHITE)):
        cv.ellipse(ctx, cx, cy, (12 + 40 * t) * r, (4 + 9 * t) * r)
        ctx.set_source_rgba(*colour, fade)
        ctx.set_line_width(width * (1 - t * 0.5))
        ctx.stroke()
    for i in range(5):
        x = cx - 28 + i * 14
        h = (10 + 14 * math.sin(i * 1.7 + 1)) * (1 - t) + 4
        cv.stroke(ctx, [(x, cy - 4 - t * 10), (x, cy - 4 - t * 10 - h)], 2.2, pal.JADE_LIGHT, fade * 0.85)
    return canvas


# ---- landing dust ---------------------------------------------------------------------------------


def _dust(ctx, cx, cy, t, spread, size, seed, colour=pal.hex_colour("#e8dcc8")) -> None:
    rng = random.Random(seed)
    fade = 1 - t * 0.9

    def puffs(c) -> None:
        for side in (-1, 1):
            for i in range(3):
                x = cx + side * (8 + spread * t * (0.6 + i * 0.25) + i * 6)
                y = cy - 4 - i * 3 - 10 * t * rng.uniform(0.4, 1)
                cv.circle(c, x, y, size * (0.5 + 0.5 * t) * (1 - i * 0.18))

    cv.blob(ctx, puffs, cv.vgrad(cy - 25, cy, pal.WHITE, colour), pal.hex_colour("#a08a70"), 1.4, fade)


@draws("load_{1..5}.png")
def landing_dust(name: str) -> cv.Canvas:
    k = _index(name)
    canvas = cv.Canvas(130, 48)
    _dust(canvas.ctx, 65, 44, (k - 1) / 4, 40, 9, k)
    return canvas


@draws("bigLoad{1..4}.png")
def big_landing(name: str) -> cv.Canvas:
    """A shockwave spreading behind the big runner (its right edge is at the runner)."""
    k = _index(name)
    t = (k - 1) / 3
    canvas = cv.Canvas(220, 96)
    ctx = canvas.ctx
    cx, cy = 190, 88
    fade = 1 - t * 0.75
    for r, colour, width in ((1.0, pal.GOLD, 7), (0.82, pal.WHITE, 3)):
        ctx.new_path()
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(1, 0.32)
        ctx.arc(0, 0, (40 + 130 * t) * r, math.pi * 0.95, math.pi * 1.6)
        ctx.restore()
        ctx.set_source_rgba(*colour, fade)
        ctx.set_line_width(width)
        ctx.stroke()
    _dust(ctx, cx - 40, cy, t, 70, 14, 10 + k)
    rng = random.Random(40 + k)
    for i in range(6):
        x = cx - 20 - i * 26 - t * 20
        y = cy - 10 - (40 * math.sin(math.pi * (t * 0.8 + 0.1)) + rng.uniform(0, 14)) * (1 - i * 0.1)
        cv.polygon(ctx, [(x - 8, y), (x, y - 8), (x + 9, y - 3), (x + 5, y + 6), (x - 5, y + 6)])
        cv.paint(ctx, pal.WOOD_LIGHT, alpha=fade)
    if k == 1:
        _sparkle(ctx, cx - 10, cy - 16, 18, pal.WHITE, 1.0, 4)
    return canvas


# ---- the power glow over the bar's orb, looping -----------------------------------------------------


@draws("power{1..7}.png")
def power(name: str) -> cv.Canvas:
    k = _index(name)
    p = 2 * math.pi * (k - 1) / 7
    canvas = cv.Canvas(92, 92)
    ctx = canvas.ctx
    cx = cy = 46
    _glow(ctx, cx, cy, 34 + 6 * math.sin(p), pal.GOLD_LIGHT, 0.8)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(p / 4)
    for i in range(8):
        ctx.rotate(math.pi / 4)
        length = 30 + 8 * math.sin(p + i * 1.3)
        cv.polygon(ctx, [(0, -3), (length, 0), (0, 3)])
        ctx.set_source_rgba(*pal.WHITE, 0.65)
        ctx.fill()
    ctx.restore()
    for i in range(3):
        a = p + i * 2 * math.pi / 3
        _sparkle(ctx, cx + 30 * math.cos(a), cy + 30 * math.sin(a), 6, pal.WHITE, 1.0, 4, a)
    return canvas


# ---- the revival: a column of light comes down, feathers swirl, a burst --------------------------------


@draws("revive ({1..15}).png")
def revive(name: str) -> cv.Canvas:
    k = _index(name)
    canvas = cv.Canvas(200, 300)
    ctx = canvas.ctx
    cx, base = 100, 296
    grow = min(1.0, k / 5)
    fade = 1.0 if k < 12 else (15 - k) / 4 + 0.1
    width = 34 + 20 * math.sin(min(k, 10) / 10 * math.pi / 2)
    top = base - 290 * grow
    beam = cairo.LinearGradient(cx - width, 0, cx + width, 0)
    beam.add_color_stop_rgba(0, *pal.GOLD_LIGHT, 0)
    beam.add_color_stop_rgba(0.35, *pal.GOLD_LIGHT, 0.7 * fade)
    beam.add_color_stop_rgba(0.5, *pal.WHITE, 1.0 * fade)
    beam.add_color_stop_rgba(0.65, *pal.GOLD_LIGHT, 0.7 * fade)
    beam.add_color_stop_rgba(1, *pal.GOLD_LIGHT, 0)
    ctx.rectangle(cx - width, top, width * 2, base - top)
    ctx.set_source(beam)
    ctx.fill()
    _glow(ctx, cx, base - 40, 60 + 4 * k, pal.GOLD_LIGHT, 0.6 * fade)
    for i in range(7):
        a = i * 2 * math.pi / 7 + k * 0.45
        y = base - 30 - ((k * 18 + i * 37) % 240)
        x = cx + 50 * math.cos(a) * (0.6 + 0.4 * math.sin(k * 0.3 + i))
        _feather(ctx, x, y, a, fade)
    if k >= 9:
        t = (k - 9) / 6
        ctx.new_path()
        ctx.save()
        ctx.translate(cx, base - 40)
        ctx.scale(1, 0.35)
        ctx.arc(0, 0, 30 + 70 * t, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(*pal.GOLD, 1 - t)
        ctx.set_line_width(5)
        ctx.stroke()
        for i in range(6):
            a = i * math.pi / 3 + t
            _sparkle(ctx, cx + (30 + 60 * t) * math.cos(a), base - 60 - 50 * t * abs(math.sin(a)) - 20,
                     7 * (1 - t) + 2, pal.WHITE, 1 - t * 0.7, 4, a)
    return canvas


def _feather(ctx, x, y, angle, alpha) -> None:
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    cv.ellipse(ctx, 0, 0, 14, 5)
    cv.paint(ctx, cv.lgrad(-9, 0, 9, 0, pal.RED, pal.GOLD_LIGHT), pal.darken(pal.ORANGE, 0.4), 1.2, alpha)
    ctx.restore()


# ---- roots sprouting, stones thrown up ---------------------------------------------------------------


@draws("root{1..4}.png")
def root(name: str) -> cv.Canvas:
    k = _index(name)
    canvas = cv.Canvas(64, 84)
    ctx = canvas.ctx
    height = 18 * k
    base = (32, 80)
    tip = (32 + 6 * math.sin(k), base[1] - height)
    cv.limb(ctx, [base, (30, base[1] - height * 0.5), tip], 6.5, pal.hex_colour("#7a4b2a"))
    for i in range(k):
        y = base[1] - 14 - i * 16
        side = 1 if i % 2 == 0 else -1
        ctx.save()
        ctx.translate(31, y)
        ctx.scale(side, 1)
        ctx.new_path()
        ctx.move_to(0, 0)
        ctx.curve_to(6, -10, 16, -10, 20, -4)
        ctx.curve_to(14, 2, 6, 3, 0, 0)
        ctx.close_path()
        cv.paint(ctx, cv.vgrad(-10, 3, pal.JADE_LIGHT, pal.JADE))
        ctx.restore()
    cv.ellipse(ctx, 32, 80, 14, 3)
    cv.paint(ctx, pal.hex_colour("#5a3a22"), width=1.5)
    return canvas


@draws("loadStone{1..7}.png")
def stones(name: str) -> cv.Canvas:
    k = _index(name)
    t = (k - 1) / 6
    canvas = cv.Canvas(90, 72)
    ctx = canvas.ctx
    for i, (vx, size) in enumerate(((-30, 9), (-8, 11), (14, 8), (32, 7))):
        x = 45 + vx * t
        y = 66 - 220 * t * (1 - t) * (1.1 - i * 0.15) - size / 2
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(t * 6 + i)
        cv.polygon(ctx, [(-size, 0), (-size * 0.4, -size * 0.8), (size * 0.6, -size * 0.6), (size, size * 0.2),
                         (size * 0.2, size * 0.8), (-size * 0.7, size * 0.6)])
        cv.paint(ctx, cv.shaded(-size, size, pal.STONE))
        ctx.restore()
    return canvas
