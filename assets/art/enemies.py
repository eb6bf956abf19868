"""The three enemy kinds and their strike animations. They face left, toward the runner.

- kind 50, "enemy_att": a tall, thin red goblin under a straw hat, thrusting a spear;
- kind 51, "enemy2_att": a round purple mushroom that lunges with its cap;
- kind 52, "enemy3_att": a big blocky blue rock golem that raises a stone hammer and slams it.

Each frame stands the enemy's feet on its anchor line, and in the frame where the strike lands the
weapon reaches the strike point the game tests: 40 px above the feet and as far left of the anchor
as the kind's strike shift (100, 70 and 100 px).
"""

from __future__ import annotations

import math

from art import canvas as cv
from art import palette as pal
from art.registry import draws

STRAW = pal.hex_colour("#f2cf6b")


def _frame(width, height, paint) -> cv.Canvas:
    return cv.with_shadow(width, height, paint, dx=-1.5, dy=2.5, radius=2, alpha=0.32)


def _number(name: str) -> int:
    return int(name[name.index("att") + 3 : -4])


def eye(ctx, x, y, r, iris=pal.INK, angry=0.0, white=pal.WHITE) -> None:
    cv.ellipse(ctx, x, y, r, r * 1.15)
    cv.paint(ctx, white, pal.INK, width=1.5)
    cv.circle(ctx, x - r * 0.35, y + r * 0.1, r * 0.55)
    cv.paint(ctx, iris, width=0)
    cv.circle(ctx, x - r * 0.5, y - r * 0.2, r * 0.2)
    cv.paint(ctx, pal.WHITE, width=0)
    if angry:
        cv.stroke(ctx, [(x - r * 1.2, y - r * 1.2 - angry), (x + r * 1.1, y - r * 1.5 + angry)], 2.0, pal.INK)


# ---- kind 50: the spear goblin ---------------------------------------------------------------------

GOBLIN_W, GOBLIN_H = 125, 110
GOBLIN_FEET = (100.0, GOBLIN_H * 0.8)  # anchor (0.8, 0.2)

# Per frame: body lean (+ is toward the runner), spear pull (px backward), spear tilt (degrees).
GOBLIN_STRIKE = {1: (0, 0, -8), 2: (-4, 10, -6), 3: (-8, 18, -4), 4: (-10, 22, -2),
                 5: (14, -18, 0), 6: (8, -8, -3), 7: (3, -3, -6)}


def goblin_head(ctx, x, y, scale=1.0, hat=True, dizzy=False) -> None:
    s = scale
    for side in (-1, 1):
        cv.polygon(ctx, [(x + side * 9 * s, y - 2 * s), (x + side * 22 * s, y - 9 * s), (x + side * 11 * s, y + 5 * s)])
        cv.paint(ctx, pal.GOBLIN, width=2.0)
    cv.ellipse(ctx, x, y, 13 * s, 12 * s)
    cv.paint(ctx, cv.rgrad(x, y, 15 * s, pal.lighten(pal.GOBLIN, 0.4), pal.GOBLIN, fx=x - 4 * s, fy=y - 5 * s), width=2.4)
    if dizzy:
        for dx in (-5, 3):
            cv.stroke(ctx, [(x + (dx - 2) * s, y - 3 * s), (x + (dx + 2) * s, y + 1 * s)], 1.6, pal.INK)
            cv.stroke(ctx, [(x + (dx - 2) * s, y + 1 * s), (x + (dx + 2) * s, y - 3 * s)], 1.6, pal.INK)
    else:
        eye(ctx, x - 5 * s, y - 1 * s, 3.6 * s, pal.hex_colour("#ffcc00"), angry=1.0)
        eye(ctx, x + 4 * s, y - 1 * s, 3.2 * s, pal.hex_colour("#ffcc00"), angry=-0.5)
    cv.polygon(ctx, [(x - 9 * s, y + 5 * s), (x + 2 * s, y + 6 * s), (x - 3 * s, y + 9 * s)])
    cv.paint(ctx, pal.darken(pal.GOBLIN, 0.5), width=1.2)
    cv.polygon(ctx, [(x - 7 * s, y + 5.5 * s), (x - 5.5 * s, y + 8 * s), (x - 4 * s, y + 5.5 * s)])
    cv.paint(ctx, pal.WHITE, width=0)
    if hat:
        straw_hat(ctx, x, y - 9 * s, s)


