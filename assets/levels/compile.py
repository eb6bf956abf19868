"""Turning a drawing of kinds into tile layers and enemy objects, with the joining rules checked.

Kinds with end caps (ground, earth, platforms) take their left, right or single variant from
their neighbours in the same row. The segment's two outer columns on each side must be plain
ground, so that any two segments join without a step, a hazard or an enemy at the seam.
"""

from . import catalogue as cat
from .drawing import DrawingError, Enemy

LAYERS = ("root", "hinder", "jewel")
# Columns at each end of a segment that must be plain ground for segments to join cleanly.
SEAM_COLUMNS = 2


def _continues(kind, neighbour):
    if kind == "ground":
        return neighbour in cat.GROUND_CONTINUES
    if kind == "earth":
        return neighbour in cat.EARTH_CONTINUES
    return neighbour == kind


def _edged_tile(kinds, row, column):
    """The variant of an edged kind: the segment border counts as a neighbour that continues."""
    kind = kinds[row][column]
    middle, left_end, right_end, single = cat.EDGED_KINDS[kind]
    left = column == 0 or _continues(kind, kinds[row][column - 1])
    right = column == cat.COLUMNS - 1 or _continues(kind, kinds[row][column + 1])
    if left and right:
        return cat.BY_NAME[middle]
    if right:
        return cat.BY_NAME[left_end]
    if left:
        return cat.BY_NAME[right_end]
    return cat.BY_NAME[single]


def surface_below(segment, row, column):
    """The surface height in points of the first tile at or below a cell that carries one."""
    for below in range(row, cat.ROWS):
        for layer in ("hinder", "root"):
            tile = segment.tile(layer, column, below)
            if tile is not None and tile.has_surface:
                return (cat.ROWS - 1 - below) * cat.TILE + tile.root_y
    return None


def _base_kind(tile):
    """The kind a designer draws for a tile: an end cap is drawn as its run's kind."""
    for kind, variants in cat.EDGED_KINDS.items():
        if tile.name in variants:
            return kind
    return tile.name


def _check_seams(segment):
    ground_row, earth_row = cat.GROUND_ROW, cat.GROUND_ROW + 1
    edge_columns = list(range(SEAM_COLUMNS)) + list(range(cat.COLUMNS - SEAM_COLUMNS, cat.COLUMNS))
    enemy_columns = {enemy.column for enemy in segment.enemies}
    for column in edge_columns:
        ground = segment.tile("root", column, ground_row)
        if ground is None or _base_kind(ground) != "ground" or segment.tile("hinder", column, ground_row):
            raise DrawingError(f"{segment.where(ground_row, column, 'root')}: segment ends must be ground")
        earth = segment.tile("root", column, earth_row)
        if earth is None or _base_kind(earth) != "earth":
            raise DrawingError(f"{segment.where(earth_row, column, 'root')}: earth expected under the ground")
        for row in range(cat.ROWS):
            for layer in LAYERS:
                tile = segment.tile(layer, column, row)
                if tile is not None and tile.harmful:
                    raise DrawingError(f"{segment.where(row, column, layer)}: no {tile.name} at a segment end")
        if column in enemy_columns:
            enemy = next(e for e in segment.enemies if e.column == column)
            raise DrawingError(f"{segment.where(enemy.row, column, 'enemy')}: no enemy at a segment end")


def _check_layers_and_heights(segment):
    """Every tile in the layer the game reads it from, and every surface high enough for a pill."""
    for layer in LAYERS:
        for row in range(cat.ROWS):
            for column in range(cat.COLUMNS):
                tile = segment.tile(layer, column, row)
                if tile is None:
                    continue
                if tile.layer != layer:
                    raise DrawingError(f"{segment.where(row, column, layer)}: {tile.name} belongs in the "
                                       f"layer {tile.layer}")
                height = (cat.ROWS - 1 - row) * cat.TILE + tile.root_y if tile.has_surface else None
                if height is not None and height <= cat.MIN_GROUND_Y:
                    raise DrawingError(f"{segment.where(row, column, layer)}: a surface {height} points up "
                                       f"holds the runner too low for a power pill (above "
                                       f"{cat.MIN_GROUND_Y} needed)")


