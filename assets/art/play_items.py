"""Things of the run itself: the coin strip, the dropped items and the big-mode bridge."""

from __future__ import annotations

import math

from art import canvas as cv
from art import icons
from art import palette as pal
from art.registry import draws


def jewel(ctx, kind: int, cx: float, cy: float, size: float) -> None:
    """The three jewel kinds by "jewelType": 1 a jade (worth 5), 2 a gold coin (1), 3 a ruby (3)."""
    if kind == 1:
        icons.jade(ctx, cx, cy, size, pal.JEWELS[1])
    elif kind == 2:
        icons.coin(ctx, cx, cy, size * 0.92, pal.JEWELS[2])
    else:
        r = size * 0.46
        cv.polygon(ctx, [(cx + r * math.cos(a), cy + r * math.sin(a))
                         for a in (math.pi / 2 + i * 2 * math.pi / 6 for i in range(6))])
        cv.paint(ctx, cv.rgrad(cx, cy, r, pal.lighten(pal.JEWELS[3], 0.5), pal.JEWELS[3], fx=cx - r * 0.3, fy=cy - r * 0.3),
                 width=max(1.6, size * 0.07))
        cv.star(ctx, cx, cy, r * 0.55, r * 0.3, 6, 0)
        cv.paint(ctx, pal.lighten(pal.JEWELS[3], 0.6), width=0, alpha=0.7)
        cv.gloss(ctx, cx - r * 0.6, cy - r * 0.8, r * 0.7, r * 0.5, 0.7)


@draws("coin.png")
def coin_strip(name: str) -> cv.Canvas:
    """coin1, coin2, coin3: the flying coins of jewel types 1, 2 and 3, at x = 0, 32 and 64."""
    canvas = cv.Canvas(96, 32)
    for kind in (1, 2, 3):
        jewel(canvas.ctx, kind, 32 * (kind - 1) + 16, 16, 27)
    return canvas


def _item(draw_icon) -> cv.Canvas:
    def paint(ctx) -> None:
        cv.circle(ctx, 26, 26, 22)
        ctx.set_source(cv.rgrad(26, 26, 22, pal.WHITE, pal.SKY_LIGHT, 0.5, 0.85))
        ctx.fill_preserve()
        ctx.set_source_rgb(*pal.WHITE)
        ctx.set_line_width(2.5)
        ctx.stroke()
        draw_icon(ctx)
        cv.gloss(ctx, 12, 7, 20, 10, 0.7)

    return cv.with_shadow(54, 54, paint, dy=2, radius=2)


@draws("tool1.png")
def shield_item(name: str) -> cv.Canvas:
    return _item(lambda ctx: icons.shield(ctx, 26, 27, 28))


@draws("tool2.png")
def life_item(name: str) -> cv.Canvas:
    return _item(lambda ctx: icons.heart(ctx, 26, 27, 28))


@draws("bigBoard.png")
def big_board(name: str) -> cv.Canvas:
    """A glowing golden bridge over the whole segment; its top edge is the big runner's floor."""
    canvas = cv.Canvas(800, 47)
    ctx = canvas.ctx
    ctx.rectangle(0, 0, 800, 14)
    cv.paint(ctx, cv.vgrad(0, 14, pal.GOLD_LIGHT, pal.GOLD), pal.GOLD_DARK, 2.0)
    for x in range(0, 800, 40):
        cv.rounded_rect(ctx, x + 2, 2, 36, 10, 3)
        cv.paint(ctx, None, pal.GOLD_DARK, 1.2, 0.6)
    for x in range(20, 800, 80):
        ctx.new_path()
        ctx.move_to(x, 14)
        ctx.line_to(x + 20, 40)
        ctx.line_to(x + 40, 14)
        ctx.set_source_rgb(*pal.GOLD_DARK)
        ctx.set_line_width(4)
        ctx.stroke()
    cv.gloss(ctx, 0, 1, 800, 6, 0.7)
    return canvas
