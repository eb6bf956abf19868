"""Small vector icons drawn into a box: the symbols on buttons, boards and goal pictures.

Each icon function takes the cairo context, the centre and a size (the icon's height, roughly) and
draws in the common finish: light fill, dark outline.
"""

from __future__ import annotations

import math

from art import canvas as cv
from art import palette as pal


def coin(ctx, cx, cy, s, colour=pal.GOLD):
    r = s / 2
    cv.circle(ctx, cx, cy, r)
    cv.paint(ctx, cv.rgrad(cx, cy, r, pal.lighten(colour, 0.55), colour, fx=cx - r * 0.3, fy=cy - r * 0.4),
             width=max(1.6, s * 0.07))
    cv.circle(ctx, cx, cy, r * 0.68)
    cv.paint(ctx, None, pal.darken(colour, 0.25), width=max(1.0, s * 0.05))
    # The square hole of an old round coin.
    h = r * 0.26
    cv.rounded_rect(ctx, cx - h, cy - h, 2 * h, 2 * h, h * 0.3)
    cv.paint(ctx, pal.darken(colour, 0.3), width=0)
    cv.gloss(ctx, cx - r * 0.6, cy - r * 0.85, r * 0.9, r * 0.6, 0.55)


def jade(ctx, cx, cy, s, colour=pal.JADE):
    """A faceted gem (the jade of the title and the gold store)."""
    w, h = s * 0.9, s
    top = [(cx - w * 0.5, cy - h * 0.15), (cx - w * 0.28, cy - h * 0.5), (cx + w * 0.28, cy - h * 0.5),
           (cx + w * 0.5, cy - h * 0.15), (cx, cy + h * 0.5)]
    cv.polygon(ctx, top)
    cv.paint(ctx, cv.vgrad(cy - h / 2, cy + h / 2, pal.lighten(colour, 0.5), pal.darken(colour, 0.2)),
             pal.ink_of(colour), width=max(1.6, s * 0.07))
    cv.polygon(ctx, [(cx - w * 0.28, cy - h * 0.15), (cx, cy - h * 0.5), (cx + w * 0.28, cy - h * 0.15),
                     (cx, cy + h * 0.5)])
    cv.paint(ctx, None, pal.darken(colour, 0.3), width=max(0.8, s * 0.03))
    cv.polygon(ctx, [(cx - w * 0.5, cy - h * 0.15), (cx + w * 0.5, cy - h * 0.15)])
    cv.paint(ctx, None, pal.darken(colour, 0.3), width=max(0.8, s * 0.03))
    cv.polygon(ctx, [(cx - w * 0.2, cy - h * 0.42), (cx - w * 0.02, cy - h * 0.42), (cx - w * 0.18, cy - h * 0.2)])
    cv.paint(ctx, pal.WHITE, width=0, alpha=0.75)


def sword(ctx, cx, cy, s, angle=-math.pi / 4):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle + math.pi / 2)
    L = s * 1.1
    cv.polygon(ctx, [(-s * 0.09, -L * 0.1), (-s * 0.09, -L * 0.42), (0, -L * 0.55), (s * 0.09, -L * 0.42),
                     (s * 0.09, -L * 0.1)])
    cv.paint(ctx, cv.lgrad(-s * 0.1, 0, s * 0.1, 0, pal.WHITE, pal.STONE), width=max(1.5, s * 0.06))
    cv.rounded_rect(ctx, -s * 0.26, -L * 0.12, s * 0.52, s * 0.12, s * 0.05)
    cv.paint(ctx, pal.GOLD, width=max(1.5, s * 0.06))
    cv.rounded_rect(ctx, -s * 0.07, -L * 0.02, s * 0.14, L * 0.3, s * 0.05)
    cv.paint(ctx, pal.RED, width=max(1.5, s * 0.06))
    cv.circle(ctx, 0, L * 0.32, s * 0.08)
    cv.paint(ctx, pal.GOLD, width=max(1.2, s * 0.05))
    ctx.restore()


def arrow_up(ctx, cx, cy, s, colour=pal.WHITE):
    w = s * 0.9
    cv.polygon(ctx, [(cx, cy - s / 2), (cx + w / 2, cy), (cx + w * 0.2, cy), (cx + w * 0.2, cy + s / 2),
                     (cx - w * 0.2, cy + s / 2), (cx - w * 0.2, cy), (cx - w / 2, cy)])
    cv.paint(ctx, colour, pal.INK, width=max(1.6, s * 0.07))


