"""The runner's body: a small jointed figure posed by angles and drawn in the cartoon finish.

Angles are in degrees. A limb angle of 0 points straight down; positive swings it forward (toward
+x, the way the runner faces). Knees bend backward and elbows forward by their bend angles. The
figure is drawn far arm and leg first (a little darker, for depth), then the body, the near leg, the
head and the near arm.
"""

from __future__ import annotations

import math
from dataclasses import dataclass, field, replace

from art import canvas as cv
from art import palette as pal

# Limb lengths and widths in pixels at scale 1: a chibi runner about 74 px tall.
THIGH, SHIN, FOOT = 13.0, 13.5, 8.5
UPPER_ARM, FOREARM = 10.0, 9.5
TORSO, HEAD_R = 19.0, 12.5

TUNIC = pal.JADE
PANTS = pal.hex_colour("#33407a")
BOOTS = pal.hex_colour("#8a4b24")
SASH = pal.RED
BAND = pal.RED


@dataclass(frozen=True)
class Limb:
    swing: float = 0.0  # thigh or upper-arm angle
    bend: float = 0.0  # knee (backward) or elbow (forward) bend


@dataclass(frozen=True)
class Pose:
    hip: tuple[float, float] = (49.5, 57.0)
    lean: float = 12.0  # torso lean forward
    tilt: float = -6.0  # head tilt relative to the torso
    near_leg: Limb = Limb()
    far_leg: Limb = Limb()
    near_arm: Limb = Limb(-20, 80)
    far_arm: Limb = Limb(20, 80)
    ribbon_phase: float = 0.0  # flutter of the headband tails and the sash
    ribbon_lift: float = 0.0  # how far the tails stream upward (falling) or downward
    face: str = "normal"  # normal, fierce, hurt, happy
    turn: float = 0.0  # rotation of the whole figure about its middle (somersault)
    staff: float | None = None  # staff angle (0 = pointing forward) held in the near hand
    feet_down: bool = True  # stand the lowest foot on the ground line

    def moved(self, **changes) -> "Pose":
        return replace(self, **changes)


def _towards(point, angle_deg: float, length: float, up: bool = False):
    a = math.radians(angle_deg)
    if up:
        return point[0] + length * math.sin(a), point[1] - length * math.cos(a)
    return point[0] + length * math.sin(a), point[1] + length * math.cos(a)


@dataclass
class Joints:
    hip: tuple
    neck: tuple
    head: tuple
    shoulder: tuple
    legs: dict = field(default_factory=dict)  # name → (hip, knee, ankle, toe)
    arms: dict = field(default_factory=dict)  # name → (shoulder, elbow, hand)


def solve(pose: Pose) -> Joints:
    hip = pose.hip
    neck = _towards(hip, pose.lean, TORSO, up=True)
    head = _towards(neck, pose.lean + pose.tilt, HEAD_R * 0.92, up=True)
    shoulder = _towards(hip, pose.lean, TORSO * 0.8, up=True)
    joints = Joints(hip, neck, head, shoulder)
    for name, leg in (("near", pose.near_leg), ("far", pose.far_leg)):
        knee = _towards(hip, leg.swing, THIGH)
        shin_angle = leg.swing - leg.bend
        ankle = _towards(knee, shin_angle, SHIN)
        a = math.radians(shin_angle)
        toe = ankle[0] + FOOT * math.cos(a), ankle[1] - FOOT * math.sin(a)
        joints.legs[name] = (hip, knee, ankle, toe)
    for name, arm in (("near", pose.near_arm), ("far", pose.far_arm)):
        elbow = _towards(shoulder, arm.swing, UPPER_ARM)
        hand = _towards(elbow, arm.swing + arm.bend, FOREARM)
        joints.arms[name] = (shoulder, elbow, hand)
    return joints


def _leg(ctx, points, shade: float) -> None:
    hip, knee, ankle, toe = points
    pants = pal.darken(PANTS, shade)
    cv.limb(ctx, [hip, knee, ankle], 7.5, pants)
    # The boot: a rounded wedge from the ankle to the toe.
    boot = pal.darken(BOOTS, shade)
    cv.limb(ctx, [(ankle[0] - (toe[0] - ankle[0]) * 0.15, ankle[1] - (toe[1] - ankle[1]) * 0.15), toe], 6.5, boot)


