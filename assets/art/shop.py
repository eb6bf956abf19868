"""The shop: its background (which carries the goods' pictures and names), its buttons, the gold
button's shimmer, and the lottery box with its light, prize board and prizes.

Rows stand where the game puts their buttons (y = 318, 230, 142, 54 on the screen) and the item
counts (x = 140); the box price label goes at (670, 265), next to the coin drawn there.
"""

from __future__ import annotations

import math

import cairo

from art import boards
from art import buttons as bt
from art import canvas as cv
from art import icons
from art import palette as pal
from art import pet as pet_art
from art import text
from art import tunables
from art.registry import draws

ROWS = [
    (318, f"Power Pill ×{tunables.value('DaLiWan_Number')}", "Grow giant for a while and smash through everything.",
     "pill"),
    (230, "Lucky Box", "Open it for a surprise: pills, shields or lots of gold!", "box"),
    (142, f"Shield ×{tunables.value('JinZhongZhao_Number')}", "A bubble that blocks one hit from enemies or fire.",
     "shield"),
    (54, "Pet Phoenix", "Free: it draws in jewels and saves you from a fall.", "pet"),
]
# Rows whose goods cost nothing show "FREE" beside their button; the pet's button takes the OWNED
# mark once taken, so its row says it in its line instead.
FREE_TAG = ("pill", "shield")
# The box's price label stands with its lower-left corner at (670, 265), across the border between
# the pill's row and the box's: it gets a price tag of its own, hung over that border.
PRICE_TAG = (646, 480 - 265 - 18, 68, 22)


def chest(ctx, cx, base, w, h, open_amount: float) -> None:
    """A treasure chest standing on `base`; open_amount 0 closed, 1 lid thrown back."""
    body_top = base - h * 0.55
    if open_amount > 0:
        cv.ellipse(ctx, cx, body_top, w * 0.42, h * 0.16)
        ctx.set_source(cv.rgrad(cx, body_top, w * 0.5, pal.WHITE, pal.GOLD_LIGHT, 1.0, 0.2))
        ctx.fill()
        for k in range(7):
            a = math.radians(-160 + k * 23)
            cv.polygon(ctx, [(cx, body_top), (cx + w * math.cos(a - 0.06), body_top + w * math.sin(a - 0.06)),
                             (cx + w * math.cos(a + 0.06), body_top + w * math.sin(a + 0.06))])
            ctx.set_source_rgba(*pal.GOLD_LIGHT, 0.55)
            ctx.fill()
    cv.rounded_rect(ctx, cx - w / 2, body_top, w, base - body_top, 10)
    cv.paint(ctx, cv.shaded(body_top, base, pal.WOOD), pal.INK, 3.0)
    for x in (cx - w * 0.32, cx + w * 0.32):
        cv.rounded_rect(ctx, x - 8, body_top, 16, base - body_top, 3)
        cv.paint(ctx, cv.shaded(body_top, base, pal.GOLD), pal.INK, 2.2)
    lid_h = h * 0.42
    ctx.save()
    ctx.translate(cx, body_top)
    if open_amount > 0:
        ctx.translate(0, -lid_h * 0.9 * open_amount)
        ctx.scale(1, 1 - 0.55 * open_amount)
    ctx.new_path()
    ctx.move_to(-w / 2, 0)
    ctx.line_to(-w / 2, -lid_h * 0.45)
    ctx.curve_to(-w / 2, -lid_h * 1.1, w / 2, -lid_h * 1.1, w / 2, -lid_h * 0.45)
    ctx.line_to(w / 2, 0)
    ctx.close_path()
    cv.paint(ctx, cv.shaded(-lid_h, 0, pal.WOOD_LIGHT), pal.INK, 3.0)
    for x in (-w * 0.32, w * 0.32):
        cv.rounded_rect(ctx, x - 8, -lid_h * 0.85, 16, lid_h * 0.85, 3)
        cv.paint(ctx, cv.shaded(-lid_h, 0, pal.GOLD), pal.INK, 2.2)
    ctx.restore()
    if open_amount == 0:
        cv.rounded_rect(ctx, cx - 13, body_top - 10, 26, 26, 6)
        cv.paint(ctx, cv.shaded(body_top - 10, body_top + 16, pal.GOLD), pal.INK, 2.4)
        cv.circle(ctx, cx, body_top + 1, 4)
        cv.paint(ctx, pal.INK, width=0)
    else:
        for k in range(5):
            icons.coin(ctx, cx - 40 + k * 20, body_top - 8 - (k % 2) * 8, 22)
        icons.jade(ctx, cx + 4, body_top - 26, 28)


