"""The runner's frames: run cycle, jumps, somersault, flight on a cloud, staff strike, landing, hurt.

Every body frame puts the feet on the same line, 15 % of the frame's height above its bottom edge,
where the avatar's anchor (0.5, 0.15) is, and centres the body horizontally, so frames of different
widths (the strike, the flight) never make the body jump.
"""

from __future__ import annotations

import math

from art import canvas as cv
from art import palette as pal
from art.figure import Limb, Pose, draw as draw_figure
from art.registry import draws

HEIGHT = 97
GROUND = HEIGHT * 0.85  # the avatar's anchor line, measured from the top


def _frame(width: int, draw) -> cv.Canvas:
    return cv.with_shadow(width, HEIGHT, draw, dx=1.5, dy=2.0, radius=2, alpha=0.3)


def _number(name: str) -> int:
    digits = "".join(ch for ch in name.split("_")[-1] if ch.isdigit())
    return int(digits)


# ---- run ------------------------------------------------------------------------------------------


def run_leg(p: float) -> Limb:
    """One leg at phase p: contact at 0, push-off at π, a high-knee recovery from π to 2π."""
    p %= 2 * math.pi
    swing = 36 * math.cos(p) + 4
    if p < math.pi:
        bend = 14 + 16 * math.sin(p)
    else:
        bend = 22 + 88 * math.sin(p - math.pi)
    return Limb(swing, bend)


def run_pose(i: int) -> Pose:
    p = 2 * math.pi * i / 10
    arm_near = Limb(-48 * math.cos(p + math.pi) + 5, 95 - 15 * math.cos(p))
    arm_far = Limb(-48 * math.cos(p) + 5, 95 + 15 * math.cos(p))
    return Pose(
        hip=(47.0, 56.0),
        lean=14 + 2 * math.sin(2 * p),
        near_leg=run_leg(p),
        far_leg=run_leg(p + math.pi),
        near_arm=arm_near,
        far_arm=arm_far,
        ribbon_phase=p * 2,
    )


@draws("run{1..10}.png")
def run(name: str) -> cv.Canvas:
    i = _number(name) - 1
    p = 2 * math.pi * i / 10
    # In the flight phases (just after each push-off) the body floats a little above the ground.
    lift = 2.5 * max(0.0, math.sin(2 * p + 0.8))
    return _frame(99, lambda ctx: draw_figure(ctx, run_pose(i), GROUND - lift))


# ---- jumps ----------------------------------------------------------------------------------------


@draws("jump_{1..4}.png")
def jump(name: str) -> cv.Canvas:
    return _frame(99, jump_drawing(_number(name)))


def jump_drawing(number: int):
    """What jump frame `number` (1 to 4) draws, at the frame's own scale (the cover draws it larger)."""
    i = number - 1
    p = 2 * math.pi * i / 4
    pose = Pose(
        hip=(47.0, 50.0),
        lean=8,
        tilt=-10,
        near_leg=Limb(72 + 8 * math.sin(p), 105 + 10 * math.sin(p)),
        far_leg=Limb(-28 + 6 * math.sin(p + 1), 40 + 8 * math.sin(p)),
        near_arm=Limb(150 + 10 * math.sin(p), 30),
        far_arm=Limb(-60 + 8 * math.sin(p), 40),
        ribbon_phase=p,
        ribbon_lift=-0.3,
        face="happy",
        feet_down=False,
    )
    return lambda ctx: draw_figure(ctx, pose)


def tuck(turn: float) -> Pose:
    return Pose(
        hip=(49.0, 52.0),
        lean=30,
        tilt=10,
        near_leg=Limb(100, 150),
        far_leg=Limb(92, 140),
        near_arm=Limb(70, 60),
        far_arm=Limb(55, 70),
        ribbon_phase=turn / 40,
        ribbon_lift=0.4,
        turn=turn,
        feet_down=False,
    )


