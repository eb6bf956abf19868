#!/usr/bin/python3
"""Contract check of the generated maps: every run segment and the stage-selection map.

Usage: maps_check.py RES_DIR

Reads the TMX files the way the game does (independently of the generator) and fails with one line
per fault when a segment is missing, is not 25 x 15 tiles of 32, lacks the layers "hinder", "root"
and "jewel" or the object group "enemy", uses a tile the tilesets do not have, carries a terrain
tile without both "rootY" and "rootX" or a jewel without "jewelType" 1 to 3, places an enemy off
the map, or names a tileset image that is missing or of the wrong size; when a surface would hold
the runner too low for a power pill, or the two ends of a segment carry it at different heights;
and when "choose.tmx" lacks its 24 "task" stops on the screen. A segment's tile set must keep its tiles apart
(spacing and margin), so a scaled screen never filters one tile into the next.
"""

import base64
import gzip
import struct
import sys
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path

SEGMENTS = ([f"s_{i}.tmx" for i in range(1, 22)] + [f"a_{i}.tmx" for i in range(1, 23)]
            + [f"{i}.tmx" for i in range(1, 26)])
WIDTH, HEIGHT, TILE = 25, 15, 32
TERRAIN_LAYERS = ("hinder", "root")
GID_MASK = 0x0FFFFFFF
STAGES = 24
# The HUD uses a power pill only while the runner is higher than this (game/hud/hud_items.cpp), so
# every surface of a segment must hold the runner's feet above it: a player standing anywhere, on
# the ground above all, can take a pill.
PILL_HEIGHT = 100
# Pixels between two tiles of a segment's tile-set image, and around them: room for each tile's
# edge copied outward once, and a pixel between.
MIN_TILE_SPACING = 2
MIN_TILE_MARGIN = 1


class Fault(Exception):
    pass


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise Fault(f"{path.name} is not a PNG image")
    return struct.unpack(">II", data[16:24])


