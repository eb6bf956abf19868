"""The run's map segments, their three tile sets and the stage-selection map.

build(out_dir, force) compiles the segments (drawings under sources/, or Tiled maps under tiled/,
one source a segment) into the 68 segment maps
("s_1.tmx" ... "s_21.tmx", "a_1.tmx" ... "a_22.tmx", "1.tmx" ... "25.tmx"), paints the tile-set
images and "choose.tmx" with its picture, checks that the first segment of each list is flat and
safe, prints the jewel and enemy counts per style with the time the hardest goals take, and writes
pictures of a few segments of each style beside out_dir (segments_style0.png ...). Nothing is
redone while the sources and this code are unchanged, unless force is set.

Whether a segment can be crossed, and its jewels picked up, is proved on the game's own code by
the level verifier (tools/verify, the level_verifier_style* tests), not here: a second copy of
the runner's motion would go stale on the day the game's rules change.
"""

import sys
import time
from pathlib import Path

import stamp

from . import catalogue as cat
from . import compile as compiler
from . import drawing, render, stage_map, stats, tiled, tile_art, tmx_writer
from . import looks
from .looks import LOOKS

PACKAGE_DIR = Path(__file__).resolve().parent
SOURCES = PACKAGE_DIR / "sources"
# Segments kept as Tiled maps, each in place of its drawing.
TILED = PACKAGE_DIR / "tiled"

# Segment lists by style: the file name prefix and how many files the game draws from.
STYLE_LISTS = {0: ("s_", 21), 1: ("a_", 22), 2: ("", 25)}
# Segments pictured for each style: the safe one, the tutorial's lesson one and a spread of others.
PICTURED = (0, 2, 5, 9, 14, 19)


def segment_names(style):
    prefix, count = STYLE_LISTS[style]
    return [f"{prefix}{i}" for i in range(1, count + 1)]


def style_of_name(name):
    """The map style whose list holds the segment called `name`, or None."""
    return next((style for style in STYLE_LISTS if name in segment_names(style)), None)


def legend_of(style):
    legend = drawing.read_legend(SOURCES / f"style{style}" / "legend.txt")
    if legend.image != LOOKS[style]["image"]:
        raise drawing.DrawingError(f"{legend.path}: tileset image should be {LOOKS[style]['image']}")
    return legend


def drawing_path(name, style):
    return SOURCES / f"style{style}" / f"{name}.txt"


def tiled_path(name):
    return TILED / f"{name}.tmx"


def source_of(name):
    """The one source of a shipped segment: its drawing or its Tiled map."""
    style = style_of_name(name)
    if style is None:
        raise drawing.DrawingError(f"{name}: no segment of that name (s_1 ... s_21, a_1 ... a_22, 1 ... 25)")
    found = [p for p in (drawing_path(name, style), tiled_path(name)) if p.is_file()]
    if len(found) != 1:
        held = " and ".join(str(p) for p in found) or f"neither {drawing_path(name, style)} nor {tiled_path(name)}"
        raise drawing.DrawingError(f"{name}: a segment has one source, here {held}")
    return found[0]


def read_segment(path, name=None, legend=None):
    """(style, compiled Segment) of a drawing or a Tiled map, with the segment contract checked."""
    path = Path(path)
    name = name or path.stem
    if path.suffix == ".tmx":
        return tiled.read_tiled(path, name)
    style = style_of_name(name)
    if style is None:
        style = next((s for s in STYLE_LISTS if path.parent.name == f"style{s}"), 0)
    legend = legend or legend_of(style)
    return style, compiler.compile_segment(drawing.read_drawing(path, legend, name))


def load_style(style):
    """Read, compile and return the segments of one style, in list order."""
    legend = legend_of(style)
    segments = []
    for name in segment_names(style):
        found, segment = read_segment(source_of(name), name, legend)
        if found != style:
            raise drawing.DrawingError(f"{segment.source}: uses the tile set of style {found}, its list is "
                                       f"style {style}")
        segments.append(segment)
    return legend, segments


def _judge(segments):
    """The first segment of a list is the one the game falls back on: it must be flat and safe."""
    first = segments[0]
    if first.enemies or _has_hazard(first) or _has_gap(first):
        return [f"{first.source.name}: the first segment of a list must be flat and safe"]
    return []


def _has_hazard(segment):
    return any(tile_id is not None and cat.BY_ID[tile_id].harmful
               for layer in segment.layers.values() for row in layer for tile_id in row)


def _has_gap(segment):
    return any(segment.tile("root", column, cat.GROUND_ROW) is None for column in range(cat.COLUMNS))


def _write_if_changed(path, text):
    data = text.encode("utf-8")
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def outputs(out_dir):
    files = [out_dir / f"{name}.tmx" for style in STYLE_LISTS for name in segment_names(style)]
    files += [out_dir / LOOKS[style]["image"] for style in LOOKS]
    files += [out_dir / "choose.tmx", out_dir / stage_map.IMAGE]
    files += [out_dir.parent / f"segments_style{style}.png" for style in STYLE_LISTS]
    return files


def build(out_dir: Path, force: bool) -> None:
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    stamp_file = out_dir.parent / ".stamps" / "levels"
    # The tile colours follow the art's shared palette when it exists, so it is a source too.
    sources = stamp.package_sources(PACKAGE_DIR) + looks.sources()
    value = stamp.digest(sources, PACKAGE_DIR.parent)
    if not force and stamp.up_to_date(stamp_file, value, outputs(out_dir)):
        return
    started = time.monotonic()
    by_style = {}
    legends = {}
    for style in STYLE_LISTS:
        legends[style], by_style[style] = load_style(style)
    problems = []
    for style in STYLE_LISTS:
        legend, segments = legends[style], by_style[style]
        problems += _judge(segments)
        tiles = tile_art.tileset_surface(style)
        tile_art.write_tileset(tiles, out_dir / legend.image)
        for segment in segments:
            _write_if_changed(out_dir / f"{segment.name}.tmx",
                              tmx_writer.segment_tmx(segment, legend, tile_art.image_size()))
        pictured = [(f"{s.name}.tmx: {s.summary}", s) for i, s in enumerate(segments) if i in PICTURED]
        render.contact_sheet(pictured, style, tiles, out_dir.parent / f"segments_style{style}.png")
    stage_map.paint().write_to_png(str(out_dir / stage_map.IMAGE))
    _write_if_changed(out_dir / "choose.tmx", stage_map.tmx())
    if problems:
        raise SystemExit("levels: segments that need a designer's look:\n  " + "\n  ".join(problems))
    for line in stats.report(by_style, compiler.jewel_value):
        print(f"levels: {line}")
    stamp.write(stamp_file, value)
    print(f"levels: {sum(len(s) for s in by_style.values())} segments and choose.tmx "
          f"in {time.monotonic() - started:.1f} s", file=sys.stderr)