@draws("jump_{11..18}.png")
def somersault(name: str) -> cv.Canvas:
    k = _number(name) - 11
    turn = 45.0 * k

    def paint(ctx) -> None:
        # Motion arcs trailing the spin.
        for r, alpha in ((33, 0.5), (28, 0.3)):
            ctx.new_path()
            start = math.radians(turn + 150)
            ctx.arc(49, 43, r, start, start + 1.6)
            ctx.set_source_rgba(*pal.WHITE, alpha)
            ctx.set_line_width(3.0)
            ctx.stroke()
        draw_figure(ctx, tuck(turn))

    return _frame(99, paint)


# ---- flight ---------------------------------------------------------------------------------------


def cloud_ride(ctx, cx: float, top: float, phase: float) -> None:
    """The swirling cloud the runner flies on, its puffs breathing with the phase."""
    puffs = [(-34, 7, 10), (-20, 3, 12), (-3, 1, 13), (15, 3, 12), (30, 7, 9), (-46, 10, 7), (-56, 12, 5)]

    def puff_shapes(c) -> None:
        for k, (dx, dy, r) in enumerate(puffs):
            cv.circle(c, cx + dx, top + dy * 0.6 + 4, 0.9 * r * (1 + 0.12 * math.sin(phase + k * 1.7)))

    cv.blob(ctx, puff_shapes, cv.vgrad(top - 10, top + 22, pal.WHITE, pal.hex_colour("#b8d8ff")),
            pal.hex_colour("#5a6fb0"), 1.6)
    # A curl on the side, as clouds in old paintings have.
    ctx.new_path()
    ctx.arc(cx + 10, top + 8, 4.5, 0.5, 5.0)
    ctx.set_source_rgb(*pal.hex_colour("#7d96d0"))
    ctx.set_line_width(1.6)
    ctx.stroke()
    for k in range(3):
        y = top + 4 + k * 6
        x = cx - 62 - 6 * ((k + phase) % 3)
        cv.stroke(ctx, [(x, y), (x - 14 + 3 * k, y)], 2.0, pal.WHITE, 0.7)


@draws("fly{1..3}.png")
def fly(name: str) -> cv.Canvas:
    i = _number(name) - 1
    phase = i * 2 * math.pi / 3
    pose = Pose(
        hip=(72.0, 58.0),
        lean=20,
        tilt=-12,
        near_leg=Limb(30, 60),
        far_leg=Limb(-20, 45),
        near_arm=Limb(115 + 4 * math.sin(phase), 10),
        far_arm=Limb(-70, 30),
        ribbon_phase=phase * 1.5,
        ribbon_lift=0.05,
        face="happy",
    )

    def paint(ctx) -> None:
        # The runner stands on the cloud, whose puffs fill the space below the anchor line.
        draw_figure(ctx, pose, GROUND - 13)
        cloud_ride(ctx, 72, GROUND - 12, phase)

    return _frame(140, paint)


# ---- the staff strike -----------------------------------------------------------------------------

# Frame by frame: lean, near arm, far arm, staff angle, legs, and how much of the swoosh shows.
STRIKE = [
    (10, Limb(40, 70), Limb(20, 80), 35, (Limb(30, 40), Limb(-25, 35)), 0.0),
    (-4, Limb(160, 20), Limb(60, 70), 130, (Limb(28, 45), Limb(-22, 40)), 0.0),
    (-10, Limb(185, 10), Limb(90, 60), 160, (Limb(25, 50), Limb(-20, 45)), 0.0),
    (12, Limb(150, -5), Limb(30, 70), 80, (Limb(35, 45), Limb(-30, 30)), 0.35),
    (22, Limb(95, 0), Limb(-20, 70), 5, (Limb(50, 50), Limb(-35, 20)), 0.8),
    (26, Limb(80, 5), Limb(-40, 60), -12, (Limb(55, 55), Limb(-38, 18)), 1.0),
]


