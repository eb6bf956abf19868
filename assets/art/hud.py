"""The pictures over a run: the controls, item buttons, power bar, goal board, lives and warnings.

Sizes follow where the game places them: the item buttons carry a dark badge where their count
label stands (55, 11 from their lower-left corner); the goal board's track runs under the marker's
path (x 38 to 166, y 15) and its icon sits at (100, 40); the power bar's orb is under the power glow.
"""

from __future__ import annotations

import math

from art import buttons as bt
from art import canvas as cv
from art import enemies as en
from art import icons
from art import palette as pal
from art import text
from art.registry import draws


def _badge(ctx, box) -> None:
    """The dark disc under an item button's count (at 55, 11 from the button's lower-left)."""
    x, y, w, h = box
    cv.circle(ctx, 55, 70 - 11, 10)
    cv.paint(ctx, pal.hex_colour("#3a2a48"), pal.WHITE, 1.8)


CONTROLS = {
    "attMenu.png": bt.Button(112, 112, "ATTACK", pal.RED, icons.sword, "round", icon_size=58, stack=True),
    "jumpMenu.png": bt.Button(112, 112, "JUMP", pal.BLUE, icons.arrow_up, "round", icon_size=40, stack=True),
    "bigMenu.png": bt.Button(70, 70, "", pal.GOLD, icons.pill, "box", icon_size=34, extra=_badge),
    "protectMenu.png": bt.Button(70, 70, "", pal.SKY, icons.shield, "box", icon_size=36, extra=_badge),
    "shopMenu.png": bt.Button(104, 56, "Shop", pal.BUTTON_GOLD, icons.cart, "pill", icon_size=26),
    "pause.png": bt.Button(56, 56, "", pal.BLUE, icons.pause_bars, "round", icon_size=24),
}
draws(*bt.pairs(CONTROLS))(bt.family(bt.pairs(CONTROLS)))


@draws("CD.png")
def cooldown(name: str) -> cv.Canvas:
    """The shade the radial cool-down sweeps over the attack button's face."""
    canvas = cv.Canvas(112, 112)
    face = 112 - 2 * bt.MARGIN
    cv.ellipse(canvas.ctx, 56, bt.MARGIN - 1 + (face - bt.LIP) / 2, face / 2, (face - bt.LIP) / 2)
    canvas.ctx.set_source_rgba(*pal.hex_colour("#20142c"), 0.6)
    canvas.ctx.fill()
    return canvas


@draws("blood.png")
def life(name: str) -> cv.Canvas:
    return cv.with_shadow(42, 40, lambda ctx: icons.heart(ctx, 21, 19, 32), dy=2, radius=2)


# ---- the revival button and its countdown bar ------------------------------------------------------


def _revive_face(ctx, box) -> None:
    x, y, w, h = box
    icons.pill(ctx, x + 34, y + h * 0.42, 34)
    text.draw(ctx, "Revive!", x + w * 0.6, y + h * 0.34, 26, max_width=w - 80)
    text.draw(ctx, "use one power pill", x + w * 0.6, y + h * 0.68, 12, pal.GOLD_LIGHT, max_width=w - 80)


REVIVE = {"isProtect.png": bt.Button(230, 100, "", pal.JADE, None, "box", extra=_revive_face)}
draws(*bt.pairs(REVIVE))(bt.family(bt.pairs(REVIVE)))


@draws("protectTimer.png")
def revive_timer(name: str) -> cv.Canvas:
    """Drawn along the revival button's bottom edge; the bar empties toward its left end."""
    canvas = cv.Canvas(230, 12)
    ctx = canvas.ctx
    cv.rounded_rect(ctx, 6, 1, 218, 10, 5)
    cv.paint(ctx, cv.lgrad(6, 0, 224, 0, pal.RED, pal.GOLD), pal.INK, 1.8)
    cv.gloss(ctx, 10, 1.5, 210, 4, 0.6)
    return canvas


# ---- the power bar -----------------------------------------------------------------------------------

BAR_W, BAR_H = 240, 50
ORB = (23.0, BAR_H - 30.0)  # under the power glow at (319, 80), 296 + 23 and 50 + 30
TRACK = (38.0, 14.0, 196.0, 22.0)  # x, y, w, h in canvas coordinates


