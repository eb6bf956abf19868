"""The stage selection: markers, the task bubble, the 24 task pictures and the three buttons.

Each task picture states its stage's goal from the stage table; gold goals are shown as the HUD
counts gold, the jewel value divided by 20.
"""

from __future__ import annotations

import math

from art import buttons as bt
from art import canvas as cv
from art import hud
from art import icons
from art import palette as pal
from art import text
from art.registry import draws

# The stage table of the game: goal type and goal value, by stage index 0 to 23.
STAGE_TASKS = [
    (1, 1600), (2, 5000), (3, 12), (4, 5), (1, 1100), (2, 12000), (3, 25), (5, 12),
    (1, 1800), (2, 25000), (3, 50), (6, 18), (1, 2400), (2, 35000), (3, 65), (4, 25),
    (1, 3800), (2, 55000), (3, 100), (5, 38), (1, 5400), (2, 75000), (3, 135), (6, 60),
]
# Jewel value per gold on the HUD.
VALUE_PER_GOLD = 20


def goal_text(goal_type: int, value: int) -> str:
    if goal_type == 1:
        return f"Collect {value // VALUE_PER_GOLD} gold"
    if goal_type == 2:
        return f"Run {value} m"
    noun = {3: "enemies", 4: "golems", 5: "goblins", 6: "mushrooms"}[goal_type]
    return f"Defeat {value} {noun}"


@draws("task{1..24}.png")
def task(name: str) -> cv.Canvas:
    stage = int(name[4:-4])
    goal_type, value = STAGE_TASKS[stage - 1]

    def paint(ctx) -> None:
        hud.goal_icon(ctx, goal_type, 22, 28, 30)
        text.draw(ctx, f"Stage {stage}", 44, 15, 13, pal.GOLD_LIGHT, pal.PANEL_RIM, align="left", shadow=0)
        text.draw(ctx, goal_text(goal_type, value), 44, 37, 15, pal.WHITE, pal.INK, align="left", max_width=104)

    canvas = cv.Canvas(152, 56)
    paint(canvas.ctx)
    return canvas


@draws("taskBoard.png")
def task_bubble(name: str) -> cv.Canvas:
    """A speech bubble whose tail points down-left at the marker; the task sits at (82, 35)."""
    def paint(ctx) -> None:
        w, h = 170, 76
        ctx.new_path()
        cv.rounded_rect(ctx, 2, 2, w - 4, h - 12, 14)
        cv.paint(ctx, cv.shaded(2, h - 10, pal.hex_colour("#5b3f8f")), pal.INK, 2.8)
        cv.polygon(ctx, [(14, h - 12), (4, h - 1), (30, h - 12)])
        cv.paint(ctx, pal.hex_colour("#4a3178"), pal.INK, 2.4)
        cv.stroke(ctx, [(15, h - 13.5), (29, h - 13.5)], 3, pal.hex_colour("#4a3178"))
        cv.gloss(ctx, 10, 4, w - 20, 18, 0.3)

    return cv.with_shadow(170, 78, paint, dy=2, radius=2)


def _pin(ctx, colour, size: float, star: bool) -> None:
    w = size
    cx, top = w / 2 + 3, 3
    ctx.new_path()
    ctx.arc(cx, top + w * 0.45, w * 0.45, 3.5, 2 * math.pi - 0.36)
    ctx.line_to(cx, top + w * 1.25)
    ctx.close_path()
    cv.paint(ctx, cv.rgrad(cx, top + w * 0.35, w * 0.6, pal.lighten(colour, 0.5), colour, fx=cx - 4, fy=top + 6),
             pal.ink_of(colour), 2.6)
    if star:
        cv.star(ctx, cx, top + w * 0.45, w * 0.26, w * 0.12)
        cv.paint(ctx, pal.WHITE, pal.GOLD_DARK, 1.4)
    else:
        cv.circle(ctx, cx, top + w * 0.45, w * 0.17)
        cv.paint(ctx, pal.WHITE, pal.ink_of(colour), 1.6)


@draws("index.png")
def marker(name: str) -> cv.Canvas:
    return cv.with_shadow(42, 52, lambda ctx: _pin(ctx, pal.JADE, 34, False), dy=2, radius=2)


@draws("contentIndex.png")
def newest_marker(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        cv.circle(ctx, 26, 22, 24)
        ctx.set_source(cv.rgrad(26, 22, 24, pal.GOLD_LIGHT, pal.GOLD, 0.9, 0))
        ctx.fill()
        ctx.translate(2, 0)
        _pin(ctx, pal.GOLD, 42, True)

    return cv.with_shadow(52, 62, paint, dy=2, radius=2)


BUTTONS = {
    "chooseReturn.png": bt.Button(120, 62, "Back", pal.BUTTON_STOP, icons.home, "pill", icon_size=26),
    "chooseMenu.png": bt.Button(180, 72, "Go!", pal.BUTTON_GO, icons.play, "pill", icon_size=30),
    "chooseShop.png": bt.Button(150, 64, "Shop", pal.BUTTON_GOLD, icons.cart, "pill", icon_size=30),
}
TABLE = bt.pairs(BUTTONS, {"chooseLock.png": "chooseMenu.png"})
draws(*TABLE)(bt.family(TABLE))
