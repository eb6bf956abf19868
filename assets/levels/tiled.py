"""Segments kept as Tiled maps: reading one with the segment contract checked, and writing one.

A designer may keep a segment as a .tmx made in the Tiled editor under tiled/ instead of as a
drawing under sources/. The file is one 25 x 15 map of 32-point tiles with the style's tile set
(embedded, or an external .tsx), the tile layers "root", "hinder" and "jewel" and the object group
"enemy" of point objects named "enemy". The build reads it into the same Segment a drawing gives
and holds it to the same rules (compile.check_segment); every fault is one line naming the file,
the layer and the cell.

An enemy stands on the first surface at or below the cell its point is in, in that column's
middle, exactly as an "E" of a drawing does; the point written for a drawing's "E" is the bottom
middle of its cell, so a drawing comes back from Tiled as it was. A drawing's summary is the map
property "summary"; lines of a drawing other than its rows and its usual first line are kept in
the property "drawing lines" ("INDEX<tab>TEXT", one a line).
"""

import base64
import gzip
import struct
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path

from . import catalogue as cat
from . import compile as compiler
from . import tmx_writer
from .drawing import DrawingError, Segment
from .looks import LOOKS

GID_FLAGS = 0xF0000000
FIRST_GID = 1
SUMMARY = "summary"
EXTRA_LINES = "drawing lines"
# Where Tiled finds the painted tile sets from a file under tiled/: the build's resources.
IMAGE_FOLDER = "../../../build/Res"


def style_of_image(image):
    """The map style whose tile set is the image (a file name or a path), or None."""
    name = Path(image).name
    return next((style for style, look in LOOKS.items() if look["image"] == name), None)


def _fault(path, text):
    return DrawingError(f"{path}: {text}")


def _int(element, name, path, default=None):
    value = element.get(name)
    if value is None:
        if default is None:
            raise _fault(path, f"<{element.tag}> has no {name}")
        return default
    try:
        return int(value)
    except ValueError:
        raise _fault(path, f"<{element.tag}> {name}=\"{value}\" is not a whole number") from None


def _read_tileset(path, root):
    """(style, first gid) of the map's one tile set, checked against the shared tile catalogue."""
    tilesets = root.findall("tileset")
    if len(tilesets) != 1:
        raise _fault(path, f"{len(tilesets)} tile sets; a segment uses its style's one tile set")
    element = tilesets[0]
    first = _int(element, "firstgid", path)
    where = path
    if element.get("source"):
        where = path.parent / element.get("source")
        try:
            element = ET.parse(where).getroot()
        except (OSError, ET.ParseError) as error:
            raise _fault(path, f"tile set {element.get('source')}: {error}") from None
    image = element.find("image")
    style = None if image is None else style_of_image(image.get("source", ""))
    if style is None:
        images = ", ".join(look["image"] for look in LOOKS.values())
        raise _fault(where, f"the tile set's image must be one of the styles' tile sets ({images})")
    if _int(element, "tilecount", where) != len(cat.TILES) or _int(element, "columns", where) != cat.TILESET_COLUMNS:
        raise _fault(where, f"the tile set must be the {len(cat.TILES)} tiles of {LOOKS[style]['image']} "
                            f"in {cat.TILESET_COLUMNS} columns")
    given = {}
    for tile in element.findall("tile"):
        values = {p.get("name"): p.get("value", p.text) for p in tile.iter("property")}
        given[_int(tile, "id", where)] = values
    for tile in cat.TILES:
        expected = {name: str(value) for name, value in tile.properties()}
        if given.get(tile.tile_id, {}) != expected:
            raise _fault(where, f"tile {tile.tile_id} ({tile.name}) has the properties {given.get(tile.tile_id, {})}, "
                                f"the tile set says {expected}")
    return style, first


def _layer_gids(path, layer):
    name = layer.get("name")
    data = layer.find("data")
    if data is None:
        raise _fault(path, f"layer {name}: no data")
    encoding, compression = data.get("encoding"), data.get("compression")
    try:
        if encoding == "csv":
            gids = [int(v) for v in (data.text or "").replace("\n", "").split(",") if v.strip()]
        elif encoding == "base64":
            raw = base64.b64decode((data.text or "").strip())
            if compression == "zlib":
                raw = zlib.decompress(raw)
            elif compression == "gzip":
                raw = gzip.decompress(raw)
            elif compression:
                raise _fault(path, f"layer {name}: compression {compression} is not read; save as CSV")
            if len(raw) % 4:
                raise _fault(path, f"layer {name}: the data is not whole 32-bit values")
            gids = list(struct.unpack(f"<{len(raw) // 4}I", raw))
        elif encoding is None:
            gids = [int(t.get("gid", 0)) for t in data.findall("tile")]
        else:
            raise _fault(path, f"layer {name}: encoding {encoding} is not read; save as CSV")
    except (ValueError, zlib.error, OSError) as error:
        raise _fault(path, f"layer {name}: unreadable data ({error})") from None
    if len(gids) != cat.COLUMNS * cat.ROWS or layer.get("width") not in (None, str(cat.COLUMNS)) or \
            layer.get("height") not in (None, str(cat.ROWS)):
        raise _fault(path, f"layer {name} has {len(gids)} cells, {cat.COLUMNS} x {cat.ROWS} expected")
    return gids


