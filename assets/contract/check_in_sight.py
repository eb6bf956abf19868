"""The in-sight section of the contract check: pictures laid where the game lays them leave in sight
what a player needs.

- the result board's Again, Next and return buttons leave its gold label and its stars clear;
- the sign-in board's ornaments (its frame picture) lie on the board, not off its edges;
- the gold store, slid in over the shop, covers the shop's title ribbon;
- the lottery box's price label stands on one plain tag, not across a border between rows;
- the pet's row shows no "FREE" beside the button that takes the OWNED mark.

Positions are design points with the origin at the lower left, as the game's layout gives them.
"""

from __future__ import annotations

import pathlib

import numpy as np
from PIL import Image


class Placed:
    """A picture at its place on the screen: its lower-left corner at (left, bottom)."""

    def __init__(self, res: pathlib.Path, name: str, x: float, y: float, anchor=(0.5, 0.5)):
        with Image.open(res / name) as image:
            self.pixels = np.asarray(image.convert("RGBA"), dtype=np.int32)
        self.height, self.width = self.pixels.shape[:2]
        self.left = x - anchor[0] * self.width
        self.bottom = y - anchor[1] * self.height

    def region(self, x0: float, y0: float, x1: float, y1: float) -> np.ndarray:
        """The pixels under the screen rectangle (x0, y0)–(x1, y1); outside the picture, none."""
        c0 = int(round(max(x0 - self.left, 0)))
        c1 = int(round(min(x1 - self.left, self.width)))
        r0 = int(round(max(self.bottom + self.height - y1, 0)))
        r1 = int(round(min(self.bottom + self.height - y0, self.height)))
        if c1 <= c0 or r1 <= r0:
            return np.zeros((0, 0, 4), np.int32)
        return self.pixels[r0:r1, c0:c1]

    def covers(self, x0: float, y0: float, x1: float, y1: float, alpha: int = 40) -> int:
        """How many pixels of the rectangle this picture draws over (alpha above `alpha`)."""
        return int(np.count_nonzero(self.region(x0, y0, x1, y1)[:, :, 3] > alpha))


def _result_board(res: pathlib.Path) -> list[str]:
    # The board's own node rests with its origin at the screen's; its picture is centred at
    # (400, 240), so a spot (x, y) on the picture is at (x + 170, y + 115).
    picture_x, picture_y = 400 - 460 / 2, 240 - 250 / 2
    buttons = [
        Placed(res, "overRestarMenu.png", 345, 169, (0.5, 0.12)),
        Placed(res, "nextMenu.png", 463, 169, (0.5, 0.12)),
        Placed(res, "overReturnMain.png", 246, 310, (0.5, 0.12)),
    ]
    # Five digits of "doneNum.png" (10 × 19) centred on the label's spot, and the three stars.
    label_x, label_y = picture_x + 228, picture_y + 111
    spots = {"the gold label": (label_x - 25, label_y - 9.5, label_x + 25, label_y + 9.5)}
    for i in range(3):
        x, y = picture_x + 187 + 44 * i, picture_y + 160
        spots[f"star {i + 1}"] = (x - 18, y - 18, x + 18, y + 18)
    problems = []
    for what, rect in spots.items():
        for button, name in zip(buttons, ("Again", "Next", "return")):
            if button.covers(*rect):
                problems.append(f"the result board's {name} button covers {what}")
    return problems


def _on_screen(placed: Placed) -> np.ndarray:
    """The picture's alpha laid on the 800 × 480 screen (row 0 at the top), whole pixels."""
    screen = np.zeros((480, 800), np.int32)
    left, top = int(round(placed.left)), int(round(480 - placed.bottom - placed.height))
    r0, c0 = max(top, 0), max(left, 0)
    r1, c1 = min(top + placed.height, 480), min(left + placed.width, 800)
    if r1 > r0 and c1 > c0:
        screen[r0:r1, c0:c1] = placed.pixels[r0 - top : r1 - top, c0 - left : c1 - left, 3]
    return screen


def _sign_board(res: pathlib.Path) -> list[str]:
    board = Placed(res, "signBackground1.png", 400, 250)
    frame = Placed(res, "signBackground2.png", 400, 240)
    # The frame's ornaments may hang above the board (the lanterns), never beside or below it: in
    # each column, every one of its pixels lower than the board's top there lies on the board.
    on_board = _on_screen(board) > 128
    ornament = _on_screen(frame) > 128
    rows = np.arange(480)[:, None]
    first = np.where(on_board.any(axis=0), on_board.argmax(axis=0), 480)[None, :]
    off = ornament & ~on_board & (rows > first)
    if np.any(off):
        row, column = np.argwhere(off)[0]
        return [f"signBackground2.png draws off the sign-in board at ({column}, {480 - row})"]
    return []


def _gold_store(res: pathlib.Path) -> list[str]:
    store = Placed(res, "moreJewelBackground.png", 400, 250)
    # The shop's title ribbon: 230 wide and 34 high, centred at (285, 436), its tails beside it.
    region = store.region(160, 415, 410, 453)
    if region.shape[:2] != (38, 250) or np.any(region[:, :, 3] < 160):
        return ["the gold store does not cover the shop's title ribbon"]
    return []


def _shop(res: pathlib.Path) -> list[str]:
    shop = Placed(res, "shopBackground.jpg", 400, 240)
    problems = []
    # The box's price: four digits of "shopNum2.png" (8 × 15) from (670, 265). Under them the
    # background is one plain colour; a border between rows would run through the digits.
    price = shop.region(670, 265, 702, 280)[:, :, :3]
    if np.ptp(price.reshape(-1, 3), axis=0).max() > 48:
        problems.append("the box's price label stands across a border of the shop's background")
    # Left of the pet's button (centred at (675, 54), 124 × 56): the words of the row, no jade-green
    # "FREE".
    tag = shop.region(550, 40, 612, 68)[:, :, :3]
    green = (tag[:, :, 1] > tag[:, :, 0] + 40) & (tag[:, :, 1] > tag[:, :, 2] + 20)
    if np.count_nonzero(green) > 10:
        problems.append("the pet's row shows FREE beside the button that takes the OWNED mark")
    return problems


def check(res_dir: pathlib.Path) -> list[str]:
    res = pathlib.Path(res_dir)
    return _result_board(res) + _sign_board(res) + _gold_store(res) + _shop(res)
