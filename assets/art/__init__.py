"""The drawn art of Jade Dash: every picture and sprite sheet of the contract list, made from code.

`build(out_dir, force)` draws them all into `out_dir`; the driver (assets/generate.py) decides when
that is needed.
"""

from art.build import build  # noqa: F401


def outputs(out_dir):
    """Every file the art writes: the pictures, the sheets' plists and their textures."""
    from contract import listing

    entries = listing.load()
    names = set(listing.pictures(entries)) | set(listing.sheets(entries))
    names |= set(listing.textures(entries).values())
    return [out_dir / name for name in sorted(names)]
