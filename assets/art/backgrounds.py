"""The three scrolling backgrounds, one per map style, and the clouds that drift in front of them.

Each background is exactly as wide as the distance between two of its tiles (720, 717, 800) and
joins itself seamlessly: every shape is either periodic over the width (hills are sums of sines
whose periods divide it) or drawn again one width to the left and right, and outlines that would
run along a picture's edge are drawn past it, so no line marks the join.

Nothing in a background may be one of a kind: the pictures repeat every 717 to 800 points, so two
of them are on the screen at once, and a sun or a moon in the picture would shine twice. The
light of the sky is a glow along the horizon instead, the same all the way across.
"""

from __future__ import annotations

import math
import random

import cairo

from art import canvas as cv
from art import palette as pal
from art.registry import draws

HEIGHT = 480


# Outlines of shapes that fill to an edge start this far outside the picture, so their strokes
# along the edges fall off the picture. More than the widest stroke.
OUTSIDE = 6


def ridge(ctx, width, base, waves, colour, ink=None, highlight=0.0) -> None:
    """A band of hills: y = base − Σ a·sin(2π k x / width + phase), filled to the bottom.

    The outline runs from one width's edge past the other, below the bottom too, so the only
    stroke seen is the crest, which continues across the join."""
    ctx.new_path()
    ctx.move_to(-OUTSIDE, HEIGHT + OUTSIDE)
    for x in range(-OUTSIDE, width + OUTSIDE + 1, 2):
        y = base - sum(a * math.sin(2 * math.pi * k * x / width + p) for k, a, p in waves)
        ctx.line_to(x, y)
    ctx.line_to(width + OUTSIDE, HEIGHT + OUTSIDE)
    ctx.close_path()
    top = base - sum(abs(a) for _, a, _ in waves)
    cv.paint(ctx, cv.vgrad(top, HEIGHT, pal.lighten(colour, 0.25 + highlight), pal.darken(colour, 0.25)),
             ink or pal.darken(colour, 0.3), 2.0)


def ridge_y(width, base, waves, x) -> float:
    return base - sum(a * math.sin(2 * math.pi * k * x / width + p) for k, a, p in waves)


def wrapped(width, x, draw) -> None:
    """Draws at x and one width to either side, so shapes cut by an edge continue across it."""
    for dx in (-width, 0, width):
        draw(x + dx)


def sky(ctx, width, style: pal.Style) -> None:
    ctx.rectangle(0, 0, width, HEIGHT)
    ctx.set_source(cv.vgrad(0, HEIGHT * 0.75, style.sky_top, style.sky_bottom))
    ctx.fill()


def horizon_glow(ctx, width, y, depth, colour, alpha) -> None:
    """Light low in the sky, the same at every x: a band fading out above and below `y`."""
    gradient = cairo.LinearGradient(0, y - depth, 0, y + depth)
    gradient.add_color_stop_rgba(0, *colour, 0)
    gradient.add_color_stop_rgba(0.5, *colour, alpha)
    gradient.add_color_stop_rgba(1, *colour, 0)
    ctx.rectangle(0, y - depth, width, 2 * depth)
    ctx.set_source(gradient)
    ctx.fill()


