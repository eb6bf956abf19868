"""The gold-pack store: a panel of six packs (their amounts read from the tunables) and buttons.

The panel (580 × 440) is shown centred at (400, 250); a pack button at (X, Y) on the screen is at
(X − 110, 470 − Y) on the picture, and each pack's picture and amount sit just above its button. Its
title ribbon lies exactly over the shop's own (the store slides in over the shop), so the two titles
never show together.
"""

from __future__ import annotations

from art import boards
from art import buttons as bt
from art import canvas as cv
from art import icons
from art import palette as pal
from art import text
from art import tunables
from art.registry import draws

W, H = 580, 440
PACKS = [(250, 270), (250, 135), (405, 270), (405, 135), (560, 270), (560, 135)]
# The picture's top edge on the screen (design points): it is shown centred at y 250.
TOP = 250 + H / 2
# The shop's title ribbon: centred at (285, 436) on the screen, 230 wide with its tails. The store's
# ribbon, centred on the store, is wide enough to cover it at the same height.
SHOP_TITLE_Y = 436
TITLE_WIDTH = 500


@draws("moreJewelBackground.png")
def store_panel(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        boards.board(ctx, 6, 54, W - 12, 350)
        boards.ribbon(ctx, W / 2, TOP - SHOP_TITLE_Y, TITLE_WIDTH, "Gold Store")
        for k, (x, y) in enumerate(PACKS):
            cx, button_y = x - 110, TOP - y
            top = button_y - 28 - 84
            cv.rounded_rect(ctx, cx - 66, top, 132, 86, 12)
            cv.paint(ctx, cv.shaded(top, top + 86, pal.hex_colour("#fff7e0")), pal.PANEL_RIM, 2.2)
            coins = 1 + k
            for c in range(coins):
                row, col = divmod(c, 4)
                per_row = min(coins - row * 4, 4)
                icons.coin(ctx, cx - (per_row - 1) * 11 + col * 22, top + 34 - row * 12, 26)
            if k >= 3:
                icons.jade(ctx, cx + 44, top + 22, 20)
            amount = tunables.value(f"Gold_Number_{k + 1}")
            text.draw(ctx, f"{amount} gold", cx, top + 68, 17, pal.GOLD_LIGHT, pal.INK, fill_bottom=pal.ORANGE,
                      max_width=120)

    return cv.with_shadow(W, H, paint, dy=4, radius=4)


BUTTONS = {
    "moreClose.png": bt.Button(58, 58, "", pal.BUTTON_STOP, icons.cross, "round", icon_size=26),
    "moreBuy.png": bt.Button(120, 48, "Take", pal.BUTTON_GO, icons.check, "pill", icon_size=22),
}
TABLE = bt.pairs(BUTTONS)
draws(*TABLE)(bt.family(TABLE))
