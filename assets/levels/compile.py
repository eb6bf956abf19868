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


def _where(segment, row, column):
    return f"{segment.source}:{segment.line_numbers[row]}:{column + 1}"


def _surface_below(segment, row, column):
    """The surface height in points of the first tile at or below a cell that carries one."""
    for below in range(row, cat.ROWS):
        for layer in ("hinder", "root"):
            tile = segment.tile(layer, column, below)
            if tile is not None and tile.has_surface:
                return (cat.ROWS - 1 - below) * cat.TILE + tile.root_y
    return None


def _check_seams(segment):
    ground_row, earth_row = cat.GROUND_ROW, cat.GROUND_ROW + 1
    edge_columns = list(range(SEAM_COLUMNS)) + list(range(cat.COLUMNS - SEAM_COLUMNS, cat.COLUMNS))
    for column in edge_columns:
        if segment.kinds[ground_row][column] != "ground":
            raise DrawingError(f"{_where(segment, ground_row, column)}: segment ends must be ground")
        if segment.kinds[earth_row][column] != "earth":
            raise DrawingError(f"{_where(segment, earth_row, column)}: earth expected under the ground")
        for row in range(cat.ROWS):
            kind = segment.kinds[row][column]
            tile = cat.BY_NAME.get(kind)
            if kind == "enemy" or (tile is not None and tile.harmful):
                raise DrawingError(f"{_where(segment, row, column)}: no {kind} at a segment end")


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
        surface = _surface_below(segment, row, column)
        if surface is None:
            raise DrawingError(f"{_where(segment, row, column)}: enemy with no ground below it")
        segment.enemies.append(Enemy(column, row, column * cat.TILE + cat.TILE // 2, surface))
    _check_seams(segment)
    return segment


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
