"""The level designer's command: moving a segment between a drawing and Tiled, compiling one
segment the way the build does, finding a segment's source and picturing one segment.

    tools/segment to-tiled NAME|DRAWING [--out FILE] [--move]
    tools/segment to-drawing NAME|TMX [--out FILE] [--move]
    tools/segment compile NAME|FILE OUT.tmx [--error-picture PNG]
    tools/segment locate NAME
    tools/segment picture NAME|FILE [OUT.png]

A NAME is a shipped segment ("s_7", "a_3", "12"); its source is found under sources/ or tiled/.
Every fault is one line on the standard error, naming the file and the place; the status is then 1.
"""

import argparse
import sys
from pathlib import Path

import cairo

from . import drawing_path, legend_of, read_segment, source_of, tiled_path
from . import compile as compiler
from . import render, tiled, tile_art, tmx_writer
from .drawing import DrawingError, drawing_text

# The picture of a bad edit the game shows over a trial run: one line of text on a dark band.
ERROR_FONT_SIZE = 14
ERROR_WIDTH = 780
ERROR_HEIGHT = 28


def _resolve(name_or_file):
    """The source file of a NAME, or the file given."""
    path = Path(name_or_file)
    if path.suffix in (".txt", ".tmx") or path.exists():
        if not path.is_file():
            raise DrawingError(f"{path}: no such file")
        return path
    return source_of(name_or_file)


def _write(path, text):
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.encode("utf-8"))
    print(f"segment: wrote {path}")


def to_tiled(args):
    source = _resolve(args.segment)
    style, segment = read_segment(source)
    out = Path(args.out) if args.out else tiled_path(segment.name)
    _write(out, tiled.tiled_tmx(segment, style, tile_art.image_size()))
    if args.move and source.suffix == ".txt":
        source.unlink()
        print(f"segment: removed {source}; the build now takes {out}")


def to_drawing(args):
    source = _resolve(args.segment)
    style, segment = read_segment(source)
    legend = legend_of(style)
    segment.kinds = compiler.kinds_of(segment)
    out = Path(args.out) if args.out else drawing_path(segment.name, style)
    _write(out, drawing_text(segment, legend))
    if args.move and source.suffix == ".tmx":
        source.unlink()
        print(f"segment: removed {source}; the build now takes {out}")


def error_picture(text, path):
    """A band with one line of text, for the game to show over a trial run."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, ERROR_WIDTH, ERROR_HEIGHT)
    ctx = cairo.Context(surface)
    ctx.set_source_rgba(0.35, 0.02, 0.04, 0.88)
    ctx.paint()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(ERROR_FONT_SIZE)
    ctx.set_source_rgb(1, 0.95, 0.85)
    ctx.move_to(8, ERROR_HEIGHT / 2 + ERROR_FONT_SIZE / 2 - 2)
    ctx.show_text(render.fit_text(ctx, text, ERROR_WIDTH - 16))
    surface.write_to_png(str(path))


def compile_one(args):
    """The game's map of one segment; prints its name and style, for the callers to pick a run."""
    try:
        source = _resolve(args.segment)
        style, segment = read_segment(source)
    except DrawingError as error:
        if args.error_picture:
            error_picture(str(error), args.error_picture)
        raise
    legend = legend_of(style)
    out = Path(args.out)
    out.write_bytes(tmx_writer.segment_tmx(segment, legend, tile_art.image_size()).encode("utf-8"))
    print(f"{segment.name} {style} {source}")


def locate(args):
    print(source_of(args.segment))


def picture(args):
    source = _resolve(args.segment)
    style, segment = read_segment(source)
    out = Path(args.out) if args.out else Path(f"{segment.name}.png")
    render.contact_sheet([(f"{segment.name}: {segment.summary}", segment)], style,
                         tile_art.tileset_surface(style), out, columns=1)
    print(f"segment: wrote {out}")


def _parser():
    parser = argparse.ArgumentParser(prog="tools/segment", description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    for name, run, what in (("to-tiled", to_tiled, "drawing to Tiled"), ("to-drawing", to_drawing, "Tiled to drawing")):
        command = commands.add_parser(name, help=f"turn a segment from a {what}")
        command.add_argument("segment")
        command.add_argument("--out", help="where to write (by default beside the other sources)")
        command.add_argument("--move", action="store_true", help="remove the old source, so the build takes the new")
        command.set_defaults(run=run)
    command = commands.add_parser("compile", help="check one segment and write the game's map of it")
    command.add_argument("segment")
    command.add_argument("out")
    command.add_argument("--error-picture", help="on a fault, also draw its line into this PNG")
    command.set_defaults(run=compile_one)
    command = commands.add_parser("locate", help="print the source file of a shipped segment")
    command.add_argument("segment")
    command.set_defaults(run=locate)
    command = commands.add_parser("picture", help="draw one segment as the contact sheets do")
    command.add_argument("segment")
    command.add_argument("out", nargs="?")
    command.set_defaults(run=picture)
    return parser


def main(argv=None):
    args = _parser().parse_args(argv)
    try:
        args.run(args)
    except DrawingError as error:
        print(error, file=sys.stderr)
        return 1
    return 0