def straw_hat(ctx, x, y, s=1.0) -> None:
    cv.polygon(ctx, [(x - 26 * s, y + 3 * s), (x, y - 15 * s), (x + 26 * s, y + 3 * s)])
    cv.paint(ctx, cv.vgrad(y - 15 * s, y + 3 * s, pal.lighten(STRAW, 0.4), pal.darken(STRAW, 0.15)), width=2.4)
    for k in (-12, -4, 4, 12):
        cv.stroke(ctx, [(x + k * 0.3 * s, y - 12 * s), (x + k * 1.6 * s, y + 1.5 * s)], 1.0, pal.darken(STRAW, 0.4), 0.7)
    cv.rounded_rect(ctx, x - 8 * s, y - 1 * s, 16 * s, 3.5 * s, 1.5 * s)
    cv.paint(ctx, pal.RED, width=1.2)


def spear(ctx, grip, angle_deg: float, reach=36.0, tail_length=16.0) -> None:
    """A spear held at `grip`, its point `reach` px ahead along angle (0 = straight forward)."""
    a = math.radians(180 + angle_deg)
    dx, dy = math.cos(a), math.sin(a)
    tail = (grip[0] - dx * tail_length, grip[1] - dy * tail_length)
    tip = (grip[0] + dx * reach, grip[1] + dy * reach)
    cv.limb(ctx, [tail, tip], 3.6, pal.WOOD)
    nx, ny = -dy, dx
    head = (tip[0] + dx * 12, tip[1] + dy * 12)
    cv.polygon(ctx, [head, (tip[0] + nx * 5, tip[1] + ny * 5), (tip[0] - dx * 3, tip[1] - dy * 3),
                     (tip[0] - nx * 5, tip[1] - ny * 5)])
    cv.paint(ctx, cv.lgrad(tip[0], tip[1] - 5, tip[0], tip[1] + 5, pal.WHITE, pal.STONE), width=1.8)
    cv.limb(ctx, [(tip[0] - dx * 3, tip[1] - dy * 3), (tip[0] - dx * 8 + nx * 4, tip[1] - dy * 8 + ny * 6)], 2.4, pal.RED)


def goblin(ctx, frame: int) -> None:
    lean, pull, tilt = GOBLIN_STRIKE[frame]
    fx, fy = GOBLIN_FEET
    hip = (fx - 4 - lean * 0.3, fy - 22)
    top = (hip[0] - lean, hip[1] - 26)
    for dx, shade in ((6, 0.25), (-6, 0.0)):
        knee = (hip[0] + dx * 0.6 - lean * 0.2, hip[1] + 11)
        cv.limb(ctx, [(hip[0] + dx * 0.4, hip[1]), knee, (hip[0] + dx, fy - 4)], 5.0, pal.darken(pal.GOBLIN, shade))
        cv.limb(ctx, [(hip[0] + dx - 1, fy - 2.5), (hip[0] + dx - 7, fy - 2.5)], 5.0, pal.darken(pal.WOOD, shade))
    # Tunic: a brown rag over a pear-shaped body.
    cv.smooth(ctx, [(hip[0] - 12, hip[1] + 4), (top[0] - 9, top[1] + 6), (top[0], top[1] - 2),
                    (top[0] + 9, top[1] + 6), (hip[0] + 12, hip[1] + 4), (hip[0], hip[1] + 9)])
    cv.paint(ctx, cv.shaded(top[1] - 2, hip[1] + 9, pal.hex_colour("#8c5a3c")), width=2.4)
    cv.rounded_rect(ctx, hip[0] - 12, hip[1] - 3, 24, 4.5, 2)
    cv.paint(ctx, pal.GOLD, width=1.5)
    grip = (top[0] - 12 + pull * 0.5, top[1] + 14)
    cv.limb(ctx, [(top[0] + 5, top[1] + 6), (grip[0] + 12, grip[1] + 4), grip], 4.2, pal.darken(pal.GOBLIN, 0.25))
    spear(ctx, (grip[0] + pull * 0.5, grip[1]), tilt)
    goblin_head(ctx, top[0] - 2, top[1] - 12)
    cv.limb(ctx, [(top[0] - 5, top[1] + 6), (grip[0] + 6, grip[1] + 2), (grip[0] + 2, grip[1])], 4.4, pal.GOBLIN)
    if frame == 5:
        for k in range(3):
            y = grip[1] - 6 + k * 6
            cv.stroke(ctx, [(grip[0] + 10 + k * 4, y), (grip[0] + 30 + k * 4, y)], 2.0, pal.WHITE, 0.8)


@draws("enemy_att{1..7}.png")
def goblin_frame(name: str) -> cv.Canvas:
    return _frame(GOBLIN_W, GOBLIN_H, lambda ctx: goblin(ctx, _number(name)))


# ---- kind 51: the mushroom -------------------------------------------------------------------------

