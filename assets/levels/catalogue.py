"""The tile catalogue shared by the three looks of the run's map segments.

Every look (meadow, canyon, temple) draws the same 32 tiles at the same places of its tile-set
image, so a segment drawing means the same thing in every style and the game's terrain rules see
the same properties whatever the look. A tile's place in the image is its local id; the TMX files
add the tileset's first GID (1) to it.

The terrain rules read two integer properties from ground, platform and hazard tiles:
"rootY" is the height, above the tile's bottom edge, of the surface the runner stands on (-1: no
surface) and "rootX" is -1 for a harmless tile and anything else for one that hurts. Jewel tiles
carry "jewelType" (1: worth 5, 2: worth 1, 3: worth 3).
"""

from dataclasses import dataclass

TILE = 32
COLUMNS = 25
ROWS = 15
# The row whose top edge is the standard ground line; the earth below it fills rows 12 to 14.
# The ground stands this high so that a runner on it is above MIN_GROUND_Y: a power pill works only
# above that height, and a player must be able to take one while running on ordinary ground.
GROUND_ROW = 11

# Height of every walkable surface inside its tile. Two points below the tile's top edge keeps the
# runner's feet inside the tile that carries it, so it is caught again every frame instead of
# slipping into the empty row above and dropping back one point at a time.
SURFACE = 30

# The standard ground height in points: the surface of a ground tile in GROUND_ROW (126).
GROUND_Y = (ROWS - 1 - GROUND_ROW) * TILE + SURFACE

# The game uses a power pill only while the runner is higher than this, in points above the
# segment's bottom edge; the ordinary ground must carry the runner above it.
MIN_GROUND_Y = 100
assert GROUND_Y > MIN_GROUND_Y

TILESET_COLUMNS = 8
TILESET_ROWS = 4
# The tile-set images keep their tiles apart, each with its edge pixels copied once outward into
# the gap, so a scaled screen's filtering never reads a neighbouring tile (see assets/edges.py).
# The maps declare both numbers in their <tileset>; the image is laid out by them.
TILESET_MARGIN = 1
TILESET_SPACING = 2

# Value of each "jewelType" in the game's gold count (run money).
JEWEL_VALUES = {1: 5, 2: 1, 3: 3}


@dataclass(frozen=True)
class Tile:
    """One tile of the shared set: its local id, the layer it belongs in and its properties."""

    tile_id: int
    name: str
    layer: str
    root_y: int | None = None
    root_x: int | None = None
    jewel_type: int | None = None

    def properties(self):
        """The TMX properties of the tile, in a stable order, or an empty list."""
        props = []
        if self.root_y is not None:
            props.append(("rootY", self.root_y))
            props.append(("rootX", self.root_x))
        if self.jewel_type is not None:
            props.append(("jewelType", self.jewel_type))
        return props

    @property
    def has_surface(self):
        return self.root_y is not None and self.root_y != -1

    @property
    def harmful(self):
        return self.root_x is not None and self.root_x != -1


def _solid(tile_id, name, layer):
    return Tile(tile_id, name, layer, root_y=SURFACE, root_x=-1)


def _hazard(tile_id, name, surface):
    return Tile(tile_id, name, "hinder", root_y=SURFACE if surface else -1, root_x=1)


def _plain(tile_id, name, layer="root"):
    return Tile(tile_id, name, layer)


TILES = [
    # Row 0 of the image: the ground, with end caps so that a gap shows a rounded edge.
    _solid(0, "ground", "root"),
    _solid(1, "ground_left", "root"),
    _solid(2, "ground_right", "root"),
    _solid(3, "ground_single", "root"),
    _plain(4, "earth"),
    _plain(5, "earth_left"),
    _plain(6, "earth_right"),
    _plain(7, "earth_single"),
    # Row 1: things to stand on above the ground, and the pools at the bottom of some gaps.
    _solid(8, "platform", "hinder"),
    _solid(9, "platform_left", "hinder"),
    _solid(10, "platform_right", "hinder"),
    _solid(11, "platform_single", "hinder"),
    _solid(12, "block", "hinder"),
    _solid(13, "pillar_top", "root"),
    _plain(14, "pillar"),
    _plain(15, "pool"),
    # Row 2: hazards and scenery. Scenery carries no properties, so the runner passes through it.
    _hazard(16, "spikes", surface=False),
    _hazard(17, "spiked_ground", surface=True),
    _hazard(18, "thorns", surface=False),
    _plain(19, "pool_deep"),
    _plain(20, "flower"),
    _plain(21, "tuft"),
    _plain(22, "rock"),
    _plain(23, "sign"),
    # Row 3: the three jewels, then spare scenery.
    Tile(24, "coin", "jewel", jewel_type=2),
    Tile(25, "ruby", "jewel", jewel_type=3),
    Tile(26, "jade", "jewel", jewel_type=1),
    _plain(27, "bush_left"),
    _plain(28, "bush_right"),
    _plain(29, "mushroom"),
    _plain(30, "lantern"),
    _plain(31, "vine", "hinder"),
]

BY_NAME = {t.name: t for t in TILES}
BY_ID = {t.tile_id: t for t in TILES}

# Drawing kinds a legend may name. Kinds with edge variants pick the left, right or single tile by
# looking at their neighbours in the same row, so a designer draws "=====" and gets rounded ends.
EDGED_KINDS = {
    "ground": ("ground", "ground_left", "ground_right", "ground_single"),
    "earth": ("earth", "earth_left", "earth_right", "earth_single"),
    "platform": ("platform", "platform_left", "platform_right", "platform_single"),
}
# Kinds that count as continuing a run of ground for the edge rule: spiked ground and pillar tops
# sit flush with the ground beside them.
GROUND_CONTINUES = {"ground", "spiked_ground", "pillar_top"}
EARTH_CONTINUES = {"earth", "pillar"}
SPECIAL_KINDS = {"empty", "enemy"}
PLAIN_KINDS = {t.name for t in TILES} - {n for v in EDGED_KINDS.values() for n in v}
KINDS = set(EDGED_KINDS) | PLAIN_KINDS | SPECIAL_KINDS

assert len(TILES) == TILESET_COLUMNS * TILESET_ROWS
assert all(t.tile_id == i for i, t in enumerate(TILES))