def _arm(ctx, points, shade: float) -> None:
    shoulder, elbow, hand = points
    cv.limb(ctx, [shoulder, elbow], 6.8, pal.darken(TUNIC, shade))
    cv.limb(ctx, [elbow, hand], 5.4, pal.darken(pal.SKIN, shade))
    cv.circle(ctx, hand[0], hand[1], 3.6)
    cv.paint(ctx, pal.darken(pal.SKIN, shade), width=2.0)


def _torso(ctx, j: Joints, pose: Pose) -> None:
    cv.limb(ctx, [j.hip, j.neck], 15.5, TUNIC)
    # The collar's gold trim and the red sash, with its tail streaming back.
    sash_a = _towards(j.hip, pose.lean, 3.0, up=True)
    ctx.save()
    ctx.translate(*sash_a)
    ctx.rotate(math.radians(pose.lean))
    cv.rounded_rect(ctx, -8.8, -2.6, 17.6, 5.2, 2.2)
    cv.paint(ctx, SASH, width=2.0)
    ctx.restore()
    tail = _ribbon(sash_a[0] - 7, sash_a[1], 14, pose.ribbon_phase + 1.3, 2.2, pose.ribbon_lift * 0.6)
    cv.limb(ctx, tail, 3.2, SASH)
    collar = _towards(j.neck, pose.lean, 2.5, up=False)
    cv.limb(ctx, [(collar[0] - 4, collar[1] + 1), (collar[0] + 5, collar[1])], 2.4, pal.GOLD)


def _ribbon(x, y, length, phase, amplitude, lift) -> list[tuple[float, float]]:
    """A tail streaming backward (−x) from (x, y), waving with the phase."""
    points = []
    for i in range(6):
        s = i / 5
        points.append((x - s * length, y - lift * s * length * 0.6 + amplitude * s * math.sin(phase + s * 4.5)))
    return points


def _head(ctx, j: Joints, pose: Pose) -> None:
    cx, cy = j.head
    r = HEAD_R
    tilt = math.radians(pose.lean + pose.tilt)
    # Headband tails first, behind the head.
    for k, (dy, length) in enumerate(((-3.0, 20.0), (1.5, 16.0))):
        tail = _ribbon(cx - r * 0.7, cy + dy, length, pose.ribbon_phase + k * 1.9, 3.0, pose.ribbon_lift)
        cv.limb(ctx, tail, 3.4, pal.darken(BAND, 0.08 * k))
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(tilt)
    # Topknot, then the face, then the hair cap over the back of the head.
    cv.circle(ctx, -r * 0.35, -r * 1.02, 4.6)
    cv.paint(ctx, pal.HAIR, width=2.2)
    cv.circle(ctx, 0, 0, r)
    cv.paint(ctx, cv.rgrad(2, -3, r * 1.2, pal.lighten(pal.SKIN, 0.3), pal.darken(pal.SKIN, 0.08)), width=2.4,
             ink=pal.ink_of(pal.SKIN))
    ctx.new_path()
    ctx.move_to(r * 0.55, -r * 0.62)
    ctx.curve_to(r * 0.2, -r * 1.25, -r * 1.15, -r * 1.0, -r * 1.02, r * 0.15)
    ctx.curve_to(-r * 0.95, r * 0.55, -r * 0.55, r * 0.6, -r * 0.35, r * 0.3)
    ctx.curve_to(-r * 0.2, -r * 0.05, r * 0.1, -r * 0.3, r * 0.55, -r * 0.62)
    ctx.close_path()
    cv.paint(ctx, cv.vgrad(-r, r * 0.5, pal.lighten(pal.HAIR, 0.25), pal.HAIR), width=2.2)
    # The headband across the forehead.
    ctx.new_path()
    ctx.arc(0, 0, r * 0.93, math.radians(-150), math.radians(-40))
    ctx.set_source_rgb(*pal.ink_of(BAND))
    ctx.set_line_width(5.6)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*BAND)
    ctx.set_line_width(3.4)
    ctx.stroke()
    _face(ctx, r, pose.face)
    ctx.restore()


