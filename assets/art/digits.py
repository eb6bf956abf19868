"""Digit strips for the engine's character-map labels: "0" to "9" from the left, one per cell.

Every digit fills its cell: the glyphs are stretched to the cell's width and height (less the
outline), so a narrow cell gets tall, condensed digits rather than small ones, and a counter reads
at the screen's own size. All ten share one stretch, so labels built from a strip keep an even
rhythm. Each strip has its own colours to match the board it is shown on.
"""

from __future__ import annotations

import cairo
import gi

gi.require_version("PangoCairo", "1.0")
from gi.repository import PangoCairo  # noqa: E402

from art import canvas as cv  # noqa: E402
from art import palette as pal  # noqa: E402
from art import text  # noqa: E402
from art.registry import draws  # noqa: E402

# name: (cell width, cell height, top fill, bottom fill, outline ink)
STRIPS = {
    "runNum.png": (16, 20, pal.WHITE, pal.GOLD_LIGHT, pal.INK),
    "toolNum.png": (9, 14, pal.WHITE, pal.WHITE, pal.INK),
    "doneNum.png": (10, 19, pal.GOLD_LIGHT, pal.ORANGE, pal.INK),
    "toastNum.png": (20, 26, pal.GOLD_LIGHT, pal.ORANGE, pal.PANEL_RIM),
    "shopNum1.png": (9, 14, pal.WHITE, pal.SKY_LIGHT, pal.INK),
    "shopNum2.png": (8, 15, pal.GOLD_LIGHT, pal.GOLD, pal.INK),
}
# The size the glyphs are shaped at before they are stretched to their cell; large, so that the
# stretch only ever shrinks.
SHAPE_SIZE = 48
# Room left between the outline and the cell's edge, so that neighbouring digits never touch.
EDGE = 0.25


def _outline(cell_h: int) -> float:
    return 0.9 if cell_h < 16 else 1.3


@draws(*STRIPS)
def strip(name: str) -> cv.Canvas:
    cell_w, cell_h, top, bottom, ink = STRIPS[name]
    canvas = cv.Canvas(cell_w * 10, cell_h)
    ctx = canvas.ctx
    outline = _outline(cell_h)
    layouts = [text._layout(ctx, str(d), SHAPE_SIZE, True, "left") for d in range(10)]
    inks = [layout.get_pixel_extents()[0] for layout in layouts]
    sx = (cell_w - 2 * (outline + EDGE)) / max(box.width for box in inks)
    sy = (cell_h - 2 * (outline + EDGE)) / max(box.height for box in inks)
    for digit, (layout, box) in enumerate(zip(layouts, inks)):
        # The path is laid down stretched; the outline and the fill are then drawn in the cell's own
        # pixels, so the outline is as wide on every side.
        ctx.new_path()
        ctx.save()
        ctx.translate(cell_w * digit + cell_w / 2, cell_h / 2)
        ctx.scale(sx, sy)
        ctx.move_to(-box.x - box.width / 2, -box.y - box.height / 2)
        PangoCairo.layout_path(ctx, layout)
        ctx.restore()
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(*ink)
        ctx.set_line_width(outline * 2)
        ctx.stroke_preserve()
        glyph_top = cell_h / 2 - box.height * sy / 2
        ctx.set_source(cv.vgrad(glyph_top, glyph_top + box.height * sy, top, bottom))
        ctx.fill()
    return canvas
