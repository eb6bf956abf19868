"""The tunables some pictures show (gold-pack amounts, offer sizes), taken from the tunables table.

The gold store's background states how much gold each pack grants and the shop's rows how many
pills and shields an offer adds, so they must agree with "static_data.plist". That file is
written from the table in assets/data/tunables.py; the pictures read the same table (the driver
then rebuilds the art whenever it changes). Without that package, the defaults below are shown.
"""

from __future__ import annotations

DEFAULTS = {
    **{f"Gold_Number_{k}": v for k, v in zip(range(1, 7), (800, 1600, 3000, 5000, 8000, 12000))},
    "DaLiWan_Number": 3,
    "JinZhongZhao_Number": 3,
}

try:
    from data.tunables import TUNABLES
except ImportError:  # the tunables package is not there yet
    TUNABLES = {}


def value(key: str) -> int:
    """The tunable as an integer: the leading digits of its text, as the game reads it."""
    text = str({**DEFAULTS, **TUNABLES}.get(key, "")).strip()
    digits = ""
    for ch in text:
        if not ch.isdigit():
            break
        digits += ch
    return int(digits) if digits else 0