def _row_icon(ctx, kind: str, x: float, y: float) -> None:
    if kind == "pill":
        icons.pill(ctx, x, y, 52)
    elif kind == "box":
        chest(ctx, x, y + 26, 64, 54, 0)
    elif kind == "shield":
        icons.shield(ctx, x, y, 50)
    else:
        ctx.save()
        ctx.translate(x - 36, y - 38)
        ctx.scale(0.72, 0.72)
        pet_art.draw_pet(ctx, 0.5, 0)
        ctx.restore()


@draws("shopBackground.jpg")
def shop_background(name: str) -> cv.Canvas:
    canvas = cv.Canvas(800, 480)
    ctx = canvas.ctx
    ctx.rectangle(0, 0, 800, 480)
    ctx.set_source(cv.vgrad(0, 480, pal.hex_colour("#7a4a2a"), pal.hex_colour("#4a2a1a")))
    ctx.fill()
    for x in range(0, 800, 50):
        cv.stroke(ctx, [(x, 0), (x, 480)], 2, pal.hex_colour("#3a2012"), 0.5)
    # The shop's title banner and the gold counter's plate at the top.
    boards.ribbon(ctx, 285, 44, 230, "Jade Shop", pal.RED)
    cv.rounded_rect(ctx, 440, 70, 150, 34, 17)
    cv.paint(ctx, pal.hex_colour("#2a1a30"), pal.GOLD, 2.4)
    icons.coin(ctx, 458, 87, 26)
    for y, title, line, kind in ROWS:
        top = 480 - y - 40
        cv.rounded_rect(ctx, 30, top, 740, 80, 16)
        cv.paint(ctx, cv.shaded(top, top + 80, pal.PANEL), pal.PANEL_RIM, 3.0)
        cv.circle(ctx, 140, top + 36, 34)
        cv.paint(ctx, cv.rgrad(140, top + 36, 34, pal.WHITE, pal.PANEL_EDGE), pal.PANEL_RIM, 2.0)
        _row_icon(ctx, kind, 140, top + 32)
        # A plate under the owned count (the game shows counts for the pill and shield rows).
        if kind in ("pill", "shield"):
            cv.rounded_rect(ctx, 118, 480 - (y - 14) - 10, 44, 20, 10)
            cv.paint(ctx, pal.hex_colour("#2a1a30"), pal.WHITE, 1.6)
        text.draw(ctx, title, 205, top + 26, 22, pal.WHITE, pal.PANEL_RIM, align="left", fill_bottom=pal.GOLD_LIGHT)
        text.paragraph(ctx, line, 205, top + 44, 340, 13, pal.PANEL_RIM)
        if kind in FREE_TAG:
            text.draw(ctx, "FREE", 586, top + 40, 18, pal.JADE_LIGHT, pal.JADE_DARK)
    # Drawn after the rows, so that it lies over the border between them.
    x, y, w, h = PRICE_TAG
    cv.rounded_rect(ctx, x, y, w, h, h / 2)
    cv.paint(ctx, pal.hex_colour("#2a1a30"), pal.GOLD, 2.0)
    icons.coin(ctx, x + 12, y + h / 2, 16)
    return canvas


@draws("box.png")
def box_closed(name: str) -> cv.Canvas:
    return cv.with_shadow(274, 231, lambda ctx: chest(ctx, 137, 222, 210, 170, 0), dy=4, radius=4)


@draws("boxOpen.png")
def box_open(name: str) -> cv.Canvas:
    return cv.with_shadow(274, 231, lambda ctx: chest(ctx, 137, 222, 210, 150, 1.0), dy=4, radius=4)


@draws("boxLight.png")
def box_light(name: str) -> cv.Canvas:
    """Rays that the lottery box grows from nothing to five times this size while they turn."""
    canvas = cv.Canvas(128, 128)
    ctx = canvas.ctx
    ctx.translate(64, 64)
    for k in range(12):
        ctx.rotate(math.pi / 6)
        cv.polygon(ctx, [(0, 0), (64, -9), (64, 9)])
        ctx.set_source(cv.rgrad(0, 0, 64, pal.WHITE, pal.GOLD_LIGHT, 0.9, 0))
        ctx.fill()
    cv.circle(ctx, 0, 0, 26)
    ctx.set_source(cv.rgrad(0, 0, 26, pal.WHITE, pal.GOLD_LIGHT, 1, 0))
    ctx.fill()
    return canvas


