"""Drawing helpers over cairo that give every picture the same cartoon finish.

The finish is: a gradient fill, a dark outline of 2–3 px in the ink of the fill's hue, a glossy
highlight on top, and a soft drop shadow below. Shapes are built as cairo paths by small functions
and then handed to `paint`, which applies the fill and the outline in one go.
"""

from __future__ import annotations

import math
from typing import Callable

import cairo
import numpy as np

from art import palette
from art.palette import Colour

# The outline width of ordinary shapes; thin details use about half of it.
OUTLINE = 2.6


class Canvas:
    """One ARGB picture being drawn, with its cairo context (y grows downward)."""

    def __init__(self, width: int, height: int):
        self.width = int(width)
        self.height = int(height)
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.width, self.height)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    def array(self) -> np.ndarray:
        """The pixels as a height × width × 4 array (B, G, R, A premultiplied), a copy."""
        self.surface.flush()
        stride = self.surface.get_stride()
        data = np.frombuffer(self.surface.get_data(), dtype=np.uint8)
        return data.reshape(self.height, stride)[:, : self.width * 4].reshape(
            self.height, self.width, 4
        ).copy()

    def paste(self, other: "Canvas", x: float = 0, y: float = 0, alpha: float = 1.0) -> None:
        self.ctx.save()
        self.ctx.set_source_surface(other.surface, x, y)
        self.ctx.paint_with_alpha(alpha)
        self.ctx.restore()


def from_array(pixels: np.ndarray) -> Canvas:
    """A canvas holding the given premultiplied B, G, R, A pixels."""
    height, width = pixels.shape[:2]
    canvas = Canvas(width, height)
    stride = canvas.surface.get_stride()
    buffer = np.frombuffer(canvas.surface.get_data(), dtype=np.uint8).reshape(height, stride)
    buffer[:, : width * 4] = np.ascontiguousarray(pixels, dtype=np.uint8).reshape(height, width * 4)
    canvas.surface.mark_dirty()
    return canvas


# ---- colours and patterns ---------------------------------------------------------------------------


def source(ctx: cairo.Context, fill, alpha: float = 1.0) -> None:
    """Sets a colour or a ready cairo pattern as the source."""
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        ctx.set_source_rgba(*fill, alpha)


def vgrad(y0: float, y1: float, top: Colour, bottom: Colour, *stops) -> cairo.LinearGradient:
    """A vertical gradient from `top` at y0 to `bottom` at y1, with optional (t, colour) stops."""
    gradient = cairo.LinearGradient(0, y0, 0, y1)
    gradient.add_color_stop_rgb(0, *top)
    for t, colour in stops:
        gradient.add_color_stop_rgb(t, *colour)
    gradient.add_color_stop_rgb(1, *bottom)
    return gradient


def lgrad(x0, y0, x1, y1, a: Colour, b: Colour) -> cairo.LinearGradient:
    gradient = cairo.LinearGradient(x0, y0, x1, y1)
    gradient.add_color_stop_rgb(0, *a)
    gradient.add_color_stop_rgb(1, *b)
    return gradient


def rgrad(cx, cy, r, inner: Colour, outer: Colour, alpha_in=1.0, alpha_out=1.0, fx=None, fy=None):
    """A radial gradient; (fx, fy) moves the bright centre to suggest light from above."""
    gradient = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, 0, cx, cy, r)
    gradient.add_color_stop_rgba(0, *inner, alpha_in)
    gradient.add_color_stop_rgba(1, *outer, alpha_out)
    return gradient


def shaded(y0: float, y1: float, base: Colour) -> cairo.LinearGradient:
    """The standard body gradient of a shape spanning y0 to y1: light on top, base, darker foot."""
    return vgrad(y0, y1, palette.lighten(base, 0.45), palette.darken(base, 0.12), (0.45, base))


# ---- paths ------------------------------------------------------------------------------------------


def rounded_rect(ctx: cairo.Context, x, y, w, h, r) -> None:
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def circle(ctx: cairo.Context, cx, cy, r) -> None:
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def ellipse(ctx: cairo.Context, cx, cy, rx, ry, angle: float = 0.0) -> None:
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def star(ctx: cairo.Context, cx, cy, outer, inner, points: int = 5, turn: float = -math.pi / 2):
    ctx.new_sub_path()
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def polygon(ctx: cairo.Context, points) -> None:
    ctx.new_sub_path()
    for x, y in points:
        ctx.line_to(x, y)
    ctx.close_path()


def smooth(ctx: cairo.Context, points, closed: bool = True) -> None:
    """A smooth curve through the points (Catmull-Rom turned into Bézier segments)."""
    n = len(points)
    ctx.new_sub_path()
    ctx.move_to(*points[0])
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[i]
        p1, p2 = points[i], points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(*c1, *c2, *p2)
    if closed:
        ctx.close_path()


# ---- painting ---------------------------------------------------------------------------------------


def paint(ctx: cairo.Context, fill, ink: Colour | None = None, width: float = OUTLINE, alpha=1.0):
    """Fills the current path and outlines it; the ink defaults to the dark of the fill's hue."""
    if fill is not None:
        source(ctx, fill, alpha)
        ctx.fill_preserve()
    if width > 0:
        if ink is None:
            ink = palette.ink_of(fill) if isinstance(fill, tuple) else palette.INK
        ctx.set_source_rgba(*ink, alpha)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()