def _face(ctx, r: float, face: str) -> None:
    ex, ey = r * 0.42, -r * 0.08
    if face == "hurt":
        for dx, dy in ((-2.6, -2.6), (-2.6, 2.6)):
            cv.stroke(ctx, [(ex + dx, ey + dy), (ex - dx, ey - dy)], 1.8, pal.INK)
        cv.ellipse(ctx, r * 0.5, r * 0.5, 2.6, 2.0)
        cv.paint(ctx, pal.darken(pal.RED, 0.3), width=1.2)
        return
    cv.ellipse(ctx, ex, ey, 3.0, 4.2)
    cv.paint(ctx, pal.WHITE, pal.INK, width=1.4)
    cv.circle(ctx, ex + 1.0, ey + 0.4, 2.0)
    cv.paint(ctx, pal.INK, width=0)
    cv.circle(ctx, ex + 1.6, ey - 0.8, 0.8)
    cv.paint(ctx, pal.WHITE, width=0)
    brow = -1.8 if face == "fierce" else 0.0
    cv.stroke(ctx, [(ex - 3.2, ey - 5.6 + brow * -0.3), (ex + 3.0, ey - 6.2 - brow)], 1.7, pal.INK)
    if face == "fierce":
        cv.stroke(ctx, [(r * 0.28, r * 0.5), (r * 0.72, r * 0.46)], 1.8, pal.INK)
    else:
        ctx.new_path()
        ctx.arc(r * 0.5, r * 0.34, 2.6, 0.3, math.pi - 0.5)
        ctx.set_source_rgb(*pal.INK)
        ctx.set_line_width(1.5)
        ctx.stroke()
    # A rosy cheek.
    cv.circle(ctx, r * 0.1, r * 0.38, 2.4)
    cv.paint(ctx, pal.PINK, width=0, alpha=0.45)


def _staff(ctx, hand, angle_deg: float) -> None:
    """The jade staff held at `hand`, pointing along angle (0 = forward, 90 = up)."""
    a = math.radians(angle_deg)
    dx, dy = math.cos(a), -math.sin(a)
    back, front = (hand[0] - dx * 18, hand[1] - dy * 18), (hand[0] + dx * 44, hand[1] + dy * 44)
    cv.limb(ctx, [back, front], 4.2, pal.WOOD)
    for end in (back, front):
        cv.circle(ctx, end[0], end[1], 3.6)
        cv.paint(ctx, pal.GOLD, width=2.0)
    tip = (hand[0] + dx * 38, hand[1] + dy * 38)
    cv.circle(ctx, tip[0], tip[1], 2.8)
    cv.paint(ctx, pal.JADE_LIGHT, width=1.5)


def ground_shift(pose: Pose, ground: float) -> float:
    """How far to move the figure down so that its lowest foot stands on `ground`."""
    j = solve(pose)
    lowest = max(max(leg[2][1], leg[3][1]) for leg in j.legs.values()) + 3.2
    return ground - lowest


def draw(ctx, pose: Pose, ground: float | None = None) -> None:
    """Draws the figure; with `ground`, the lowest foot is put on that line first."""
    if ground is not None and pose.feet_down:
        shift = ground_shift(pose, ground)
        pose = pose.moved(hip=(pose.hip[0], pose.hip[1] + shift))
    j = solve(pose)
    ctx.save()
    if pose.turn:
        mid = _towards(j.hip, pose.lean, TORSO * 0.35, up=True)
        ctx.translate(*mid)
        ctx.rotate(math.radians(pose.turn))
        ctx.translate(-mid[0], -mid[1])
    _arm(ctx, j.arms["far"], 0.22)
    _leg(ctx, j.legs["far"], 0.22)
    _torso(ctx, j, pose)
    _leg(ctx, j.legs["near"], 0.0)
    _head(ctx, j, pose)
    if pose.staff is not None:
        _staff(ctx, j.arms["near"][2], pose.staff)
    _arm(ctx, j.arms["near"], 0.0)
    ctx.restore()
