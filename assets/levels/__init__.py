"""The run's map segments, their three tile sets and the stage-selection map.

build(out_dir, force) compiles the drawings under sources/ into the 68 segment maps
("s_1.tmx" ... "s_21.tmx", "a_1.tmx" ... "a_22.tmx", "1.tmx" ... "25.tmx"), paints the tile-set
images and "choose.tmx" with its picture, play-tests every segment, prints the jewel and enemy
counts per style with the time the hardest goals take, and writes pictures of a few segments of
each style beside out_dir (segments_style0.png ...). Nothing is redone while the sources and
this code are unchanged, unless force is set.
"""

import multiprocessing
import os
import sys
import time
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import stamp

from . import catalogue as cat
from . import compile as compiler
from . import drawing, playtest, render, stage_map, stats, tile_art, tmx_writer
from . import looks
from .looks import LOOKS

PACKAGE_DIR = Path(__file__).resolve().parent
SOURCES = PACKAGE_DIR / "sources"

# Segment lists by style: the file name prefix and how many files the game draws from.
STYLE_LISTS = {0: ("s_", 21), 1: ("a_", 22), 2: ("", 25)}
# Segments pictured for each style: the safe one, the tutorial's lesson one and a spread of others.
PICTURED = (0, 2, 5, 9, 14, 19)


def segment_names(style):
    prefix, count = STYLE_LISTS[style]
    return [f"{prefix}{i}" for i in range(1, count + 1)]


def load_style(style):
    """Read, compile and return the segments of one style, in list order."""
    folder = SOURCES / f"style{style}"
    legend = drawing.read_legend(folder / "legend.txt")
    if legend.image != LOOKS[style]["image"]:
        raise drawing.DrawingError(f"{legend.path}: tileset image should be {LOOKS[style]['image']}")
    segments = []
    for name in segment_names(style):
        segment = drawing.read_drawing(folder / f"{name}.txt", legend, name)
        segments.append(compiler.compile_segment(segment))
    return legend, segments


def _play_all(segments):
    """Play-test segments on all cores; a worker process that may not start children plays alone."""
    workers = min(len(os.sched_getaffinity(0)), 8)
    if workers > 1 and not multiprocessing.current_process().daemon:
        with ProcessPoolExecutor(max_workers=workers) as pool:
            return list(pool.map(playtest.play, segments, chunksize=4))
    return [playtest.play(segment) for segment in segments]


def _judge(segments, results):
    """Every segment must be crossable unhurt, and every jewel must lie on some safe path."""
    problems = []
    for index, (segment, result) in enumerate(zip(segments, results)):
        where = f"{segment.source.name}"
        if not result.crossable_standing:
            problems.append(f"{where}: cannot be crossed unhurt from a running start")
        if result.airborne_failures:
            problems.append(f"{where}: {result.airborne_failures} of {result.airborne_entries} ways of "
                            f"arriving in mid-jump cannot get through")
        missing = sorted(set(playtest.segment_jewels(segment)) - result.reachable_jewels)
        if missing:
            cells = ", ".join(f"row {r} column {c}" for c, r in missing[:6])
            problems.append(f"{where}: {len(missing)} jewels no safe path picks up ({cells})")
        if index == 0 and (segment.enemies or _has_hazard(segment) or _has_gap(segment)):
            problems.append(f"{where}: the first segment of a list must be flat and safe")
    return problems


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
    everything = [s for style in STYLE_LISTS for s in by_style[style]]
    results = dict(zip((id(s) for s in everything), _play_all(everything)))
    problems = []
    for style in STYLE_LISTS:
        legend, segments = legends[style], by_style[style]
        problems += _judge(segments, [results[id(s)] for s in segments])
        tiles = tile_art.tileset_surface(style)
        tiles.write_to_png(str(out_dir / legend.image))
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
