"""Which function draws which picture or frame.

Every drawing module registers its functions with `@draws("name", …)`; names may use the brace
ranges of the contract list ("run{1..10}.png"). A drawing function receives the name it is asked
for and returns a `Canvas`. The build checks that the registered names and the contract's names
are the same set, so a picture can be neither forgotten nor invented.
"""

from __future__ import annotations

import importlib
from typing import Callable

from art.canvas import Canvas
from contract import listing

Drawer = Callable[[str], Canvas]
DRAWERS: dict[str, Drawer] = {}

# The drawing modules, imported for their registrations.
MODULES = (
    "runner", "pet", "enemies", "pieces", "effects", "sparks", "hud", "play_items",
    "boards", "lessons", "cover", "stage", "sign", "shop", "gold_store", "digits",
    "backgrounds",
)


def draws(*patterns: str) -> Callable[[Drawer], Drawer]:
    def register(function: Drawer) -> Drawer:
        for pattern in patterns:
            for name in listing.expand(pattern):
                if name in DRAWERS:
                    raise ValueError(f"{name} is drawn twice")
                DRAWERS[name] = function
        return function

    return register


def load_all(strict: bool = True) -> dict[str, Drawer]:
    """Imports every drawing module; not strict, modules that do not exist yet are skipped."""
    for module in MODULES:
        try:
            importlib.import_module(f"art.{module}")
        except ModuleNotFoundError as error:
            if strict or error.name != f"art.{module}":
                raise
    return DRAWERS


def draw(name: str) -> Canvas:
    return DRAWERS[name](name)
