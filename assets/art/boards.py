"""The pause board and the result board, with their buttons, titles and stars.

The result board picture is 460 × 250: the game places the stars at (187 + 44 i, 160) and the gold
label at (228, 111) on it, and its buttons around it, so those spots are left clear.
"""

from __future__ import annotations

from art import buttons as bt
from art import canvas as cv
from art import icons
from art import palette as pal
from art import text
from art.registry import draws


def board(ctx, x, y, w, h, title: str = "", radius: float = 22) -> None:
    """The common board: parchment inside a wooden rim, an optional ribbon title on top."""
    cv.rounded_rect(ctx, x, y, w, h, radius)
    cv.paint(ctx, cv.shaded(y, y + h, pal.PANEL_EDGE), pal.PANEL_RIM, 3.0)
    cv.rounded_rect(ctx, x + 9, y + 9, w - 18, h - 18, radius - 8)
    cv.paint(ctx, cv.vgrad(y, y + h, pal.PANEL, pal.hex_colour("#f7deb0")), pal.darken(pal.PANEL_EDGE, 0.2), 1.8)
    for cx, cy in ((x + 16, y + 16), (x + w - 16, y + 16), (x + 16, y + h - 16), (x + w - 16, y + h - 16)):
        cv.circle(ctx, cx, cy, 3.2)
        cv.paint(ctx, pal.GOLD, pal.PANEL_RIM, 1.4)
    if title:
        ribbon(ctx, x + w / 2, y + 4, min(w * 0.7, 260), title)


def ribbon(ctx, cx, cy, width, title, colour=pal.RED) -> None:
    h = 34
    for side in (-1, 1):
        tail_x = cx + side * width / 2
        cv.polygon(ctx, [(tail_x - side * 10, cy - h / 2 + 8), (tail_x + side * 22, cy - h / 2 + 8),
                         (tail_x + side * 12, cy + 4 + 4), (tail_x + side * 22, cy + h / 2 + 8),
                         (tail_x - side * 10, cy + h / 2 + 8)])
        cv.paint(ctx, pal.darken(colour, 0.25))
    cv.rounded_rect(ctx, cx - width / 2, cy - h / 2, width, h, 6)
    cv.paint(ctx, cv.shaded(cy - h / 2, cy + h / 2, colour))
    text.draw(ctx, title, cx, cy, 20, max_width=width - 20)


@draws("pauseBoard.png")
def pause_board(name: str) -> cv.Canvas:
    """Spans the right side of the screen, from x 556 to 800 and from its top down to y 10."""
    def paint(ctx) -> None:
        board(ctx, 4, 30, 236, 426, "Paused")

    return cv.with_shadow(244, 466, paint, dy=4, radius=4)


@draws("passBoard.png")
def result_board(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        board(ctx, 4, 4, 452, 238)
        # Three star sockets where the won stars appear, and a coin by the gold label.
        for i in range(3):
            cv.star(ctx, 187 + 44 * i, 250 - 160, 19, 8.5)
            cv.paint(ctx, pal.hex_colour("#e6c794"), pal.darken(pal.PANEL_EDGE, 0.3), 2.0)
        cv.rounded_rect(ctx, 160, 250 - 111 - 16, 136, 32, 16)
        cv.paint(ctx, pal.hex_colour("#5a3a28"), pal.PANEL_RIM, 2.0)
        icons.coin(ctx, 176, 250 - 111, 22)
        text.draw(ctx, "GOLD", 96, 250 - 111, 16, pal.GOLD_LIGHT, pal.PANEL_RIM, max_width=60)

    return cv.with_shadow(460, 250, paint, dy=4, radius=4)


def _title(label: str, colour) -> cv.Canvas:
    def paint(ctx) -> None:
        ribbon(ctx, 160, 40, 230, "", colour)
        text.draw(ctx, label, 160, 38, 38, pal.WHITE, pal.INK, fill_bottom=pal.GOLD_LIGHT)

    return cv.with_shadow(320, 90, paint, dy=3, radius=3)


@draws("win.png")
def win(name: str) -> cv.Canvas:
    return _title("You Win!", pal.JADE)


@draws("lose.png")
def lose(name: str) -> cv.Canvas:
    return _title("Try Again", pal.hex_colour("#7a5ab0"))


@draws("star.png")
def star(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        cv.star(ctx, 22, 22, 20, 9)
        cv.paint(ctx, cv.rgrad(22, 20, 22, pal.GOLD_LIGHT, pal.GOLD, fx=16, fy=12), pal.GOLD_DARK, 2.4)
        cv.gloss(ctx, 12, 8, 14, 9, 0.7)

    return cv.with_shadow(44, 44, paint, dy=2, radius=2)


PAUSE_BUTTONS = {
    "continueMenu.png": bt.Button(164, 84, "Continue", pal.BUTTON_GO, icons.play, "box", icon_size=28),
    "restartMenu.png": bt.Button(164, 84, "Restart", pal.BUTTON_INFO, icons.restart, "box", icon_size=30),
    "returnMenu.png": bt.Button(164, 84, "Menu", pal.BUTTON_STOP, icons.home, "box", icon_size=30),
}
# Again and Next stand on their spots with 12 % of their height below them, under the gold label:
# at 46 px high their tops stay a few pixels below the label's digits (a taller button covers them).
RESULT_BUTTONS = {
    "overRestarMenu.png": bt.Button(92, 46, "Again", pal.BUTTON_INFO, icons.restart, "box", icon_size=20,
                                    text_size=14),
    "nextMenu.png": bt.Button(92, 46, "Next", pal.BUTTON_GO, icons.arrow_right, "box", icon_size=20,
                              text_size=14),
    "overReturnMain.png": bt.Button(66, 66, "", pal.BUTTON_STOP, icons.home, "round", icon_size=30),
}
TABLE = bt.pairs(PAUSE_BUTTONS) | bt.pairs(RESULT_BUTTONS, {"overRestartMenuLock.png": "overRestarMenu.png"})
TABLE["nextDisable.png"] = (RESULT_BUTTONS["nextMenu.png"], "disabled")
draws(*TABLE)(bt.family(TABLE))