SHROOM_W, SHROOM_H = 120, 105
SHROOM_FEET = (72.0, SHROOM_H * 0.88)  # anchor (0.6, 0.12)

# Per frame: squash (0 = tall, 1 = flat), lunge (px toward the runner), cap tilt (degrees).
SHROOM_STRIKE = {1: (0.25, -4, 8), 2: (0.5, -8, 14), 3: (0.2, 8, -6), 4: (-0.1, 26, -18),
                 5: (0.15, 12, -6), 6: (0.1, 3, 2), 7: (0.0, 0, 0)}


def mushroom_cap(ctx, x, y, w, h, tilt=0.0) -> None:
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(math.radians(tilt))
    ctx.new_path()
    ctx.move_to(-w / 2, 0)
    ctx.curve_to(-w / 2, -h * 1.2, w / 2, -h * 1.2, w / 2, 0)
    ctx.curve_to(w * 0.3, h * 0.22, -w * 0.3, h * 0.22, -w / 2, 0)
    ctx.close_path()
    cv.paint(ctx, cv.rgrad(0, -h * 0.5, w * 0.6, pal.lighten(pal.MUSHROOM, 0.45), pal.MUSHROOM, fy=-h * 0.8),
             width=2.6)
    for sx, sy, r in ((-0.28, -0.45, 0.12), (0.05, -0.7, 0.1), (0.3, -0.38, 0.11), (-0.05, -0.25, 0.07)):
        cv.ellipse(ctx, sx * w, sy * h, r * w, r * w * 0.8)
        cv.paint(ctx, pal.CREAM, width=1.5)
    cv.gloss(ctx, -w * 0.35, -h * 0.85, w * 0.4, h * 0.3, 0.45)
    ctx.restore()


def mushroom_body(ctx, x, feet, height, width, face="angry") -> None:
    top = feet - height
    cv.smooth(ctx, [(x - width * 0.42, feet - 3), (x - width * 0.5, top + height * 0.45), (x - width * 0.3, top),
                    (x + width * 0.3, top), (x + width * 0.5, top + height * 0.45), (x + width * 0.42, feet - 3),
                    (x, feet)])
    cv.paint(ctx, cv.shaded(top, feet, pal.CREAM), width=2.5)
    ey = top + height * 0.35
    if face == "dizzy":
        for dx in (-8, 6):
            ctx.new_path()
            ctx.arc(x + dx, ey, 3.5, 0, 5.5)
            ctx.set_source_rgb(*pal.INK)
            ctx.set_line_width(1.6)
            ctx.stroke()
    else:
        eye(ctx, x - 8, ey, 4.2, pal.MUSHROOM, angry=1.5)
        eye(ctx, x + 5, ey, 3.8, pal.MUSHROOM, angry=-1.0)
    ctx.new_path()
    ctx.arc(x - 2, ey + 11, 4, math.pi + 0.4, 2 * math.pi - 0.4)
    ctx.set_source_rgb(*pal.INK)
    ctx.set_line_width(1.8)
    ctx.stroke()


def mushroom(ctx, frame: int) -> None:
    squash, lunge, tilt = SHROOM_STRIKE[frame]
    fx, fy = SHROOM_FEET
    x = fx - 6 - lunge * 0.6
    height = 34 * (1 - 0.25 * squash)
    width = 32 * (1 + 0.2 * squash)
    for dx in (-9, 7):
        cv.ellipse(ctx, x + dx, fy - 3, 7, 4)
        cv.paint(ctx, pal.darken(pal.MUSHROOM, 0.35), width=2.0)
    mushroom_body(ctx, x, fy - 2, height, width)
    cap_w = 70 * (1 + 0.1 * squash)
    mushroom_cap(ctx, x - lunge * 0.55, fy - height - 2, cap_w, 26 * (1 - 0.15 * squash), tilt)
    if frame == 4:
        for k in range(3):
            y = fy - height - 12 + k * 8
            cv.stroke(ctx, [(x + 30, y), (x + 50 - k * 4, y)], 2.0, pal.WHITE, 0.8)


@draws("enemy2_att{1..7}.png")
def mushroom_frame(name: str) -> cv.Canvas:
    return _frame(SHROOM_W, SHROOM_H, lambda ctx: mushroom(ctx, _number(name)))


# ---- kind 52: the rock golem -----------------------------------------------------------------------

GOLEM_W, GOLEM_H = 150, 125
GOLEM_FEET = (105.0, GOLEM_H * 0.68)  # anchor (0.7, 0.32)
ROCK = pal.GOLEM