def arrow_right(ctx, cx, cy, s, colour=pal.WHITE):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.pi / 2)
    arrow_up(ctx, 0, 0, s, colour)
    ctx.restore()


def pill(ctx, cx, cy, s, angle=-0.6):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    w, h = s * 1.0, s * 0.5
    cv.rounded_rect(ctx, -w / 2, -h / 2, w, h, h / 2)
    cv.paint(ctx, pal.RED, width=0)
    ctx.save()
    cv.rounded_rect(ctx, -w / 2, -h / 2, w, h, h / 2)
    ctx.clip()
    ctx.rectangle(-w / 2, -h / 2, w / 2, h)
    cv.paint(ctx, cv.vgrad(-h / 2, h / 2, pal.lighten(pal.RED, 0.4), pal.darken(pal.RED, 0.1)), width=0)
    ctx.rectangle(0, -h / 2, w / 2, h)
    cv.paint(ctx, cv.vgrad(-h / 2, h / 2, pal.WHITE, pal.GOLD_LIGHT), width=0)
    ctx.restore()
    cv.rounded_rect(ctx, -w / 2, -h / 2, w, h, h / 2)
    cv.paint(ctx, None, pal.INK, width=max(1.6, s * 0.07))
    cv.gloss(ctx, -w * 0.4, -h * 0.45, w * 0.8, h * 0.4, 0.6)
    ctx.restore()


def shield(ctx, cx, cy, s, colour=pal.SKY):
    w, h = s * 0.85, s
    ctx.new_path()
    ctx.move_to(cx, cy - h / 2)
    ctx.curve_to(cx + w * 0.25, cy - h * 0.38, cx + w * 0.4, cy - h * 0.42, cx + w / 2, cy - h * 0.4)
    ctx.curve_to(cx + w / 2, cy + h * 0.05, cx + w * 0.3, cy + h * 0.35, cx, cy + h / 2)
    ctx.curve_to(cx - w * 0.3, cy + h * 0.35, cx - w / 2, cy + h * 0.05, cx - w / 2, cy - h * 0.4)
    ctx.curve_to(cx - w * 0.4, cy - h * 0.42, cx - w * 0.25, cy - h * 0.38, cx, cy - h / 2)
    ctx.close_path()
    cv.paint(ctx, cv.vgrad(cy - h / 2, cy + h / 2, pal.lighten(colour, 0.5), pal.darken(colour, 0.15)),
             pal.ink_of(colour), width=max(1.6, s * 0.07))
    cv.star(ctx, cx, cy - h * 0.02, s * 0.22, s * 0.1)
    cv.paint(ctx, pal.GOLD, width=max(1.0, s * 0.04))
    cv.gloss(ctx, cx - w * 0.35, cy - h * 0.42, w * 0.4, h * 0.3, 0.5)


def heart(ctx, cx, cy, s, colour=pal.RED):
    w = s
    ctx.new_path()
    ctx.move_to(cx, cy + s * 0.45)
    ctx.curve_to(cx - w * 0.15, cy + s * 0.3, cx - w * 0.55, cy + s * 0.05, cx - w * 0.5, cy - s * 0.2)
    ctx.curve_to(cx - w * 0.45, cy - s * 0.5, cx - w * 0.08, cy - s * 0.5, cx, cy - s * 0.22)
    ctx.curve_to(cx + w * 0.08, cy - s * 0.5, cx + w * 0.45, cy - s * 0.5, cx + w * 0.5, cy - s * 0.2)
    ctx.curve_to(cx + w * 0.55, cy + s * 0.05, cx + w * 0.15, cy + s * 0.3, cx, cy + s * 0.45)
    ctx.close_path()
    cv.paint(ctx, cv.rgrad(cx, cy, s * 0.6, pal.lighten(colour, 0.4), colour, fx=cx - s * 0.2, fy=cy - s * 0.2),
             pal.ink_of(colour), width=max(1.6, s * 0.07))
    cv.gloss(ctx, cx - w * 0.38, cy - s * 0.38, w * 0.3, s * 0.25, 0.7)


def cart(ctx, cx, cy, s, colour=pal.WHITE):
    wd = max(1.6, s * 0.08)
    ctx.new_path()
    ctx.move_to(cx - s * 0.5, cy - s * 0.35)
    ctx.line_to(cx - s * 0.32, cy - s * 0.35)
    ctx.line_to(cx - s * 0.18, cy + s * 0.18)
    ctx.line_to(cx + s * 0.38, cy + s * 0.18)
    ctx.line_to(cx + s * 0.48, cy - s * 0.2)
    ctx.line_to(cx - s * 0.27, cy - s * 0.2)
    for width, c in ((wd * 3.2, pal.INK), (wd * 1.6, colour)):
        ctx.set_source_rgb(*c)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()
    for x in (-0.12, 0.3):
        cv.circle(ctx, cx + s * x, cy + s * 0.36, s * 0.1)
        cv.paint(ctx, colour, pal.INK, width=wd)