def _read_layers(path, root, first):
    layers = {name: [[None] * cat.COLUMNS for _ in range(cat.ROWS)] for name in compiler.LAYERS}
    seen = set()
    for layer in root.findall("layer"):
        name = layer.get("name")
        if name not in layers:
            raise _fault(path, f"layer {name}: a segment has only the tile layers {', '.join(compiler.LAYERS)}")
        if name in seen:
            raise _fault(path, f"layer {name} appears twice")
        seen.add(name)
        for index, gid in enumerate(_layer_gids(path, layer)):
            row, column = divmod(index, cat.COLUMNS)
            where = f"{path}: layer {name}, column {column} row {row}"
            if gid & GID_FLAGS:
                raise DrawingError(f"{where}: a flipped or turned tile; the game draws tiles as they are")
            if gid == 0:
                continue
            local = gid - first
            if not 0 <= local < len(cat.TILES):
                raise DrawingError(f"{where}: tile {gid} is not in the tile set")
            layers[name][row][column] = local
    return layers


def _point_cell(path, element):
    """The cell of an enemy's point: a point on a cell's bottom edge stands in that cell."""
    try:
        x, y = float(element.get("x", "0")), float(element.get("y", "0"))
    except ValueError:
        raise _fault(path, f"enemy {element.get('id')}: its position is not a number") from None
    column = int(x // cat.TILE)
    row = int(y // cat.TILE) - (1 if y % cat.TILE == 0 else 0)
    if not (0 <= column < cat.COLUMNS and 0 <= row < cat.ROWS):
        raise _fault(path, f"enemy {element.get('id')} at ({x:g}, {y:g}) is off the map")
    return row, column


def _read_enemies(path, root, segment):
    groups = root.findall("objectgroup")
    for group in groups:
        if group.get("name") != "enemy":
            raise _fault(path, f"object group {group.get('name')}: a segment has only the object group enemy")
    cells = []
    for group in groups:
        for element in group.findall("object"):
            if element.get("name") != "enemy":
                raise _fault(path, f"layer enemy, object {element.get('id')}: named "
                                   f"\"{element.get('name') or ''}\", every object here must be named enemy")
            cells.append(_point_cell(path, element))
    for row, column in cells:
        compiler.place_enemy(segment, row, column)


def _read_properties(root):
    props = root.find("properties")
    if props is None:
        return {}
    return {p.get("name"): p.get("value", p.text or "") for p in props.findall("property")}


def read_tiled(path, name=None):
    """Read and check a segment kept in Tiled; (style, Segment), or a DrawingError naming the fault."""
    path = Path(path)
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        line, column = error.position
        raise DrawingError(f"{path}:{line}:{column + 1}: {error}") from None
    except OSError as error:
        raise _fault(path, error.strerror or str(error)) from None
    if root.tag != "map":
        raise _fault(path, "not a Tiled map")
    if root.get("orientation") != "orthogonal" or root.get("infinite", "0") != "0":
        raise _fault(path, "a segment is an orthogonal map of fixed size")
    size = (_int(root, "width", path), _int(root, "height", path))
    tile = (_int(root, "tilewidth", path), _int(root, "tileheight", path))
    if size != (cat.COLUMNS, cat.ROWS) or tile != (cat.TILE, cat.TILE):
        raise _fault(path, f"the map is {size[0]} x {size[1]} tiles of {tile[0]} x {tile[1]}, "
                           f"{cat.COLUMNS} x {cat.ROWS} of {cat.TILE} x {cat.TILE} expected")
    style, first = _read_tileset(path, root)
    props = _read_properties(root)
    extra = []
    for line in filter(None, props.get(EXTRA_LINES, "").split("\n")):
        index, _, text = line.partition("\t")
        extra.append((int(index), text))
    segment = Segment(name or path.stem, path, props.get(SUMMARY, ""), kinds=None,
                      layers=_read_layers(path, root, first), extra_lines=extra,
                      summary_on_top=SUMMARY in props)
    _read_enemies(path, root, segment)
    compiler.check_segment(segment)
    return style, segment


def tiled_tmx(segment, style, image_size):
    """The text of a Tiled file holding `segment` (compiled from a drawing or read from Tiled)."""
    props = {t.tile_id: t.properties() for t in cat.TILES}
    types = {t.tile_id: t.name for t in cat.TILES}
    image = f"{IMAGE_FOLDER}/{LOOKS[style]['image']}"
    tileset = tmx_writer.tileset_xml(LOOKS[style]["name"], image, image_size, len(cat.TILES), cat.TILESET_COLUMNS,
                                     props, spacing=cat.TILESET_SPACING, margin=cat.TILESET_MARGIN,
                                     tile_types=types)
    map_props = []
    if segment.summary_on_top:
        map_props.append((SUMMARY, segment.summary))
    if segment.extra_lines:
        map_props.append((EXTRA_LINES, "\n".join(f"{i}\t{text}" for i, text in segment.extra_lines)))
    # A drawing's "E" comes back from the cell its point is in: the bottom middle of that cell.
    enemies = [("enemy", e.x, (e.row + 1) * cat.TILE) for e in segment.enemies]
    layers = [(name, segment.layers[name]) for name in compiler.LAYERS]
    return tmx_writer.map_xml(cat.COLUMNS, cat.ROWS, tileset, layers, [("enemy", enemies)],
                              properties=map_props, encoding="csv")