def rock(ctx, x, y, w, h, colour=ROCK, angle=0.0) -> None:
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(math.radians(angle))
    cv.polygon(ctx, [(-w / 2, -h * 0.3), (-w * 0.3, -h / 2), (w * 0.35, -h / 2), (w / 2, -h * 0.2),
                     (w * 0.42, h / 2), (-w * 0.4, h / 2)])
    cv.paint(ctx, cv.vgrad(-h / 2, h / 2, pal.lighten(colour, 0.4), pal.darken(colour, 0.15)), width=2.5)
    cv.stroke(ctx, [(-w * 0.2, -h * 0.1), (0, h * 0.1), (w * 0.15, -h * 0.05)], 1.2, pal.darken(colour, 0.4), 0.7)
    ctx.restore()


def golem_head(ctx, x, y, scale=1.0, dizzy=False) -> None:
    rock(ctx, x, y, 30 * scale, 24 * scale, ROCK)
    if dizzy:
        for dx in (-7, 4):
            cv.stroke(ctx, [(x + (dx - 2.5) * scale, y - 2 * scale), (x + (dx + 2.5) * scale, y + 2 * scale)], 2, pal.INK)
    else:
        for dx in (-7, 4):
            cv.ellipse(ctx, x + dx * scale, y - 1 * scale, 3.4 * scale, 2.4 * scale)
            cv.paint(ctx, pal.hex_colour("#7ff6ff"), pal.hex_colour("#0a4a70"), 1.2)
        cv.stroke(ctx, [(x - 11 * scale, y - 6 * scale), (x - 3 * scale, y - 4 * scale)], 2.2, pal.INK)
    cv.stroke(ctx, [(x - 8 * scale, y + 6 * scale), (x + 3 * scale, y + 6 * scale)], 2.0, pal.INK)


def hammer(ctx, grip, angle_deg: float) -> None:
    """A stone hammer held at `grip`, its head along angle (0 = forward/left, 90 = up)."""
    a = math.radians(angle_deg)
    dx, dy = -math.cos(a), -math.sin(a)
    head = (grip[0] + dx * 40, grip[1] + dy * 40)
    cv.limb(ctx, [(grip[0] - dx * 8, grip[1] - dy * 8), head], 5.0, pal.WOOD)
    rock(ctx, head[0], head[1], 30, 22, pal.hex_colour("#7f8aa0"), angle=math.degrees(math.atan2(dy, dx)) + 90)


# Per frame: hammer angle (90 = straight up; larger leans back), body lean back, squat.
GOLEM_STRIKE = {1: (20, 0, 0), 2: (45, 2, 1), 3: (70, 4, 2), 4: (95, 6, 3), 5: (115, 8, 4),
                6: (130, 9, 4), 7: (140, 10, 5), 8: (-8, -8, 8)}


def golem(ctx, frame: int) -> None:
    angle, back, squat = GOLEM_STRIKE[frame]
    fx, fy = GOLEM_FEET
    cx = fx - 10 + back
    for dx, shade in ((14, 0.25), (-12, 0.0)):
        rock(ctx, cx + dx, fy - 9 + squat * 0.3, 20, 18, pal.darken(ROCK, shade))
    body_y = fy - 34 + squat
    rock(ctx, cx, body_y, 54, 42)
    cv.circle(ctx, cx - 4, body_y + 2, 6)
    cv.paint(ctx, cv.rgrad(cx - 4, body_y + 2, 7, pal.WHITE, pal.hex_colour("#39e0ff")), pal.hex_colour("#0a4a70"), 1.4)
    shoulder = (cx - 10, body_y - 10)
    grip = (shoulder[0] - 14 * math.cos(math.radians(angle)) - 4, shoulder[1] - 14 * math.sin(math.radians(angle)) + 6)
    if frame == 8:
        grip = (shoulder[0] - 22, shoulder[1] + 8)
    rock(ctx, cx + 22, body_y - 4, 16, 16, pal.darken(ROCK, 0.25))
    hammer(ctx, grip, angle)
    golem_head(ctx, cx - 6, body_y - 30 + squat * 0.2)
    rock(ctx, grip[0] + 4, grip[1] + 2, 18, 16, ROCK)
    if frame == 8:
        impact = (grip[0] - 38, grip[1] + 2)
        for k in range(5):
            a = math.radians(200 + k * 35)
            cv.stroke(ctx, [(impact[0] + 12 * math.cos(a), impact[1] + 12 * math.sin(a)),
                            (impact[0] + 22 * math.cos(a), impact[1] + 22 * math.sin(a))], 2.4, pal.GOLD_LIGHT)


@draws("enemy3_att{1..8}.png")
def golem_frame(name: str) -> cv.Canvas:
    return _frame(GOLEM_W, GOLEM_H, lambda ctx: golem(ctx, _number(name)))