def pause_bars(ctx, cx, cy, s, colour=pal.WHITE):
    for dx in (-0.22, 0.22):
        cv.rounded_rect(ctx, cx + s * dx - s * 0.12, cy - s * 0.4, s * 0.24, s * 0.8, s * 0.07)
        cv.paint(ctx, colour, pal.INK, width=max(1.5, s * 0.07))


def play(ctx, cx, cy, s, colour=pal.WHITE):
    cv.polygon(ctx, [(cx - s * 0.3, cy - s * 0.42), (cx + s * 0.42, cy), (cx - s * 0.3, cy + s * 0.42)])
    cv.paint(ctx, colour, pal.INK, width=max(1.6, s * 0.07))


def restart(ctx, cx, cy, s, colour=pal.WHITE):
    r = s * 0.36
    wd = max(1.6, s * 0.08)
    ctx.new_path()
    ctx.arc(cx, cy, r, -math.pi * 0.3, math.pi * 1.45)
    for width, c in ((s * 0.2 + wd * 2, pal.INK), (s * 0.2, colour)):
        ctx.set_source_rgb(*c)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()
    a = -math.pi * 0.3
    tip = (cx + r * math.cos(a), cy + r * math.sin(a))
    cv.polygon(ctx, [(tip[0] - s * 0.24, tip[1] - s * 0.16), (tip[0] + s * 0.2, tip[1] - s * 0.2),
                     (tip[0] + s * 0.06, tip[1] + s * 0.22)])
    cv.paint(ctx, colour, pal.INK, width=wd)


def home(ctx, cx, cy, s, colour=pal.WHITE):
    wd = max(1.6, s * 0.07)
    cv.polygon(ctx, [(cx, cy - s * 0.45), (cx + s * 0.48, cy - s * 0.02), (cx + s * 0.32, cy - s * 0.02),
                     (cx + s * 0.32, cy + s * 0.42), (cx - s * 0.32, cy + s * 0.42), (cx - s * 0.32, cy - s * 0.02),
                     (cx - s * 0.48, cy - s * 0.02)])
    cv.paint(ctx, colour, pal.INK, width=wd)
    cv.rounded_rect(ctx, cx - s * 0.1, cy + s * 0.12, s * 0.2, s * 0.3, s * 0.05)
    cv.paint(ctx, pal.WOOD, pal.INK, width=wd * 0.8)


