"""The daily sign-in board: seven day cells with their rewards, the frame, the buttons and marks.

The board (520 × 400) is shown centred at (400, 250), so a day cell centred at (X, Y) on the screen
is at (X − 140, 450 − Y) on the picture; the game puts today's highlight and the signed marks there.
"""

from __future__ import annotations

from art import boards
from art import buttons as bt
from art import canvas as cv
from art import icons
from art import palette as pal
from art import text
from art.registry import draws

BOARD_W, BOARD_H = 520, 400
CELLS = [(252, 289), (350, 289), (449, 289), (547, 289), (302, 179), (400, 179), (499, 179)]
REWARDS = [300, 500, 800, 1000, 1200, 1400, 1600]
CELL_W, CELL_H = 86, 96
# The subtitle under the ribbon ends this far right on the board picture, clear of the close button
# (centred at x 482 of the picture, 29 px round).
SUBTITLE_X, SUBTITLE_WIDTH = 236, 380
# Where the board's rim is on the frame picture: the frame (560 × 440) is shown centred at (400, 240),
# the board (520 × 400) at (400, 250), and the board draws its rim 6 px in from its sides and 26 px
# down from its top (room for the ribbon).
RIM_LEFT, RIM_TOP = 20 + 6, 10 + 26
RIM_W, RIM_H = BOARD_W - 12, BOARD_H - 32
# The close button on the frame picture, whose corner stud is left out.
CLOSE_ON_FRAME = (622 - 120, 460 - 380)


def cell_centre(day: int) -> tuple[float, float]:
    x, y = CELLS[day]
    return x - (400 - BOARD_W / 2), (250 + BOARD_H / 2) - y


@draws("signBackground1.png")
def sign_board(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        boards.board(ctx, 6, 26, BOARD_W - 12, BOARD_H - 32, "Daily Reward")
        # Left of the close button, which the game stands at (622, 380): over the board's top right.
        text.draw(ctx, "Sign in every day: the row pays more each day!", SUBTITLE_X, 72, 15,
                  pal.PANEL_RIM, None, shadow=0, max_width=SUBTITLE_WIDTH)
        for day in range(7):
            cx, cy = cell_centre(day)
            last = day == 6
            colour = pal.hex_colour("#ffe2a8") if not last else pal.hex_colour("#ffd0e0")
            cv.rounded_rect(ctx, cx - CELL_W / 2, cy - CELL_H / 2, CELL_W, CELL_H, 12)
            cv.paint(ctx, cv.shaded(cy - CELL_H / 2, cy + CELL_H / 2, colour), pal.PANEL_RIM, 2.4)
            text.draw(ctx, f"Day {day + 1}", cx, cy - 32, 15, pal.WHITE, pal.PANEL_RIM)
            pile = 1 + day // 2
            for k in range(pile):
                icons.coin(ctx, cx - (pile - 1) * 7 + k * 14, cy - 2 - (k % 2) * 4, 24)
            text.draw(ctx, str(REWARDS[day]), cx, cy + 30, 18, pal.GOLD_LIGHT, pal.INK, fill_bottom=pal.ORANGE)

    return cv.with_shadow(BOARD_W, BOARD_H, paint, dy=4, radius=4)


@draws("signBackground2.png")
def sign_frame(name: str) -> cv.Canvas:
    """Ornaments over the board's rim (drawn above everything, so its middle stays clear)."""
    canvas = cv.Canvas(560, 440)
    ctx = canvas.ctx
    ox, oy = RIM_LEFT, RIM_TOP
    # A jade stud on each corner of the rim, inside the board's edge; none under the close button.
    inset = 15
    for x, y in ((ox + inset, oy + inset), (ox + RIM_W - inset, oy + inset), (ox + inset, oy + RIM_H - inset),
                 (ox + RIM_W - inset, oy + RIM_H - inset)):
        if abs(x - CLOSE_ON_FRAME[0]) < 60 and abs(y - CLOSE_ON_FRAME[1]) < 60:
            continue
        cv.circle(ctx, x, y, 12)
        cv.paint(ctx, cv.rgrad(x, y, 12, pal.lighten(pal.RED, 0.4), pal.RED), pal.INK, 2.4)
        icons.jade(ctx, x, y, 11)
    # Two lanterns hang over the board's top, either side of the ribbon.
    top = oy - 26
    for x in (ox + 54, ox + RIM_W - 54):
        cv.stroke(ctx, [(x, 0), (x, top + 10)], 2, pal.PANEL_RIM)
        cv.ellipse(ctx, x, top + 22, 11, 14)
        cv.paint(ctx, cv.vgrad(top + 8, top + 36, pal.lighten(pal.RED, 0.3), pal.RED), pal.INK, 2.2)
        cv.rounded_rect(ctx, x - 6, top + 6, 12, 4, 1.5)
        cv.paint(ctx, pal.GOLD, pal.INK, 1.4)
        cv.stroke(ctx, [(x, top + 36), (x, top + 48)], 2.4, pal.GOLD)
    return canvas


@draws("signContentDay.png")
def today(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        w, h = CELL_W + 10, CELL_H + 10
        cv.rounded_rect(ctx, 4, 4, w, h, 15)
        ctx.set_source_rgb(*pal.GOLD)
        ctx.set_line_width(5)
        ctx.stroke()
        cv.rounded_rect(ctx, 4, 4, w, h, 15)
        ctx.set_source(cv.rgrad(4 + w / 2, 4 + h / 2, h * 0.7, pal.GOLD_LIGHT, pal.GOLD_LIGHT, 0.0, 0.45))
        ctx.fill()
        for x, y in ((6, 6), (w + 2, 6), (6, h + 2), (w + 2, h + 2)):
            cv.star(ctx, x, y, 8, 3, 4)
            cv.paint(ctx, pal.WHITE, pal.GOLD_DARK, 1.2)

    canvas = cv.Canvas(CELL_W + 18, CELL_H + 18)
    paint(canvas.ctx)
    return canvas


@draws("signSign.png")
def signed(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        cv.circle(ctx, 24, 24, 19)
        cv.paint(ctx, cv.rgrad(24, 24, 20, pal.lighten(pal.RED, 0.3), pal.RED), pal.INK, 2.4)
        icons.check(ctx, 24, 25, 24)

    return cv.with_shadow(50, 50, paint, dy=2, radius=2)


BUTTONS = {
    "signClose.png": bt.Button(58, 58, "", pal.BUTTON_STOP, icons.cross, "round", icon_size=26),
    "sign.png": bt.Button(200, 68, "Sign in", pal.BUTTON_GO, icons.check, "pill", icon_size=28),
}
TABLE = bt.pairs(BUTTONS)
TABLE["signDisable.png"] = (BUTTONS["sign.png"], "disabled")
draws(*TABLE)(bt.family(TABLE))
