"""Digit strips for the engine's character-map labels: "0" to "9" from the left, one per cell.

Every digit is centred in its cell and scaled to fill it, so labels built from a strip keep an
even rhythm. Each strip has its own colours to match the board it is shown on.
"""

from __future__ import annotations

from art import canvas as cv
from art import palette as pal
from art import text
from art.registry import draws

# name: (cell width, cell height, top fill, bottom fill, outline ink)
STRIPS = {
    "runNum.png": (16, 20, pal.WHITE, pal.GOLD_LIGHT, pal.INK),
    "toolNum.png": (9, 14, pal.WHITE, pal.WHITE, pal.INK),
    "doneNum.png": (10, 19, pal.GOLD_LIGHT, pal.ORANGE, pal.INK),
    "toastNum.png": (20, 26, pal.GOLD_LIGHT, pal.ORANGE, pal.PANEL_RIM),
    "shopNum1.png": (9, 14, pal.WHITE, pal.SKY_LIGHT, pal.INK),
    "shopNum2.png": (8, 15, pal.GOLD_LIGHT, pal.GOLD, pal.INK),
}


@draws(*STRIPS)
def strip(name: str) -> cv.Canvas:
    cell_w, cell_h, top, bottom, ink = STRIPS[name]
    canvas = cv.Canvas(cell_w * 10, cell_h)
    ctx = canvas.ctx
    outline = 0.9 if cell_h < 16 else 1.3
    # Find the largest size at which every digit fits its cell with room for the outline.
    size = cell_h * 1.3
    while size > 4:
        widths, heights = zip(*(text.measure(ctx, str(d), size) for d in range(10)))
        if max(widths) <= cell_w - 2 * outline - 0.5 and max(heights) <= cell_h - 2 * outline - 0.5:
            break
        size -= 0.25
    for digit in range(10):
        text.draw(ctx, str(digit), cell_w * digit + cell_w / 2, cell_h / 2, size, top, ink,
                  outline=outline, shadow=0, fill_bottom=bottom)
    return canvas