def load_tilesets(tmx_path, root):
    """[(firstgid, tilecount, {local id: {name: value}})], checking every image on the way."""
    tilesets = []
    for element in root.findall("tileset"):
        first = int(element.get("firstgid"))
        base = tmx_path.parent
        if element.get("source"):
            tsx = base / element.get("source")
            if not tsx.exists():
                raise Fault(f"tileset {tsx.name} is missing")
            element = ET.parse(tsx).getroot()
            base = tsx.parent
        image = element.find("image")
        if image is None:
            raise Fault(f"tileset {element.get('name')} has no image")
        image_path = base / image.get("source")
        if not image_path.exists():
            raise Fault(f"tileset image {image.get('source')} is missing")
        size = png_size(image_path)
        declared = (int(image.get("width")), int(image.get("height")))
        if size != declared:
            raise Fault(f"{image_path.name} is {size[0]} x {size[1]}, the map says {declared[0]} x {declared[1]}")
        tile_w, tile_h = int(element.get("tilewidth")), int(element.get("tileheight"))
        count = int(element.get("tilecount"))
        if (size[0] // tile_w) * (size[1] // tile_h) < count:
            raise Fault(f"{image_path.name} holds fewer than {count} tiles")
        props = {}
        for tile in element.findall("tile"):
            values = {p.get("name"): p.get("value", p.text) for p in tile.iter("property")}
            props[int(tile.get("id"))] = values
        tilesets.append((first, count, props))
    if not tilesets:
        raise Fault("no tileset")
    return sorted(tilesets)


def layer_gids(layer):
    data = layer.find("data")
    encoding, compression = data.get("encoding"), data.get("compression")
    if encoding == "csv":
        gids = [int(v) for v in data.text.replace("\n", "").split(",") if v.strip()]
    elif encoding == "base64":
        raw = base64.b64decode(data.text.strip())
        if compression == "zlib":
            raw = zlib.decompress(raw)
        elif compression == "gzip":
            raw = gzip.decompress(raw)
        elif compression:
            raise Fault(f"layer {layer.get('name')}: compression {compression} not supported")
        if len(raw) % 4:
            raise Fault(f"layer {layer.get('name')}: data is not whole 32-bit values")
        gids = list(struct.unpack(f"<{len(raw) // 4}I", raw))
    elif encoding is None:
        gids = [int(t.get("gid", 0)) for t in data.findall("tile")]
    else:
        raise Fault(f"layer {layer.get('name')}: encoding {encoding} not supported")
    if len(gids) != WIDTH * HEIGHT:
        raise Fault(f"layer {layer.get('name')} has {len(gids)} cells, {WIDTH * HEIGHT} expected")
    return [g & GID_MASK for g in gids]


def tile_properties(tilesets, gid):
    """The properties of a GID (None for an unknown one)."""
    for first, count, props in reversed(tilesets):
        if gid >= first:
            return props.get(gid - first, {}) if gid - first < count else None
    return None


def _is_int(text):
    try:
        int(text)
        return True
    except (TypeError, ValueError):
        return False


def check_map_frame(root):
    if root.get("orientation") != "orthogonal" or root.get("infinite", "0") != "0":
        raise Fault("not a finite orthogonal map")
    size = tuple(int(root.get(k)) for k in ("width", "height", "tilewidth", "tileheight"))
    if size != (WIDTH, HEIGHT, TILE, TILE):
        raise Fault(f"size {size[0]} x {size[1]} tiles of {size[2]} x {size[3]}, 25 x 15 of 32 expected")


def check_tile_spacing(path, root):
    """A run segment's tiles stand apart in their image, so a scaled screen never shows a sliver
    of the neighbouring tile along a tile's edge (the pixels in the gap copy the tile's edge)."""
    for element in root.findall("tileset"):
        if element.get("source"):
            element = ET.parse(path.parent / element.get("source")).getroot()
        spacing, margin = int(element.get("spacing", 0)), int(element.get("margin", 0))
        if spacing < MIN_TILE_SPACING or margin < MIN_TILE_MARGIN:
            raise Fault(f"tileset {element.get('name')} has spacing {spacing} and margin {margin}; "
                        f"at least {MIN_TILE_SPACING} and {MIN_TILE_MARGIN} keep its tiles apart")


def check_segment(path):
    root = ET.parse(path).getroot()
    check_map_frame(root)
    tilesets = load_tilesets(path, root)
    check_tile_spacing(path, root)
    layers = {layer.get("name"): layer for layer in root.findall("layer")}
    for name in TERRAIN_LAYERS + ("jewel",):
        if name not in layers:
            raise Fault(f"no tile layer '{name}'")
    for name in TERRAIN_LAYERS:
        for index, gid in enumerate(layer_gids(layers[name])):
            if gid == 0:
                continue
            props = tile_properties(tilesets, gid)
            where = f"layer {name} row {index // WIDTH} column {index % WIDTH}"
            if props is None:
                raise Fault(f"{where}: GID {gid} is in no tileset")
            if props and not all(_is_int(props.get(k)) for k in ("rootY", "rootX")):
                raise Fault(f"{where}: a terrain tile with properties needs integer rootY and rootX")
    check_surfaces(tilesets, {name: layer_gids(layers[name]) for name in TERRAIN_LAYERS})
    for index, gid in enumerate(layer_gids(layers["jewel"])):
        if gid == 0:
            continue
        props = tile_properties(tilesets, gid)
        if props is None or props.get("jewelType") not in ("1", "2", "3"):
            raise Fault(f"jewel at row {index // WIDTH} column {index % WIDTH} has no jewelType 1 to 3")
    groups = {g.get("name"): g for g in root.findall("objectgroup")}
    if "enemy" not in groups:
        raise Fault("no object group 'enemy'")
    for obj in groups["enemy"].findall("object"):
        x = float(obj.get("x"))
        y_up = HEIGHT * TILE - float(obj.get("y")) - float(obj.get("height", 0))
        if not (0 <= x <= WIDTH * TILE and 0 <= y_up <= HEIGHT * TILE):
            raise Fault(f"enemy object {obj.get('id')} at ({x:g}, {y_up:g}) is off the map")


def _surfaces(tilesets, gids):
    """{(row, column): the height in points of the surface the tile carries}, for one layer."""
    found = {}
    for index, gid in enumerate(gids):
        props = tile_properties(tilesets, gid) if gid else None
        if props and int(props.get("rootY")) != -1:
            row, column = divmod(index, WIDTH)
            found[(row, column)] = (HEIGHT - 1 - row) * TILE + int(props.get("rootY"))
    return found


def check_surfaces(tilesets, layers):
    """Every surface holds the runner above PILL_HEIGHT, and both ends hold it at one height."""
    surfaces = {}
    for name in TERRAIN_LAYERS:
        for cell, height in _surfaces(tilesets, layers[name]).items():
            surfaces.setdefault(cell, height)
            if height <= PILL_HEIGHT:
                raise Fault(f"layer {name} row {cell[0]} column {cell[1]}: a surface at {height} points; "
                            f"a power pill needs the runner above {PILL_HEIGHT}")
    ends = []
    for column in (0, WIDTH - 1):
        tops = [h for (row, c), h in surfaces.items() if c == column]
        if not tops:
            raise Fault(f"column {column} carries the runner nowhere; a segment must begin and end on ground")
        ends.append(max(tops))
    if ends[0] != ends[1]:
        raise Fault(f"the segment begins at {ends[0]} points and ends at {ends[1]}; segments must join level")


def check_stage_map(path):
    root = ET.parse(path).getroot()
    check_map_frame(root)
    load_tilesets(path, root)
    for layer in root.findall("layer"):
        layer_gids(layer)
    groups = {g.get("name"): g for g in root.findall("objectgroup")}
    if "task" not in groups:
        raise Fault("no object group 'task'")
    objects = groups["task"].findall("object")
    if len(objects) < STAGES:
        raise Fault(f"{len(objects)} task objects, {STAGES} expected")
    for obj in objects[:STAGES]:
        x, y = float(obj.get("x")), float(obj.get("y"))
        if not (0 <= x <= WIDTH * TILE and 0 <= y <= HEIGHT * TILE):
            raise Fault(f"task object {obj.get('name')} at ({x:g}, {y:g}) is off the screen")


def check(res_dir):
    """The faults found in a resource folder, one line each."""
    res = Path(res_dir)
    faults = []
    for name in SEGMENTS + ["choose.tmx"]:
        path = res / name
        if not path.exists():
            faults.append(f"{name}: missing")
            continue
        try:
            (check_stage_map if name == "choose.tmx" else check_segment)(path)
        except (Fault, ET.ParseError, ValueError, zlib.error) as error:
            faults.append(f"{name}: {error}")
    return faults


def main(argv):
    if len(argv) != 2:
        print("usage: maps_check.py RES_DIR", file=sys.stderr)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(f"maps_check: {fault}")
    checked = len(SEGMENTS) + 1
    print(f"maps_check: {checked - len(faults)} of {checked} maps keep the contract")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