def swoosh(ctx, cx: float, cy: float, amount: float) -> None:
    """The jade crescent the staff leaves, reaching 90 px ahead of the body's centre."""
    if amount <= 0:
        return
    start, end = math.radians(-95), math.radians(-95 + 125 * amount)
    for r, width, alpha in ((58, 20, 0.35), (58, 10, 0.75), (62, 3, 0.9)):
        ctx.new_path()
        ctx.arc(cx, cy, r, start, end)
        ctx.set_source_rgba(*(pal.JADE_LIGHT if width > 5 else pal.WHITE), alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    if amount >= 1:
        for k in range(5):
            a = math.radians(-20 + k * 12)
            x, y = cx + 70 * math.cos(a) + 8, cy + 70 * math.sin(a)
            cv.star(ctx, x, y, 4.5 - k * 0.5, 1.8)
            cv.paint(ctx, pal.GOLD_LIGHT, pal.GOLD_DARK, 1.2)


@draws("att{1..6}.png")
def strike(name: str) -> cv.Canvas:
    lean, near, far, staff, (leg_a, leg_b), trail = STRIKE[_number(name) - 1]
    pose = Pose(
        hip=(92.0, 57.0),
        lean=lean,
        near_arm=near,
        far_arm=far,
        near_leg=leg_a,
        far_leg=leg_b,
        staff=staff,
        face="fierce",
        ribbon_phase=_number(name) * 0.9,
    )

    def paint(ctx) -> None:
        swoosh(ctx, 108, 48, trail)
        draw_figure(ctx, pose, GROUND)

    return _frame(190, paint)


# ---- landing, standing and hurt -------------------------------------------------------------------


@draws("playerLoad{1..3}.png")
def landing(name: str) -> cv.Canvas:
    depth = {1: 1.0, 2: 0.6, 3: 0.25}[_number(name)]
    pose = Pose(
        hip=(47.0, 57.0),
        lean=10 + 18 * depth,
        near_leg=Limb(20 + 45 * depth, 10 + 90 * depth),
        far_leg=Limb(-10 + 30 * depth, 10 + 80 * depth),
        near_arm=Limb(-30 - 30 * depth, 70),
        far_arm=Limb(60 + 20 * depth, 50),
        ribbon_phase=depth * 3,
        ribbon_lift=-0.2 * depth,
    )

    def paint(ctx) -> None:
        # Squash the whole body toward the ground line as it takes the landing.
        ctx.translate(47, GROUND)
        ctx.scale(1 + 0.08 * depth, 1 - 0.12 * depth)
        ctx.translate(-47, -GROUND)
        draw_figure(ctx, pose, GROUND)

    return _frame(99, paint)


@draws("load.png")
def standing(name: str) -> cv.Canvas:
    pose = Pose(
        hip=(48.0, 57.0),
        lean=6,
        near_leg=Limb(12, 18),
        far_leg=Limb(-8, 10),
        near_arm=Limb(-25, 100),
        far_arm=Limb(25, 90),
        ribbon_phase=1.0,
        face="happy",
    )
    return _frame(99, lambda ctx: draw_figure(ctx, pose, GROUND))


@draws("player_hurt.png")
def hurt(name: str) -> cv.Canvas:
    pose = Pose(
        hip=(52.0, 58.0),
        lean=-22,
        tilt=-10,
        near_leg=Limb(40, 60),
        far_leg=Limb(-5, 20),
        near_arm=Limb(150, 30),
        far_arm=Limb(-150, -30),
        ribbon_phase=2.0,
        ribbon_lift=-0.5,
        face="hurt",
    )

    def paint(ctx) -> None:
        draw_figure(ctx, pose, GROUND)
        # Stars circling the dazed head.
        for k, (x, y) in enumerate(((30, 16), (50, 9), (70, 17))):
            cv.star(ctx, x, y, 5.5 - k % 2, 2.3, turn=k)
            cv.paint(ctx, pal.GOLD, pal.GOLD_DARK, 1.4)

    return _frame(99, paint)