@draws("boxBoard.png")
def prize_board(name: str) -> cv.Canvas:
    def paint(ctx) -> None:
        boards.board(ctx, 6, 30, 388, 264, "You got")

    return cv.with_shadow(400, 300, paint, dy=4, radius=4)


PRIZES = {
    1: ("Power pill +1", "pill"),
    2: ("Shield +1", "shield"),
    3: ("+1200 gold", 1200),
    4: ("+800 gold", 800),
    5: ("+400 gold", 400),
}


@draws("boxTool{1..5}.png")
def prize(name: str) -> cv.Canvas:
    label, what = PRIZES[int(name[7:-4])]

    def paint(ctx) -> None:
        if what == "pill":
            icons.pill(ctx, 110, 36, 58)
        elif what == "shield":
            icons.shield(ctx, 110, 36, 58)
        else:
            count = {400: 3, 800: 5, 1200: 7}[what]
            for k in range(count):
                row = k // 4
                icons.coin(ctx, 110 - (min(count - row * 4, 4) - 1) * 13 + (k % 4) * 26, 46 - row * 18, 32)
        text.draw(ctx, label, 110, 78, 22, pal.GOLD_LIGHT, pal.INK, fill_bottom=pal.ORANGE, max_width=200)

    # Shown centred 70 points above the prize board's button, so it keeps below 100 px tall.
    return cv.with_shadow(220, 96, paint, dy=3, radius=3)


def _owned(ctx, box) -> None:
    x, y, w, h = box
    ctx.save()
    ctx.translate(x + w / 2, y + h / 2)
    ctx.rotate(-0.12)
    cv.rounded_rect(ctx, -w * 0.46, -h * 0.36, w * 0.92, h * 0.72, 8)
    cv.paint(ctx, pal.JADE, pal.WHITE, 2.4)
    text.draw(ctx, "OWNED", 8, 0, h * 0.42, pal.WHITE, pal.JADE_DARK)
    icons.check(ctx, -w * 0.32, 0, h * 0.5)
    ctx.restore()


BUY = bt.Button(124, 56, "Get!", pal.BUTTON_GO, icons.check, "pill", icon_size=24)
BUTTONS = {
    "shopReturn.png": bt.Button(116, 62, "Back", pal.BUTTON_STOP, icons.home, "pill", icon_size=26),
    "moreJewel.png": bt.Button(164, 60, "Get Gold", pal.BUTTON_GOLD, icons.coin, "pill", icon_size=30),
    "shopBuy.png": BUY,
    "boxSure.png": bt.Button(140, 58, "OK", pal.BUTTON_GO, icons.check, "pill", icon_size=26),
}
TABLE = bt.pairs(BUTTONS, {"moerJewelLock.png": "moreJewel.png"})
TABLE["shopBuyDisable.png"] = (BUY, "disabled")
draws(*TABLE)(bt.family(TABLE))


@draws("shopBuyDisable2.png")
def owned_mark(name: str) -> cv.Canvas:
    """Laid over the pet's disabled button (same size, from its lower-left corner)."""
    canvas = cv.Canvas(BUY.width, BUY.height)
    _owned(canvas.ctx, (bt.MARGIN, bt.MARGIN - 1, BUY.width - 2 * bt.MARGIN, BUY.height - 2 * bt.MARGIN - bt.LIP))
    return canvas


@draws("highlight ({1..3,6..13}).png")
def highlight(name: str) -> cv.Canvas:
    """A band of light sweeping across the gold button; 11 steps, 4 and 5 are skipped by the game."""
    number = int(name[name.index("(") + 1 : name.index(")")])
    step = [1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13].index(number)
    canvas = cv.Canvas(170, 70)
    ctx = canvas.ctx
    cv.rounded_rect(ctx, 8, 7, 154, 50, 25)
    ctx.clip()
    x = -40 + step * 26
    band = cairo.LinearGradient(x - 20, 0, x + 20, 0)
    band.add_color_stop_rgba(0, 1, 1, 1, 0)
    band.add_color_stop_rgba(0.5, 1, 1, 1, 0.75)
    band.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.save()
    ctx.translate(x, 35)
    ctx.transform(cairo.Matrix(1, 0, -0.5, 1, 0, 0))
    ctx.translate(-x, -35)
    ctx.rectangle(x - 20, 0, 40, 70)
    ctx.set_source(band)
    ctx.fill()
    ctx.restore()
    if step in (9, 10):
        ctx.reset_clip()
        cv.star(ctx, 150, 14, 9 - (step - 9) * 3, 3, 4)
        cv.paint(ctx, pal.WHITE, pal.GOLD_DARK, 1.2)
    return canvas
