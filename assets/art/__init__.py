"""The drawn art of Jade Dash: every picture and sprite sheet of the contract list, made from code.

`build(out_dir, force)` draws them all into `out_dir`; the driver (assets/generate.py) decides when
that is needed.
"""

from art.build import build  # noqa: F401
