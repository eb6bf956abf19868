"""The colours of Jade Dash, shared by every drawing (and importable by the map tiles' generator).

Colours are (r, g, b) tuples of floats from 0 to 1, the form cairo takes. Every object is filled with
a gradient between a light and a base tone and outlined in a darkened version of its base, so one
hue family per object keeps the cartoon look coherent. `STYLES` gives the three world looks, one per
map style (stage index modulo 3): background, tiles and clouds of a style use its colours.
"""

from __future__ import annotations

from dataclasses import dataclass

Colour = tuple[float, float, float]


def hex_colour(text: str) -> Colour:
    """"#rrggbb" to a cairo colour."""
    text = text.lstrip("#")
    return tuple(int(text[i : i + 2], 16) / 255.0 for i in (0, 2, 4))  # type: ignore[return-value]


def mix(a: Colour, b: Colour, t: float) -> Colour:
    """The colour t of the way from a to b."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))  # type: ignore[return-value]


def lighten(c: Colour, t: float = 0.35) -> Colour:
    return mix(c, (1.0, 1.0, 1.0), t)


def darken(c: Colour, t: float = 0.45) -> Colour:
    return mix(c, (0.0, 0.0, 0.0), t)


def ink_of(c: Colour) -> Colour:
    """The outline colour of a fill: the same hue, dark, pulled toward the common ink."""
    return mix(darken(c, 0.62), INK, 0.35)


# The common outline and shadow ink: a deep violet-brown reads warmer than black.
INK = hex_colour("#2a1830")
WHITE = (1.0, 1.0, 1.0)
SHADOW = hex_colour("#1b0f24")

# The jade family: the game's signature colour (runner's tunic, jewels, logo, buttons).
JADE = hex_colour("#2fbf71")
JADE_LIGHT = hex_colour("#8ef0b0")
JADE_DARK = hex_colour("#137a4a")
GOLD = hex_colour("#ffc83d")
GOLD_LIGHT = hex_colour("#fff1a8")
GOLD_DARK = hex_colour("#c77c0e")
RED = hex_colour("#e8433a")
RED_LIGHT = hex_colour("#ff8a70")
ORANGE = hex_colour("#ff8c2a")
SKY = hex_colour("#5cc8ff")
SKY_LIGHT = hex_colour("#c9f0ff")
BLUE = hex_colour("#3a7bd5")
PURPLE = hex_colour("#9b4fd6")
PINK = hex_colour("#ff7eb6")
CREAM = hex_colour("#fff4dc")
WOOD = hex_colour("#b8733a")
WOOD_LIGHT = hex_colour("#e6a86a")
STONE = hex_colour("#8d9bb0")
GREY = hex_colour("#9aa0a8")
SKIN = hex_colour("#ffd2a6")
HAIR = hex_colour("#2b2035")

# Panels and boards of the user interface: warm parchment inside a wooden rim.
PANEL = hex_colour("#fff0cf")
PANEL_EDGE = hex_colour("#e9b872")
PANEL_RIM = hex_colour("#9a5a2c")

# Buttons by role, so that the same colour always means the same thing on every screen.
BUTTON_GO = JADE  # start, next, continue, sign, buy
BUTTON_INFO = BLUE  # version, about, more, shop
BUTTON_STOP = RED  # exit, cancel, return, close
BUTTON_GOLD = GOLD  # gold store, rewards

# The three enemy kinds: each has its own hue family so that they differ at a glance.
GOBLIN = hex_colour("#e5533d")  # kind 50: tall red spear goblin
MUSHROOM = hex_colour("#a04be0")  # kind 51: round purple mushroom
GOLEM = hex_colour("#4f8fd8")  # kind 52: big blue rock golem

# The three jewel kinds (jewelType 1, 2, 3): shape and colour both differ.
JEWELS = {
    1: hex_colour("#24d17e"),  # jade, worth 5: the big green one
    2: hex_colour("#ffcf3a"),  # gold coin, worth 1
    3: hex_colour("#ff5c8a"),  # ruby, worth 3
}


@dataclass(frozen=True)
class Style:
    """One world look: the background, tiles and clouds of one map style."""

    name: str
    sky_top: Colour
    sky_bottom: Colour
    far: Colour  # distant hills or mountains
    near: Colour  # nearer hills
    ground: Colour  # top surface of the ground tiles (grass, sand, snow)
    soil: Colour  # body of the ground tiles
    accent: Colour  # plants, crystals, lanterns
    cloud: Colour


STYLES = {
    # Style 0 (segments "s_*.tmx", background2.jpg): a spring bamboo valley by day.
    0: Style(
        name="bamboo valley",
        sky_top=hex_colour("#4fb8ff"),
        sky_bottom=hex_colour("#c8f1ff"),
        far=hex_colour("#7fcf9a"),
        near=hex_colour("#3fae62"),
        ground=hex_colour("#6fd64a"),
        soil=hex_colour("#9a6436"),
        accent=hex_colour("#2f9e4f"),
        cloud=WHITE,
    ),
    # Style 1 (segments "a_*.tmx", background.jpg): a sunset canyon of red rock and sand.
    1: Style(
        name="sunset canyon",
        sky_top=hex_colour("#ff8f5a"),
        sky_bottom=hex_colour("#ffe0a0"),
        far=hex_colour("#e07a52"),
        near=hex_colour("#c0553a"),
        ground=hex_colour("#f2c46a"),
        soil=hex_colour("#b4603a"),
        accent=hex_colour("#6fae3e"),
        cloud=hex_colour("#fff0e0"),
    ),
    # Style 2 (segments "1.tmx" … "25.tmx", background3.jpg): moonlit jade mountains at night.
    2: Style(
        name="moonlit peaks",
        sky_top=hex_colour("#1d2460"),
        sky_bottom=hex_colour("#5a4aa0"),
        far=hex_colour("#3a4f8f"),
        near=hex_colour("#2a6f7a"),
        ground=hex_colour("#8fe0d0"),
        soil=hex_colour("#4a5a8a"),
        accent=hex_colour("#5ff0c0"),
        cloud=hex_colour("#c8c8f0"),
    ),
}