def gloss(ctx: cairo.Context, x, y, w, h, alpha: float = 0.45) -> None:
    """A soft white highlight ellipse in the box (x, y, w, h): the shine on a rounded top."""
    gradient = cairo.LinearGradient(0, y, 0, y + h)
    gradient.add_color_stop_rgba(0, 1, 1, 1, alpha)
    gradient.add_color_stop_rgba(1, 1, 1, 1, 0)
    ellipse(ctx, x + w / 2, y + h / 2, w / 2, h / 2)
    ctx.set_source(gradient)
    ctx.fill()


def limb(ctx: cairo.Context, points, width: float, colour: Colour, ink: Colour | None = None):
    """A rounded limb along a polyline: a thick ink stroke under a slightly thinner colour one."""
    ink = palette.ink_of(colour) if ink is None else ink
    ctx.new_path()
    ctx.move_to(*points[0])
    for point in points[1:]:
        ctx.line_to(*point)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*ink)
    ctx.set_line_width(width + OUTLINE * 1.6)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(width)
    ctx.stroke_preserve()
    # A thin light stripe along the top edge gives the limb its roundness.
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.set_line_width(width * 0.35)
    ctx.stroke()


def stroke(ctx: cairo.Context, points, width: float, colour: Colour, alpha: float = 1.0):
    ctx.new_path()
    ctx.move_to(*points[0])
    for point in points[1:]:
        ctx.line_to(*point)
    ctx.set_source_rgba(*colour, alpha)
    ctx.set_line_width(width)
    ctx.stroke()


# ---- shadows and glows ------------------------------------------------------------------------------


def blur(alpha: np.ndarray, radius: int) -> np.ndarray:
    """A quick Gaussian-like blur: three box blurs along each axis."""
    if radius <= 0:
        return alpha
    out = alpha.astype(np.float32)
    size = 2 * radius + 1
    for axis in (0, 1):
        for _ in range(3):
            pad = [(0, 0), (0, 0)]
            pad[axis] = (radius + 1, radius)
            padded = np.pad(out, pad, mode="constant")
            summed = np.cumsum(padded, axis=axis)
            if axis == 0:
                out = (summed[size:] - summed[:-size]) / size
            else:
                out = (summed[:, size:] - summed[:, :-size]) / size
    return out


def shadow_of(canvas: Canvas, dx=2.0, dy=3.0, radius=3, alpha=0.38, colour=palette.SHADOW) -> Canvas:
    """A soft shadow canvas (same size) of everything drawn on `canvas`, moved by (dx, dy)."""
    a = canvas.array()[:, :, 3].astype(np.float32)
    a = blur(a, radius) * alpha
    shifted = np.zeros_like(a)
    ix, iy = int(round(dx)), int(round(dy))
    h, w = a.shape
    shifted[max(iy, 0) : h + min(iy, 0), max(ix, 0) : w + min(ix, 0)] = a[
        max(-iy, 0) : h - max(iy, 0), max(-ix, 0) : w - max(ix, 0)
    ]
    pixels = np.zeros((h, w, 4), np.float32)
    for channel, value in zip((2, 1, 0), colour):
        pixels[:, :, channel] = shifted * value
    pixels[:, :, 3] = shifted
    return from_array(np.clip(pixels, 0, 255).astype(np.uint8))


def with_shadow(width, height, draw: Callable[[cairo.Context], None], dx=2.0, dy=3.0, radius=3,
                alpha=0.38) -> Canvas:
    """Draws with `draw` onto a fresh canvas and returns it with a soft drop shadow underneath."""
    art = Canvas(width, height)
    draw(art.ctx)
    result = Canvas(width, height)
    result.paste(shadow_of(art, dx, dy, radius, alpha))
    result.paste(art)
    return result


def glow_of(canvas: Canvas, colour: Colour, radius=6, strength=1.0) -> Canvas:
    """A coloured halo around everything drawn on `canvas`."""
    a = blur(canvas.array()[:, :, 3].astype(np.float32), radius) * strength
    a = np.clip(a, 0, 255)
    h, w = a.shape
    pixels = np.zeros((h, w, 4), np.float32)
    for channel, value in zip((2, 1, 0), colour):
        pixels[:, :, channel] = a * value
    pixels[:, :, 3] = a
    return from_array(np.clip(pixels, 0, 255).astype(np.uint8))


def grey_out(canvas: Canvas, amount: float = 0.85, dim: float = 0.9) -> Canvas:
    """The same picture with its colour drained: the disabled look of a button."""
    p = canvas.array().astype(np.float32)
    luma = p[:, :, 0] * 0.114 + p[:, :, 1] * 0.587 + p[:, :, 2] * 0.299
    for channel in range(3):
        p[:, :, channel] = (p[:, :, channel] * (1 - amount) + luma * amount) * dim
    return from_array(np.clip(p, 0, 255).astype(np.uint8))


def recolour(canvas: Canvas, factor: float) -> Canvas:
    """The picture darkened (factor < 1) or brightened, keeping its alpha."""
    p = canvas.array().astype(np.float32)
    a = p[:, :, 3:4]
    p[:, :, :3] = np.minimum(p[:, :, :3] * factor, a)
    return from_array(np.clip(p, 0, 255).astype(np.uint8))


def blob(ctx: cairo.Context, build: Callable[[cairo.Context], None], fill, ink: Colour | None = None,
         width: float = OUTLINE, alpha: float = 1.0) -> None:
    """Fills the union of the shapes `build` adds (puffs of a cloud, bubbles) with one outline
    around the whole: the outline is stroked first and the fill covers its inner half."""
    if ink is None:
        ink = palette.ink_of(fill) if isinstance(fill, tuple) else palette.INK
    ctx.new_path()
    build(ctx)
    ctx.set_source_rgba(*ink, alpha)
    ctx.set_line_width(width * 2)
    ctx.stroke_preserve()
    source(ctx, fill, alpha)
    ctx.fill()
