"""The pet companion: a round golden phoenix chick with a jade crest, flapping as it flies along.

The pet's sprite is anchored at its lower-left corner and the coins it draws in fly to (67, 80)
from that corner, so the crest jewel sits there: the coins vanish into it.
"""

from __future__ import annotations

import math

from art import canvas as cv
from art import icons
from art import palette as pal
from art.registry import draws

WIDTH, HEIGHT = 100, 96
CREST = (67.0, HEIGHT - 80.0)  # where the drawn-in coins end, in canvas coordinates

BODY = pal.hex_colour("#ffb43a")
BELLY = pal.hex_colour("#fff0b0")
WING = pal.hex_colour("#ff7a3a")
TAIL = (pal.RED, pal.JADE, pal.hex_colour("#ff9f1c"))


def _wing(ctx, root, angle: float, shade: float) -> None:
    ctx.save()
    ctx.translate(*root)
    ctx.rotate(math.radians(angle))
    ctx.new_path()
    ctx.move_to(0, 0)
    ctx.curve_to(-8, -20, -30, -30, -40, -22)
    ctx.curve_to(-32, -16, -34, -10, -38, -6)
    ctx.curve_to(-28, -4, -26, 2, -30, 6)
    ctx.curve_to(-18, 8, -8, 8, 0, 0)
    ctx.close_path()
    colour = pal.darken(WING, shade)
    cv.paint(ctx, cv.vgrad(-30, 8, pal.lighten(colour, 0.45), colour), width=2.3)
    for k in range(3):
        cv.stroke(ctx, [(-10 - k * 8, -4 - k * 4), (-20 - k * 8, -12 - k * 4)], 1.3, pal.darken(colour, 0.35), 0.7)
    ctx.restore()


def draw_pet(ctx, flap: float, bob: float, glow: float = 0.0) -> None:
    """flap from −1 (wings down) to 1 (wings up); bob moves the body up and down a little."""
    bx, by = 50.0, 52.0 + bob
    if glow > 0:
        cv.circle(ctx, bx + 6, by - 8, 30 + 14 * glow)
        ctx.set_source(cv.rgrad(bx + 6, by - 8, 30 + 14 * glow, pal.GOLD_LIGHT, pal.GOLD, 0.85 * glow, 0))
        ctx.fill()
    _wing(ctx, (bx + 2, by - 8), -20 + 38 * flap, 0.25)
    # Tail feathers streaming behind.
    for k, colour in enumerate(TAIL):
        a = math.radians(200 + k * 14 + 6 * math.sin(flap * 2 + k))
        tip = (bx - 14 + 34 * math.cos(a), by + 4 - 34 * math.sin(a) * -0.6)
        cv.limb(ctx, [(bx - 12, by + 4), ((bx - 12 + tip[0]) / 2, (by + 4 + tip[1]) / 2 - 4), tip], 4.5, colour)
    cv.ellipse(ctx, bx, by, 24, 22)
    cv.paint(ctx, cv.rgrad(bx, by, 26, pal.lighten(BODY, 0.5), BODY, fx=bx + 6, fy=by - 10), width=2.5)
    cv.ellipse(ctx, bx + 6, by + 8, 13, 11)
    cv.paint(ctx, BELLY, width=0, alpha=0.9)
    # The head sits up and forward; the crest jewel on top catches the coins.
    hx, hy = bx + 16, by - 18
    for k in range(3):
        a = math.radians(-120 + k * 25)
        cv.limb(ctx, [(hx - 2, hy - 10), (hx - 2 + 12 * math.cos(a), hy - 10 + 12 * math.sin(a))], 3.0, pal.RED)
    cv.circle(ctx, hx, hy, 14)
    cv.paint(ctx, cv.rgrad(hx, hy, 15, pal.lighten(BODY, 0.55), BODY, fx=hx + 3, fy=hy - 5), width=2.5)
    icons.jade(ctx, CREST[0], CREST[1] + 2, 11, pal.JADE)
    cv.ellipse(ctx, hx + 5, hy - 1, 3.6, 4.6)
    cv.paint(ctx, pal.WHITE, pal.INK, width=1.4)
    cv.circle(ctx, hx + 6.3, hy - 0.3, 2.4)
    cv.paint(ctx, pal.INK, width=0)
    cv.circle(ctx, hx + 7, hy - 1.6, 0.9)
    cv.paint(ctx, pal.WHITE, width=0)
    cv.polygon(ctx, [(hx + 11, hy + 1), (hx + 19, hy + 4), (hx + 11, hy + 7)])
    cv.paint(ctx, pal.ORANGE, width=1.6)
    cv.circle(ctx, hx + 1, hy + 6, 2.6)
    cv.paint(ctx, pal.PINK, width=0, alpha=0.6)
    _wing(ctx, (bx - 2, by - 2), -10 + 45 * flap, 0.0)
    # Little feet tucked under.
    for dx in (-2, 8):
        cv.limb(ctx, [(bx + dx, by + 20), (bx + dx + 3, by + 26)], 2.4, pal.ORANGE)


@draws("petRun{1..8}.png")
def pet_run(name: str) -> cv.Canvas:
    return cv.with_shadow(WIDTH, HEIGHT, run_drawing(int(name[6:-4])), dx=1.5, dy=2, radius=2, alpha=0.3)


def run_drawing(number: int):
    """What flying frame `number` (1 to 8) draws, at the frame's own scale (the cover draws it larger)."""
    p = 2 * math.pi * (number - 1) / 8
    return lambda ctx: draw_pet(ctx, math.sin(p), 2.2 * math.cos(p))


@draws("petLight{1..5}.png")
def pet_light(name: str) -> cv.Canvas:
    i = int(name[8:-4])
    glow = math.sin(math.pi * i / 6)

    def paint(ctx) -> None:
        draw_pet(ctx, 0.6 - 0.3 * i, 0.0, glow)
        for k in range(i + 1):
            a = k * 2.3 + i
            x, y = 56 + 34 * math.cos(a), 44 + 30 * math.sin(a)
            cv.star(ctx, x, y, 4 + i * 0.4, 1.6, 4, turn=a)
            cv.paint(ctx, pal.WHITE, pal.GOLD_DARK, 1.0)

    return cv.with_shadow(WIDTH, HEIGHT, paint, dx=1.5, dy=2, radius=2, alpha=0.25)
