"""Words on pictures, drawn with Pango in DejaVu Sans Bold: a light fill, a dark outline, a shadow.

Text is measured before it is drawn and shrunk until it fits the width it is given, so a long word
never spills off its button.
"""

from __future__ import annotations

import cairo
import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

from art import palette  # noqa: E402
from art.palette import Colour  # noqa: E402

FONT = "DejaVu Sans"


def _layout(ctx: cairo.Context, text: str, size: float, bold: bool, align: str, width: float = 0):
    layout = PangoCairo.create_layout(ctx)
    description = Pango.FontDescription.from_string(f"{FONT} {'Bold ' if bold else ''}{size:.1f}px")
    description.set_absolute_size(size * Pango.SCALE)
    layout.set_font_description(description)
    layout.set_text(text, -1)
    if width:
        layout.set_width(int(width * Pango.SCALE))
        layout.set_wrap(Pango.WrapMode.WORD)
    layout.set_alignment(
        {"left": Pango.Alignment.LEFT, "right": Pango.Alignment.RIGHT}.get(align, Pango.Alignment.CENTER)
    )
    return layout


def measure(ctx: cairo.Context, text: str, size: float, bold: bool = True) -> tuple[int, int]:
    """The ink size in pixels of one line of text."""
    layout = _layout(ctx, text, size, bold, "left")
    ink, _ = layout.get_pixel_extents()
    return ink.width, ink.height


def fit_size(ctx: cairo.Context, text: str, size: float, max_width: float, bold=True) -> float:
    """The largest size up to `size` at which every line of the text fits `max_width`."""
    while size > 6:
        width = max(measure(ctx, line, size, bold)[0] for line in text.split("\n"))
        if width <= max_width:
            break
        size *= 0.94
    return size


def draw(
    ctx: cairo.Context,
    text: str,
    cx: float,
    cy: float,
    size: float,
    fill: Colour = palette.WHITE,
    ink: Colour | None = palette.INK,
    outline: float = 0.0,
    max_width: float = 0.0,
    align: str = "center",
    bold: bool = True,
    shadow: float = 0.45,
    fill_bottom: Colour | None = None,
) -> tuple[float, float, float, float]:
    """Draws text centred (or aligned) on (cx, cy); returns its ink box (x, y, w, h).

    `outline` is the outline width (0 picks one from the size); `fill_bottom` makes the fill a
    vertical gradient; `shadow` is the opacity of the drop shadow (0 for none).
    """
    if max_width:
        size = fit_size(ctx, text, size, max_width, bold)
    layout = _layout(ctx, text, size, bold, align)
    ink_box, logical = layout.get_pixel_extents()
    width, height = ink_box.width, ink_box.height
    if align == "left":
        x = cx - ink_box.x
    elif align == "right":
        x = cx - ink_box.x - width
    else:
        x = cx - ink_box.x - width / 2
    y = cy - ink_box.y - height / 2
    outline = outline or max(1.5, size * 0.16)

    def trace(dx: float = 0.0, dy: float = 0.0) -> None:
        ctx.new_path()
        ctx.move_to(x + dx, y + dy)
        PangoCairo.layout_path(ctx, layout)

    ctx.save()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if shadow > 0:
        trace(0, max(1.0, size * 0.08))
        ctx.set_source_rgba(*palette.SHADOW, shadow)
        if ink is not None:
            ctx.set_line_width(outline * 2)
            ctx.stroke_preserve()
        ctx.fill()
    if ink is not None:
        trace()
        ctx.set_source_rgb(*ink)
        ctx.set_line_width(outline * 2)
        ctx.stroke()
    trace()
    if fill_bottom is not None:
        top = y + ink_box.y
        gradient = cairo.LinearGradient(0, top, 0, top + height)
        gradient.add_color_stop_rgb(0, *fill)
        gradient.add_color_stop_rgb(1, *fill_bottom)
        ctx.set_source(gradient)
    else:
        ctx.set_source_rgb(*fill)
    ctx.fill()
    ctx.restore()
    return x + ink_box.x, y + ink_box.y, width, height


def paragraph(ctx, text: str, x: float, y: float, width: float, size: float,
              colour: Colour = palette.INK, align: str = "left", bold: bool = False) -> float:
    """Plain wrapped text (no outline) from the top-left (x, y); returns its height."""
    layout = _layout(ctx, text, size, bold, align, width)
    ctx.save()
    ctx.move_to(x, y)
    ctx.set_source_rgb(*colour)
    PangoCairo.show_layout(ctx, layout)
    ctx.restore()
    return layout.get_pixel_size()[1]
