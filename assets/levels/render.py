"""Pictures of segments for people to look at: a few segments of each style on one PNG.

The game's own background pictures are JPEG files that cairo cannot read, so a sky gradient in
the style's colours stands in for them. Enemies are drawn as simple markers where the game puts
them (their kind is drawn at random when a segment is created), and jewels show as the tiles do.
"""

import math

import cairo

from . import catalogue as cat
from .looks import LOOKS

# Segments are pictured at half size, two to a row, each under a one-line caption; larger scales
# make the sheet unwieldy to open, smaller ones lose the jewels.
SCALE = 0.5
LABEL_HEIGHT = 18
GUTTER = 8


def _sky(ctx, style, width, height):
    c = LOOKS[style]["colours"]
    grad = cairo.LinearGradient(0, 0, 0, height)
    grad.add_color_stop_rgb(0, *c["sky_top"])
    grad.add_color_stop_rgb(1, *c["sky_bottom"])
    ctx.set_source(grad)
    ctx.rectangle(0, 0, width, height)
    ctx.fill()


def _enemy_marker(ctx, x, y_from_top):
    """A round red figure with white eyes whose feet are at the enemy's position."""
    ctx.save()
    ctx.translate(x, y_from_top)
    ctx.move_to(-13, 0)
    ctx.curve_to(-15, -30, -10, -44, 0, -44)
    ctx.curve_to(10, -44, 15, -30, 13, 0)
    ctx.close_path()
    ctx.set_source_rgb(0.85, 0.2, 0.25)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.15, 0.05, 0.05)
    ctx.set_line_width(2)
    ctx.stroke()
    for ex in (-8, 2):
        ctx.arc(ex + 3, -30, 3.5, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
        ctx.arc(ex + 2, -30, 1.6, 0, 2 * math.pi)
        ctx.set_source_rgb(0, 0, 0)
        ctx.fill()
    ctx.restore()


def draw_segment(ctx, segment, style, tiles):
    """Draw one segment at 800 x 480 in the current user space."""
    _sky(ctx, style, cat.COLUMNS * cat.TILE, cat.ROWS * cat.TILE)
    for layer in ("root", "hinder", "jewel"):
        for row in range(cat.ROWS):
            for column in range(cat.COLUMNS):
                tile_id = segment.layers[layer][row][column]
                if tile_id is None:
                    continue
                sx = (tile_id % cat.TILESET_COLUMNS) * cat.TILE
                sy = (tile_id // cat.TILESET_COLUMNS) * cat.TILE
                x, y = column * cat.TILE, row * cat.TILE
                ctx.save()
                ctx.rectangle(x, y, cat.TILE, cat.TILE)
                ctx.clip()
                ctx.set_source_surface(tiles, x - sx, y - sy)
                ctx.paint()
                ctx.restore()
    for enemy in segment.enemies:
        _enemy_marker(ctx, enemy.x, cat.ROWS * cat.TILE - enemy.y)
    # The runner's stand-in: a faint line where its feet are at the left edge of the picture.
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.set_line_width(1)
    ctx.rectangle(0.5, 0.5, cat.COLUMNS * cat.TILE - 1, cat.ROWS * cat.TILE - 1)
    ctx.stroke()


def fit_text(ctx, text, width):
    """The text, cut short with an ellipsis where it would run past the given width."""
    if ctx.text_extents(text).x_advance <= width:
        return text
    while text and ctx.text_extents(text + "...").x_advance > width:
        text = text[:-1]
    return text + "..."


def contact_sheet(segments, style, tiles, path, columns=2):
    """Lay out segments (a list of (label, segment)) on a grid and save it as a PNG."""
    cell_w = int(cat.COLUMNS * cat.TILE * SCALE)
    cell_h = int(cat.ROWS * cat.TILE * SCALE)
    rows = (len(segments) + columns - 1) // columns
    width = columns * cell_w + (columns + 1) * GUTTER
    height = rows * (cell_h + LABEL_HEIGHT) + (rows + 1) * GUTTER
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0.16, 0.16, 0.2)
    ctx.paint()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(12)
    for index, (label, segment) in enumerate(segments):
        x = GUTTER + (index % columns) * (cell_w + GUTTER)
        y = GUTTER + (index // columns) * (cell_h + LABEL_HEIGHT + GUTTER)
        ctx.set_source_rgb(0.95, 0.95, 0.95)
        ctx.move_to(x, y + 13)
        ctx.show_text(fit_text(ctx, label, cell_w))
        ctx.save()
        ctx.translate(x, y + LABEL_HEIGHT)
        ctx.scale(SCALE, SCALE)
        draw_segment(ctx, segment, style, tiles)
        ctx.restore()
    surface.write_to_png(str(path))
