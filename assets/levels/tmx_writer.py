"""Writing Tiled 1.8 TMX maps: orthogonal, finite, one embedded tileset, base64 + zlib layers
(the game's files) or CSV layers (the files designers keep and compare in Tiled).

The files open in the Tiled editor and in Tiled's tmxrasterizer as well as in the game's own
loader. Enemy and stage markers are point objects, so the game's loader reports their "y" upward
from the map's bottom edge exactly as written here (map height minus the TMX y).
"""

import base64
import struct
import zlib
from xml.sax.saxutils import escape, quoteattr

from . import catalogue as cat


def _gids(rows, first_gid):
    return [[0 if tile_id is None else tile_id + first_gid for tile_id in row] for row in rows]


def _layer_data(rows, first_gid, encoding):
    """The <data> element of a layer, in one of the two encodings the maps are written in."""
    gids = _gids(rows, first_gid)
    if encoding == "csv":
        text = ",\n".join(",".join(str(g) for g in row) for row in gids)
        return f'  <data encoding="csv">\n{text}\n</data>'
    values = [g for row in gids for g in row]
    raw = struct.pack(f"<{len(values)}I", *values)
    packed = base64.b64encode(zlib.compress(raw, 9)).decode("ascii")
    return f'  <data encoding="base64" compression="zlib">{packed}</data>'


def _properties(props, indent):
    if not props:
        return []
    lines = [f"{indent}<properties>"]
    for name, value in props:
        if isinstance(value, int):
            lines.append(f'{indent} <property name={quoteattr(name)} type="int" value="{value}"/>')
        elif "\n" in value:
            # Tiled keeps a text of several lines as the element's text.
            lines.append(f"{indent} <property name={quoteattr(name)}>{escape(value)}</property>")
        else:
            lines.append(f"{indent} <property name={quoteattr(name)} value={quoteattr(value)}/>")
    lines.append(f"{indent}</properties>")
    return lines


def tileset_xml(name, image, image_size, tile_count, columns, tile_props, first_gid=1, spacing=0, margin=0,
                tile_types=None):
    """An embedded <tileset>: tile_props maps local tile ids to lists of (name, value); tile_types,
    when given, names every tile (Tiled shows the name as the tile's type)."""
    width, height = image_size
    lines = [
        f' <tileset firstgid="{first_gid}" name={quoteattr(name)} tilewidth="{cat.TILE}" '
        f'tileheight="{cat.TILE}" spacing="{spacing}" margin="{margin}" tilecount="{tile_count}" '
        f'columns="{columns}">',
        f"  <image source={quoteattr(image)} width=\"{width}\" height=\"{height}\"/>",
    ]
    for tile_id in sorted(tile_props):
        props = tile_props[tile_id]
        kind = f" type={quoteattr(tile_types[tile_id])}" if tile_types else ""
        if props:
            lines.append(f'  <tile id="{tile_id}"{kind}>')
            lines.extend(_properties(props, "   "))
            lines.append("  </tile>")
        elif kind:
            lines.append(f'  <tile id="{tile_id}"{kind}/>')
    lines.append(" </tileset>")
    return lines


def map_xml(width, height, tileset_lines, layers, object_groups, properties=(), encoding="base64"):
    """A whole map: layers is [(name, rows of local ids or None)], object_groups is
    [(name, [(object name, x, y_from_top)])], properties the map's [(name, value)]."""
    layer_count = len(layers) + len(object_groups)
    object_count = sum(len(objects) for _, objects in object_groups)
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
        f'width="{width}" height="{height}" tilewidth="{cat.TILE}" tileheight="{cat.TILE}" '
        f'infinite="0" nextlayerid="{layer_count + 1}" nextobjectid="{object_count + 1}">',
    ]
    lines.extend(_properties(list(properties), " "))
    lines.extend(tileset_lines)
    layer_id = 0
    for name, rows in layers:
        layer_id += 1
        lines.append(f' <layer id="{layer_id}" name={quoteattr(name)} width="{width}" height="{height}">')
        lines.append(_layer_data(rows, 1, encoding))
        lines.append(" </layer>")
    object_id = 0
    for name, objects in object_groups:
        layer_id += 1
        lines.append(f' <objectgroup id="{layer_id}" name={quoteattr(name)}>')
        for object_name, x, y in objects:
            object_id += 1
            lines.append(f'  <object id="{object_id}" name={quoteattr(object_name)} x="{x}" y="{y}">')
            lines.append("   <point/>")
            lines.append("  </object>")
        lines.append(" </objectgroup>")
    lines.append("</map>")
    return "\n".join(lines) + "\n"


def segment_tmx(segment, legend, image_size):
    """The TMX text of one compiled run segment."""
    props = {t.tile_id: t.properties() for t in cat.TILES}
    tileset = tileset_xml(legend.tileset_name, legend.image, image_size, len(cat.TILES),
                          cat.TILESET_COLUMNS, props, spacing=cat.TILESET_SPACING, margin=cat.TILESET_MARGIN)
    map_height = cat.ROWS * cat.TILE
    enemies = [("enemy", e.x, map_height - e.y) for e in segment.enemies]
    layers = [(name, segment.layers[name]) for name in ("root", "hinder", "jewel")]
    return map_xml(cat.COLUMNS, cat.ROWS, tileset, layers, [("enemy", enemies)])