def gear(ctx, cx, cy, s, colour=pal.WHITE):
    teeth = 8
    ctx.new_path()
    for i in range(teeth * 4):
        a = i * 2 * math.pi / (teeth * 4)
        r = s * (0.5 if (i // 2) % 2 == 0 else 0.36)
        ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()
    cv.paint(ctx, cv.vgrad(cy - s / 2, cy + s / 2, colour, pal.darken(colour, 0.18)), pal.INK,
             width=max(1.6, s * 0.06))
    cv.circle(ctx, cx, cy, s * 0.15)
    cv.paint(ctx, pal.BLUE, pal.INK, width=max(1.4, s * 0.05))


def note(ctx, cx, cy, s, colour=pal.WHITE):
    wd = max(1.6, s * 0.07)
    cv.polygon(ctx, [(cx - s * 0.18, cy - s * 0.28), (cx + s * 0.38, cy - s * 0.45), (cx + s * 0.38, cy + s * 0.25),
                     (cx + s * 0.28, cy + s * 0.25), (cx + s * 0.28, cy - s * 0.28), (cx - s * 0.08, cy - s * 0.16),
                     (cx - s * 0.08, cy + s * 0.35), (cx - s * 0.18, cy + s * 0.35)])
    cv.paint(ctx, colour, pal.INK, width=wd)
    for x, y in ((-0.28, 0.36), (0.18, 0.26)):
        cv.ellipse(ctx, cx + s * x, cy + s * y, s * 0.15, s * 0.11, -0.4)
        cv.paint(ctx, colour, pal.INK, width=wd)


def speaker(ctx, cx, cy, s, colour=pal.WHITE):
    wd = max(1.6, s * 0.07)
    cv.polygon(ctx, [(cx - s * 0.45, cy - s * 0.15), (cx - s * 0.25, cy - s * 0.15), (cx + s * 0.05, cy - s * 0.42),
                     (cx + s * 0.05, cy + s * 0.42), (cx - s * 0.25, cy + s * 0.15), (cx - s * 0.45, cy + s * 0.15)])
    cv.paint(ctx, colour, pal.INK, width=wd)
    for r in (0.22, 0.38):
        ctx.new_path()
        ctx.arc(cx + s * 0.08, cy, s * r, -0.8, 0.8)
        for width, c in ((wd * 3, pal.INK), (wd * 1.4, colour)):
            ctx.set_source_rgb(*c)
            ctx.set_line_width(width)
            ctx.stroke_preserve()
        ctx.new_path()


def cross(ctx, cx, cy, s, colour=pal.WHITE):
    wd = s * 0.22
    for a in (math.pi / 4, -math.pi / 4):
        dx, dy = math.cos(a) * s * 0.36, math.sin(a) * s * 0.36
        cv.limb(ctx, [(cx - dx, cy - dy), (cx + dx, cy + dy)], wd, colour, pal.INK)


def check(ctx, cx, cy, s, colour=pal.WHITE):
    cv.limb(ctx, [(cx - s * 0.36, cy), (cx - s * 0.1, cy + s * 0.28), (cx + s * 0.4, cy - s * 0.32)],
            s * 0.2, colour, pal.INK)


def info(ctx, cx, cy, s, colour=pal.WHITE):
    cv.circle(ctx, cx, cy - s * 0.32, s * 0.12)
    cv.paint(ctx, colour, pal.INK, width=max(1.4, s * 0.06))
    cv.rounded_rect(ctx, cx - s * 0.1, cy - s * 0.12, s * 0.2, s * 0.56, s * 0.06)
    cv.paint(ctx, colour, pal.INK, width=max(1.4, s * 0.06))


def flag(ctx, cx, cy, s):
    wd = max(1.5, s * 0.07)
    cv.rounded_rect(ctx, cx - s * 0.34, cy - s * 0.48, s * 0.1, s * 0.96, s * 0.04)
    cv.paint(ctx, pal.WOOD, width=wd)
    ctx.new_path()
    ctx.move_to(cx - s * 0.24, cy - s * 0.45)
    ctx.curve_to(cx, cy - s * 0.55, cx + s * 0.15, cy - s * 0.3, cx + s * 0.42, cy - s * 0.38)
    ctx.line_to(cx + s * 0.42, cy - s * 0.02)
    ctx.curve_to(cx + s * 0.15, cy + s * 0.05, cx, cy - s * 0.18, cx - s * 0.24, cy - s * 0.08)
    ctx.close_path()
    cv.paint(ctx, cv.vgrad(cy - s / 2, cy, pal.lighten(pal.RED, 0.3), pal.RED), width=wd)


def boot(ctx, cx, cy, s):
    """A winged running shoe: the icon of distance goals."""
    wd = max(1.5, s * 0.07)
    ctx.new_path()
    ctx.move_to(cx - s * 0.3, cy - s * 0.35)
    ctx.line_to(cx + s * 0.02, cy - s * 0.35)
    ctx.line_to(cx + s * 0.05, cy + s * 0.02)
    ctx.curve_to(cx + s * 0.35, cy + s * 0.05, cx + s * 0.5, cy + s * 0.12, cx + s * 0.5, cy + s * 0.3)
    ctx.line_to(cx - s * 0.35, cy + s * 0.3)
    ctx.close_path()
    cv.paint(ctx, cv.vgrad(cy - s * 0.35, cy + s * 0.3, pal.lighten(pal.JADE, 0.3), pal.JADE_DARK), width=wd)
    cv.rounded_rect(ctx, cx - s * 0.38, cy + s * 0.26, s * 0.9, s * 0.12, s * 0.05)
    cv.paint(ctx, pal.CREAM, width=wd)
    for i in range(3):
        y = cy - s * (0.3 - i * 0.12)
        cv.limb(ctx, [(cx - s * 0.32, y), (cx - s * (0.62 - i * 0.05), y - s * 0.06)], s * 0.06, pal.WHITE)


def star_icon(ctx, cx, cy, s, colour=pal.GOLD):
    cv.star(ctx, cx, cy, s * 0.52, s * 0.23)
    cv.paint(ctx, cv.vgrad(cy - s / 2, cy + s / 2, pal.lighten(colour, 0.5), colour), pal.INK, max(1.6, s * 0.07))