def check_segment(segment):
    """The rules every segment keeps, however it was made: tiles in their layers, surfaces above
    the pill's height, enemies standing on a surface, plain ground at both ends."""
    _check_layers_and_heights(segment)
    for enemy in segment.enemies:
        if surface_below(segment, enemy.row, enemy.column) != enemy.y:
            raise DrawingError(f"{segment.where(enemy.row, enemy.column, 'enemy')}: enemy with no ground below it")
    _check_seams(segment)


def place_enemy(segment, row, column):
    """An enemy drawn at a cell stands on the first surface at or below it, in the column's middle."""
    surface = surface_below(segment, row, column)
    if surface is None:
        raise DrawingError(f"{segment.where(row, column, 'enemy')}: enemy with no ground below it")
    segment.enemies.append(Enemy(column, row, column * cat.TILE + cat.TILE // 2, surface))


def compile_segment(segment):
    """Fill segment.layers and segment.enemies from segment.kinds; raise DrawingError on faults."""
    segment.layers = {name: [[None] * cat.COLUMNS for _ in range(cat.ROWS)] for name in LAYERS}
    enemy_cells = []
    for row in range(cat.ROWS):
        for column in range(cat.COLUMNS):
            kind = segment.kinds[row][column]
            if kind == "empty":
                continue
            if kind == "enemy":
                enemy_cells.append((row, column))
                continue
            tile = _edged_tile(segment.kinds, row, column) if kind in cat.EDGED_KINDS else cat.BY_NAME[kind]
            segment.layers[tile.layer][row][column] = tile.tile_id
    for row, column in enemy_cells:
        place_enemy(segment, row, column)
    check_segment(segment)
    return segment


def kinds_of(segment):
    """The drawing of a segment made of tiles: one kind per cell, or a DrawingError naming the
    first cell a drawing cannot hold (two tiles in one cell, an end cap the drawing would not
    give, an enemy in a cell with a tile)."""
    kinds = [["empty"] * cat.COLUMNS for _ in range(cat.ROWS)]
    for row in range(cat.ROWS):
        for column in range(cat.COLUMNS):
            held = [(layer, segment.tile(layer, column, row)) for layer in LAYERS]
            held = [(layer, tile) for layer, tile in held if tile is not None]
            if len(held) > 1:
                raise DrawingError(f"{segment.where(row, column, held[1][0])}: a drawing holds one tile a "
                                   f"cell, this cell has {' and '.join(t.name for _, t in held)}")
            if held:
                kinds[row][column] = _base_kind(held[0][1])
    for enemy in segment.enemies:
        if kinds[enemy.row][enemy.column] != "empty":
            raise DrawingError(f"{segment.where(enemy.row, enemy.column, 'enemy')}: a drawing cannot hold an "
                               f"enemy and {kinds[enemy.row][enemy.column]} in one cell")
        kinds[enemy.row][enemy.column] = "enemy"
    for row in range(cat.ROWS):
        for column in range(cat.COLUMNS):
            for layer, tile in ((layer, segment.tile(layer, column, row)) for layer in LAYERS):
                if tile is not None and tile.name in cat.EDGED_KINDS.get(kinds[row][column], ()) and \
                        _edged_tile(kinds, row, column) is not tile:
                    raise DrawingError(f"{segment.where(row, column, layer)}: {tile.name} where a drawing gives "
                                       f"{_edged_tile(kinds, row, column).name}")
    return kinds


def jewel_value(segment):
    """Total run money of the segment's jewels."""
    total = 0
    for row in segment.layers["jewel"]:
        for tile_id in row:
            if tile_id is not None:
                total += cat.JEWEL_VALUES[cat.BY_ID[tile_id].jewel_type]
    return total


def jewel_cells(segment):
    return [(column, row)
            for row in range(cat.ROWS) for column in range(cat.COLUMNS)
            if segment.layers["jewel"][row][column] is not None]