def bamboo(ctx, x, base, height, colour, width=9) -> None:
    for i in range(int(height // 26)):
        y = base - i * 26
        cv.rounded_rect(ctx, x - width / 2, y - 25, width, 25, 3)
        cv.paint(ctx, cv.lgrad(x - width / 2, 0, x + width / 2, 0, pal.lighten(colour, 0.3), pal.darken(colour, 0.15)),
                 pal.darken(colour, 0.45), 1.6)
    top = base - (int(height // 26)) * 26
    for k in range(4):
        a = math.radians(-150 + k * 40)
        ctx.save()
        ctx.translate(x, top + 4 + k * 8)
        ctx.rotate(a)
        cv.ellipse(ctx, 14, 0, 15, 3.5)
        cv.paint(ctx, pal.lighten(colour, 0.1), pal.darken(colour, 0.45), 1.4)
        ctx.restore()


def pine(ctx, x, base, height, colour) -> None:
    for k in range(3):
        w = height * (0.5 - k * 0.12)
        y = base - height * (0.25 + k * 0.25)
        cv.polygon(ctx, [(x - w, y + height * 0.22), (x, y - height * 0.2), (x + w, y + height * 0.22)])
        cv.paint(ctx, cv.vgrad(y - height * 0.2, y + height * 0.22, pal.lighten(colour, 0.3), colour),
                 pal.darken(colour, 0.45), 1.6)


def pagoda(ctx, x, base, scale, colour, roof) -> None:
    for k in range(3):
        w, h = (40 - k * 9) * scale, 20 * scale
        y = base - k * 26 * scale
        cv.rounded_rect(ctx, x - w * 0.6, y - h, w * 1.2, h, 2)
        cv.paint(ctx, colour, pal.darken(colour, 0.5), 1.5)
        cv.polygon(ctx, [(x - w - 6 * scale, y - h + 2), (x, y - h - 12 * scale), (x + w + 6 * scale, y - h + 2)])
        cv.paint(ctx, roof, pal.darken(roof, 0.5), 1.5)
        cv.circle(ctx, x, y - h * 0.5, 2.5 * scale)
        cv.paint(ctx, pal.GOLD_LIGHT, width=0)


def mesa(ctx, x, base, w, h, colour) -> None:
    cv.polygon(ctx, [(x - w / 2 - 12, base), (x - w / 2, base - h), (x + w / 2, base - h), (x + w / 2 + 14, base)])
    cv.paint(ctx, cv.vgrad(base - h, base, pal.lighten(colour, 0.2), pal.darken(colour, 0.2)), pal.darken(colour, 0.4), 2)
    for k in range(1, 3):
        y = base - h + k * h / 3
        cv.stroke(ctx, [(x - w / 2 - 4 * k, y), (x + w / 2 + 4 * k, y)], 2, pal.darken(colour, 0.2), 0.6)


def cactus(ctx, x, base, h, colour) -> None:
    cv.limb(ctx, [(x, base), (x, base - h)], 9, colour)
    cv.limb(ctx, [(x, base - h * 0.5), (x - 12, base - h * 0.5), (x - 12, base - h * 0.75)], 6, colour)
    cv.limb(ctx, [(x, base - h * 0.35), (x + 11, base - h * 0.35), (x + 11, base - h * 0.6)], 6, colour)


# ---- the three styles ------------------------------------------------------------------------------


def bamboo_valley(ctx, width) -> None:
    style = pal.STYLES[0]
    sky(ctx, width, style)
    horizon_glow(ctx, width, 215, 90, pal.GOLD_LIGHT, 0.45)
    ridge(ctx, width, 250, [(1, 40, 0.3), (3, 18, 1.2), (5, 8, 2.0)], style.far, highlight=0.2)
    ridge(ctx, width, 315, [(2, 26, 1.0), (4, 12, 0.2), (7, 5, 1.4)], pal.mix(style.far, style.near, 0.5))
    rng = random.Random(3)
    for _ in range(14):
        x = rng.uniform(0, width)
        height = rng.uniform(150, 240)
        shade = rng.uniform(0, 0.25)
        wrapped(width, x, lambda xx: bamboo(ctx, xx, 420, height, pal.darken(style.accent, shade)))
    ridge(ctx, width, 400, [(3, 14, 0.5), (6, 6, 2.2)], style.near, highlight=0.1)
    for _ in range(10):
        # Both numbers are drawn before the copies, so the copies at the edges match.
        x, y = rng.uniform(0, width), 420 + rng.uniform(-8, 8)
        wrapped(width, x, lambda xx: _flower(ctx, xx, y))


def _flower(ctx, x, y) -> None:
    for k in range(5):
        a = k * 2 * math.pi / 5
        cv.circle(ctx, x + 4 * math.cos(a), y + 4 * math.sin(a), 3.2)
    cv.paint(ctx, pal.PINK, pal.darken(pal.PINK, 0.45), 1.0)
    cv.circle(ctx, x, y, 2.2)
    cv.paint(ctx, pal.GOLD, width=0)


def sunset_canyon(ctx, width) -> None:
    style = pal.STYLES[1]
    sky(ctx, width, style)
    horizon_glow(ctx, width, 235, 110, pal.hex_colour("#ffe6a0"), 0.7)
    ridge(ctx, width, 265, [(1, 30, 1.0), (2, 20, 0.2), (5, 6, 0.7)], style.far, highlight=0.15)
    rng = random.Random(11)
    for _ in range(5):
        x, w, h = rng.uniform(0, width), rng.uniform(70, 130), rng.uniform(90, 150)
        wrapped(width, x, lambda xx: mesa(ctx, xx, 360, w, h, style.near))
    ridge(ctx, width, 385, [(2, 12, 0.4), (5, 6, 1.8)], pal.mix(style.near, style.ground, 0.55))
    for _ in range(7):
        x, h = rng.uniform(0, width), rng.uniform(34, 56)
        wrapped(width, x, lambda xx: cactus(ctx, xx, 402, h, style.accent))
    ridge(ctx, width, 430, [(3, 6, 0.1), (6, 3, 1.1)], style.ground)


def moonlit_peaks(ctx, width) -> None:
    style = pal.STYLES[2]
    sky(ctx, width, style)
    rng = random.Random(23)
    for _ in range(70):
        x, y, r = rng.uniform(0, width), rng.uniform(0, 260), rng.uniform(0.8, 2.2)
        wrapped(width, x, lambda xx: (cv.circle(ctx, xx, y, r), cv.paint(ctx, pal.WHITE, width=0, alpha=0.8)))
    horizon_glow(ctx, width, 200, 90, pal.hex_colour("#c8c8ff"), 0.3)
    ridge(ctx, width, 240, [(2, 55, 0.5), (5, 20, 1.3), (9, 8, 0.4)], style.far, highlight=0.1)
    for k in range(6):
        x = width * (k + 0.3) / 6
        y = ridge_y(width, 240, [(2, 55, 0.5), (5, 20, 1.3), (9, 8, 0.4)], x)
        cv.polygon(ctx, [(x - 14, y + 12), (x, y - 2), (x + 14, y + 12)])
        cv.paint(ctx, pal.WHITE, width=0, alpha=0.55)
    ridge(ctx, width, 320, [(3, 26, 0.9), (6, 10, 0.3)], pal.mix(style.far, style.near, 0.6))
    wrapped(width, width * 0.18, lambda xx: pagoda(ctx, xx, 300, 1.0, pal.hex_colour("#40407a"), style.accent))
    for _ in range(9):
        x, h = rng.uniform(0, width), rng.uniform(50, 90)
        wrapped(width, x, lambda xx: pine(ctx, xx, 400, h, pal.darken(style.near, 0.2)))
    ridge(ctx, width, 405, [(4, 10, 1.5), (8, 4, 0.2)], style.near, highlight=0.1)
    for _ in range(12):
        x, y = rng.uniform(0, width), rng.uniform(300, 420)
        wrapped(width, x, lambda xx: (cv.circle(ctx, xx, y, 3.5),
                                      ctx.set_source(cv.rgrad(xx, y, 8, style.accent, style.accent, 1, 0)),
                                      cv.circle(ctx, xx, y, 8), ctx.fill()))


def _background(width, paint) -> cv.Canvas:
    canvas = cv.Canvas(width, HEIGHT)
    paint(canvas.ctx, width)
    return canvas


@draws("background2.jpg")
def style0(name: str) -> cv.Canvas:
    return _background(720, bamboo_valley)


@draws("background.jpg")
def style1(name: str) -> cv.Canvas:
    return _background(717, sunset_canyon)


@draws("background3.jpg")
def style2(name: str) -> cv.Canvas:
    return _background(800, moonlit_peaks)


# ---- clouds ------------------------------------------------------------------------------------------

CLOUDS = {
    "cloud1.png": (190, 84, [(-50, 8, 24), (-18, -6, 32), (22, -2, 28), (54, 10, 20), (0, 14, 26)]),
    "cloud2.png": (150, 66, [(-36, 6, 20), (-6, -6, 26), (28, 4, 20), (8, 12, 20)]),
    "cloud3.png": (230, 96, [(-72, 12, 22), (-40, -4, 30), (0, -12, 36), (40, -2, 30), (76, 12, 20), (0, 16, 30)]),
}


@draws(*CLOUDS)
def cloud(name: str) -> cv.Canvas:
    width, _, puffs = CLOUDS[name]
    top = min(dy - r for _, dy, r in puffs)
    height = int(max(dy + r for _, dy, r in puffs) - top + 12)

    def paint(ctx) -> None:
        cx, cy = width / 2, 5 - top

        def shapes(c) -> None:
            for dx, dy, r in puffs:
                cv.circle(c, cx + dx, cy + dy, r)

        cv.blob(ctx, shapes, cv.vgrad(cy - 40, cy + 30, pal.WHITE, pal.hex_colour("#dde9ff")),
                pal.hex_colour("#8aa0d0"), 1.6)
        for dx, dy, r in puffs[:3]:
            cv.gloss(ctx, cx + dx - r * 0.6, cy + dy - r * 0.85, r * 1.1, r * 0.6, 0.6)

    return cv.with_shadow(width, height, paint, dy=3, radius=3, alpha=0.18)
