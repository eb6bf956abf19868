"""The pieces a defeated enemy breaks into: its dazed body and the part that flies off.

Goblin: body ("enemy1_hurt1.png") and straw hat ("enemy1_hurt2.png"). Mushroom: stalk
("enemy2_hurt2.png") and cap ("enemy2_hurt1.png"). Golem: body ("enemy3_hurt1.png"), hammer
("enemy3_hurt2.png") and head ("enemy3_hurt3.png"). The sizes the game registers are kept exactly.
"""

from __future__ import annotations

import math

from art import canvas as cv
from art import enemies as en
from art import palette as pal
from art.registry import draws


def _piece(width, height, paint) -> cv.Canvas:
    return cv.with_shadow(width, height, paint, dx=1, dy=2, radius=2, alpha=0.3)


def _dizzy_stars(ctx, x, y, count=3) -> None:
    for k in range(count):
        a = k * 2 * math.pi / count + 0.4
        cv.star(ctx, x + 11 * math.cos(a), y + 4 * math.sin(a), 3.6, 1.5, turn=a)
        cv.paint(ctx, pal.GOLD, pal.GOLD_DARK, 1.1)


@draws("enemy1_hurt1.png")
def goblin_body(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        ctx.translate(29, 0)
        ctx.scale(1.15, 1.15)
        for dx, shade in ((6, 0.25), (-6, 0.0)):
            cv.limb(ctx, [(dx * 0.5, 50), (dx * 0.9, 62), (dx, 72)], 5.0, pal.darken(pal.GOBLIN, shade))
            cv.limb(ctx, [(dx - 1, 74), (dx - 7, 74)], 5.0, pal.darken(pal.WOOD, shade))
        cv.limb(ctx, [(-8, 34), (-18, 24), (-20, 14)], 4.2, pal.GOBLIN)
        cv.limb(ctx, [(8, 34), (17, 26), (19, 16)], 4.2, pal.darken(pal.GOBLIN, 0.2))
        cv.smooth(ctx, [(-12, 52), (-9, 32), (0, 26), (9, 32), (12, 52), (0, 57)])
        cv.paint(ctx, cv.shaded(26, 57, pal.hex_colour("#8c5a3c")), width=2.4)
        cv.rounded_rect(ctx, -12, 46, 24, 4.5, 2)
        cv.paint(ctx, pal.GOLD, width=1.5)
        en.goblin_head(ctx, 0, 16, 1.0, hat=False, dizzy=True)
        _dizzy_stars(ctx, 0, 3)

    return _piece(59, 91, paint)


@draws("enemy1_hurt2.png")
def goblin_hat(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        en.spear(ctx, (62, 30), -18, reach=40, tail_length=22)
        en.straw_hat(ctx, 46, 30, 1.62)

    return _piece(92, 51, paint)


@draws("enemy2_hurt1.png")
def mushroom_cap(name: str) -> cv.Canvas:
    return _piece(90, 52, lambda ctx: en.mushroom_cap(ctx, 45, 40, 78, 30, 0))


@draws("enemy2_hurt2.png")
def mushroom_stalk(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        for dx in (-11, 9):
            cv.ellipse(ctx, 33 + dx, 84, 8, 4.5)
            cv.paint(ctx, pal.darken(pal.MUSHROOM, 0.35), width=2.0)
        en.mushroom_body(ctx, 33, 84, 62, 52, face="dizzy")
        # The torn top where the cap was.
        cv.ellipse(ctx, 33, 24, 17, 5)
        cv.paint(ctx, pal.darken(pal.CREAM, 0.12), width=1.8)
        _dizzy_stars(ctx, 33, 12)

    return _piece(66, 91, paint)


@draws("enemy3_hurt1.png")
def golem_body(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        for dx, shade in ((14, 0.25), (-12, 0.0)):
            en.rock(ctx, 40 + dx, 74, 22, 20, pal.darken(en.ROCK, shade))
        en.rock(ctx, 40, 44, 60, 46)
        cv.circle(ctx, 36, 46, 6.5)
        cv.paint(ctx, pal.hex_colour("#5a7a90"), pal.INK, 1.4)
        for k, (x, y) in enumerate(((22, 30), (50, 26), (58, 50))):
            cv.stroke(ctx, [(x, y), (x + 5, y + 7), (x + 1, y + 13)], 1.6, pal.INK, 0.8)
        en.rock(ctx, 10, 40, 16, 16, en.ROCK, 20)
        en.rock(ctx, 70, 38, 16, 16, pal.darken(en.ROCK, 0.25), -15)

    return _piece(80, 90, paint)


@draws("enemy3_hurt2.png")
def golem_hammer(name: str) -> cv.Canvas:
    return _piece(79, 56, lambda ctx: en.hammer(ctx, (70, 16), -32))


@draws("enemy3_hurt3.png")
def golem_head(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        en.golem_head(ctx, 26, 30, 1.3, dizzy=True)
        _dizzy_stars(ctx, 26, 9)

    return _piece(52, 48, paint)