@draws("power_bar.png")
def power_bar(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        x, y, w, h = TRACK
        cv.rounded_rect(ctx, x - 6, y - 5, w + 10, h + 10, (h + 10) / 2)
        cv.paint(ctx, cv.shaded(y - 5, y + h + 5, pal.PANEL_EDGE), pal.PANEL_RIM)
        cv.rounded_rect(ctx, x, y, w - 2, h, h / 2)
        cv.paint(ctx, pal.hex_colour("#3a2a48"), pal.PANEL_RIM, 1.6)
        for k in range(1, 5):
            tx = x + (w - 2) * k / 5
            cv.stroke(ctx, [(tx, y + 4), (tx, y + h - 4)], 1.2, pal.WHITE, 0.25)
        cv.circle(ctx, *ORB, 20)
        cv.paint(ctx, cv.shaded(ORB[1] - 20, ORB[1] + 20, pal.PANEL_EDGE), pal.PANEL_RIM)
        cv.circle(ctx, *ORB, 14)
        cv.paint(ctx, pal.hex_colour("#3a2a48"), pal.PANEL_RIM, 1.6)

    return cv.with_shadow(BAR_W, BAR_H, paint, dy=2, radius=2)


@draws("power_progress.png")
def power_progress(name: str) -> cv.Canvas:
    """The fill, revealed from the left: the orb lights first, then the track."""
    canvas = cv.Canvas(BAR_W, BAR_H)
    ctx = canvas.ctx
    x, y, w, h = TRACK
    cv.circle(ctx, *ORB, 12)
    cv.paint(ctx, cv.rgrad(*ORB, 12, pal.WHITE, pal.GOLD, fx=ORB[0] - 4, fy=ORB[1] - 4), width=0)
    cv.star(ctx, ORB[0], ORB[1], 8, 3.4)
    cv.paint(ctx, pal.GOLD_LIGHT, pal.GOLD_DARK, 1.2)
    cv.rounded_rect(ctx, x + 2, y + 2, w - 6, h - 4, (h - 4) / 2)
    cv.paint(ctx, cv.lgrad(x, 0, x + w, 0, pal.JADE, pal.GOLD), width=0)
    cv.gloss(ctx, x + 6, y + 3, w - 14, h * 0.4, 0.65)
    return canvas


# ---- the goal board ------------------------------------------------------------------------------------

BOARD_W, BOARD_H = 190, 72
ICON = (100.0, BOARD_H - 40.0)
TRACK_Y = BOARD_H - 15.0


@draws("taskBoardInGame.png")
def goal_board(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        cv.rounded_rect(ctx, 3, 3, BOARD_W - 6, BOARD_H - 8, 14)
        cv.paint(ctx, cv.shaded(3, BOARD_H, pal.PANEL), pal.PANEL_RIM, 3.0)
        cv.rounded_rect(ctx, 30, TRACK_Y - 4, 142, 8, 4)
        cv.paint(ctx, pal.hex_colour("#d7b27a"), pal.PANEL_RIM, 1.6)
        for k in range(7):
            cv.circle(ctx, 38 + k * 128 / 6, TRACK_Y, 1.6)
            cv.paint(ctx, pal.PANEL_RIM, width=0)
        icons.flag(ctx, 174, TRACK_Y - 10, 22)

    return cv.with_shadow(BOARD_W, BOARD_H, paint, dy=2, radius=2)


@draws("taskIndex.png")
def goal_marker(name: str) -> cv.Canvas:
    """A little runner's head that travels along the goal track."""
    def paint(ctx) -> None:
        cv.circle(ctx, 14, 14, 10.5)
        cv.paint(ctx, cv.rgrad(14, 12, 12, pal.lighten(pal.SKIN, 0.3), pal.SKIN), width=2.2)
        ctx.new_path()
        ctx.arc(14, 14, 10, math.pi * 1.05, math.pi * 1.95)
        ctx.close_path()
        cv.paint(ctx, pal.HAIR, width=2.0)
        cv.stroke(ctx, [(4.5, 10), (23.5, 10)], 3.0, pal.RED)
        cv.circle(ctx, 18, 15, 1.8)
        cv.paint(ctx, pal.INK, width=0)

    return cv.with_shadow(28, 28, paint, dy=1.5, radius=1)


@draws("taskTypeDone.png")
def goal_done(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        ctx.translate(37, 19)
        ctx.rotate(-0.18)
        cv.rounded_rect(ctx, -32, -13, 64, 26, 6)
        cv.paint(ctx, pal.lighten(pal.RED, 0.85), pal.RED, 3.0)
        text.draw(ctx, "DONE!", 0, 0, 17, pal.RED, pal.WHITE, outline=1.2, shadow=0)

    return cv.with_shadow(74, 40, paint, dy=2, radius=2)


GOALS = {
    1: ("Gold", lambda ctx, x, y, s: icons.coin(ctx, x, y, s)),
    2: ("Distance", lambda ctx, x, y, s: icons.boot(ctx, x, y, s)),
    3: ("Enemies", lambda ctx, x, y, s: icons.sword(ctx, x, y, s * 0.95)),
    4: ("Golems", lambda ctx, x, y, s: en.golem_head(ctx, x, y, s / 30)),
    5: ("Goblins", lambda ctx, x, y, s: en.goblin_head(ctx, x, y + s * 0.12, s / 34)),
    6: ("Mushrooms", lambda ctx, x, y, s: en.mushroom_cap(ctx, x, y + s * 0.25, s * 1.2, s * 0.5)),
}


def goal_icon(ctx, kind: int, x: float, y: float, size: float) -> None:
    GOALS[kind][1](ctx, x, y, size)


@draws("taskType{1..6}.png")
def goal_type(name: str) -> cv.Canvas:
    kind = int(name[8:-4])
    label, _ = GOALS[kind]

    def paint(ctx) -> None:
        goal_icon(ctx, kind, 20, 20, 28)
        text.draw(ctx, label, 40, 20, 17, pal.WHITE, pal.INK, align="left", max_width=82)

    return cv.with_shadow(124, 40, paint, dy=1.5, radius=1)


# ---- warnings and the hurt overlay ---------------------------------------------------------------------


@draws("fireWarnning.png")
def fire_warning(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        for k, (dx, h) in enumerate(((-14, 16), (0, 22), (14, 16))):
            ctx.new_path()
            ctx.move_to(38 + dx - 7, 24)
            ctx.curve_to(38 + dx - 6, 24 - h * 0.6, 38 + dx + 2, 24 - h * 0.7, 38 + dx, 24 - h)
            ctx.curve_to(38 + dx + 8, 24 - h * 0.5, 38 + dx + 8, 22, 38 + dx + 7, 24)
            ctx.close_path()
            cv.paint(ctx, cv.vgrad(24 - h, 24, pal.GOLD_LIGHT, pal.ORANGE), pal.darken(pal.RED, 0.3), 1.8)
        cv.polygon(ctx, [(38, 14), (72, 72), (4, 72)])
        cv.paint(ctx, cv.vgrad(14, 72, pal.GOLD_LIGHT, pal.GOLD), pal.darken(pal.RED, 0.2), 4.0)
        text.draw(ctx, "!", 38, 52, 34, pal.RED, pal.WHITE, outline=1.5, shadow=0)

    return cv.with_shadow(78, 80, paint, dy=2, radius=2)


@draws("hurt.png")
def hurt_overlay(name: str) -> cv.Canvas:
    """A red vignette: clear in the middle, deepening toward the edges of the screen."""
    canvas = cv.Canvas(800, 480)
    ctx = canvas.ctx
    ctx.save()
    ctx.translate(400, 240)
    ctx.scale(1.0, 0.62)
    gradient = cv.rgrad(0, 0, 520, pal.RED, pal.darken(pal.RED, 0.3), 0.0, 0.85)
    gradient.add_color_stop_rgba(0.55, *pal.RED, 0.0)
    ctx.restore()
    ctx.save()
    ctx.translate(400, 240)
    ctx.scale(1.0, 0.62)
    ctx.set_source(gradient)
    ctx.paint()
    ctx.restore()
    return canvas
