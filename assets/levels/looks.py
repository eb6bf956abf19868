"""The three looks of the run's tiles, one per map style, matched to that style's background.

Style 0 is a green bamboo valley by day, style 1 a sunset canyon, style 2 moonlit jade peaks with
a temple's carved stone. All three follow the game's cartoon rules: a dark outline around every
shape, a vertical gradient on every fill and a light rim where the light catches the top.

The game's shared palette (assets/art/palette.py), when it is there, gives each style's ground,
soil and sky colours and the jewel colours, so the tiles sit on the same colours as the
backgrounds and the jewels match the coins that fly to the pet. Without it the values below,
chosen to the same plan, are used. Colours are (r, g, b) in 0..1.
"""

from pathlib import Path

ASSETS = Path(__file__).resolve().parents[1]
PALETTE_FILE = ASSETS / "art" / "palette.py"


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))


def _mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def _lighten(c, t):
    return _mix(c, (1.0, 1.0, 1.0), t)


def _darken(c, t):
    return _mix(c, (0.0, 0.0, 0.0), t)


def _palette(**colours):
    return {name: hex_colour(value) for name, value in colours.items()}


_BASE = {
    0: _palette(
        outline="#2b1a0f", ground="#6fd64a", soil="#9a6436", speck="#5e381c",
        plank_light="#c98d52", plank_dark="#8a5427", plank_top="#7fd04a",
        block_light="#c9d0d6", block_dark="#7f8a96", pillar_light="#a8733f", pillar_dark="#6b4220",
        pool_light="#7fdcff", pool_dark="#2a78cf", spike_light="#f2f4f7", spike_dark="#9aa3ad",
        thorn_light="#b36ad8", thorn_dark="#5b2a7a", accent="#ff6f91", accent2="#ffd84a",
        leaf="#2f9e4f", sky_top="#4fb8ff", sky_bottom="#c8f1ff"),
    1: _palette(
        outline="#3a170b", ground="#f2c46a", soil="#b4603a", speck="#6e2a17",
        plank_light="#d8a066", plank_dark="#8c5a2c", plank_top="#f0c27a",
        block_light="#f1c083", block_dark="#b9773f", pillar_light="#cf6d45", pillar_dark="#7d3120",
        pool_light="#ffd04a", pool_dark="#e3411b", spike_light="#fff8e8", spike_dark="#c9b48f",
        thorn_light="#8fdc6a", thorn_dark="#2e7d32", accent="#ff5a7a", accent2="#ffe27a",
        leaf="#6fae3e", sky_top="#ff8f5a", sky_bottom="#ffe0a0"),
    2: _palette(
        outline="#0f1629", ground="#8fe0d0", soil="#4a5a8a", speck="#252f48",
        plank_light="#8092b8", plank_dark="#46557a", plank_top="#f2c94c",
        block_light="#8a9bc0", block_dark="#4a587c", pillar_light="#9aa9cc", pillar_dark="#56648a",
        pool_light="#8ff7ff", pool_dark="#1a8fb0", spike_light="#fff1a8", spike_dark="#d19a1e",
        thorn_light="#e070ff", thorn_dark="#7a2aa8", accent="#ff7ab6", accent2="#ffd34d",
        leaf="#5ff0c0", sky_top="#1d2460", sky_bottom="#5a4aa0"),
}

_NAMES = {0: ("valley", "tiles_valley.png"), 1: ("canyon", "tiles_canyon.png"), 2: ("peaks", "tiles_peaks.png")}

# Jewels look the same in every style so a player learns them once, by "jewelType": 1 a faceted
# jade (worth 5), 2 a gold coin with a square hole (worth 1), 3 a hexagonal ruby (worth 3).
_JEWELS = {1: hex_colour("#24d17e"), 2: hex_colour("#ffcf3a"), 3: hex_colour("#ff5c8a")}


def _shared_palette():
    """The art's palette module, or None while it does not exist or cannot be loaded."""
    if not PALETTE_FILE.is_file():
        return None
    try:
        import importlib.util
        found = importlib.util.spec_from_file_location("jade_shared_palette", PALETTE_FILE)
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        return module
    except Exception:  # a palette that does not load leaves the built-in colours in force
        return None


# How the body of the ground is textured in each style: soil with pebbles, layered rock, bricks.
_TEXTURE = {0: "specks", 1: "strata", 2: "bricks"}


def _derive(colours):
    """The full set of tile colours from a style's base colours."""
    c = dict(colours)
    texture = c.pop("texture", None)
    c["top_light"] = _lighten(c["ground"], 0.3)
    c["top_dark"] = _darken(c["ground"], 0.22)
    c["top_rim"] = _lighten(c["ground"], 0.7)
    c["body_light"] = _lighten(c["soil"], 0.12)
    c["body_dark"] = _darken(c["soil"], 0.28)
    c["leaf_light"] = _lighten(c["leaf"], 0.35)
    c["leaf_dark"] = _darken(c["leaf"], 0.2)
    if texture:
        c["texture"] = texture
    return c


def _build_looks():
    shared = _shared_palette()
    jewels = dict(_JEWELS)
    looks = {}
    for style, base in _BASE.items():
        colours = dict(base)
        if shared is not None and style in getattr(shared, "STYLES", {}):
            world = shared.STYLES[style]
            for name in ("ground", "soil", "sky_top", "sky_bottom"):
                colours[name] = tuple(getattr(world, name))
            colours["leaf"] = tuple(world.accent)
        colours["texture"] = _TEXTURE[style]
        name, image = _NAMES[style]
        looks[style] = {"name": name, "image": image, "colours": _derive(colours)}
    if shared is not None and hasattr(shared, "JEWELS"):
        jewels.update({k: tuple(v) for k, v in shared.JEWELS.items() if k in jewels})
    outline = hex_colour("#2a1830")
    if shared is not None and hasattr(shared, "INK"):
        outline = tuple(shared.INK)
    jewel_colours = {"outline": outline}
    for kind, colour in jewels.items():
        jewel_colours[f"{kind}_light"] = _lighten(colour, 0.55)
        jewel_colours[f"{kind}_base"] = colour
        jewel_colours[f"{kind}_dark"] = _darken(colour, 0.3)
    return looks, jewel_colours


LOOKS, JEWEL_COLOURS = _build_looks()


def sources():
    """Files outside this package that the looks depend on: the palette and the edge writer."""
    edge_writer = Path(__file__).resolve().parents[1] / "edges.py"
    return [p for p in (PALETTE_FILE, edge_writer) if p.is_file()]
