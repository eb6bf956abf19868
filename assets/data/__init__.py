"""The tunables file "static_data.plist": an Apple XML property list with one dictionary.

The source is static_data.plist beside this file, a commented plist that a designer edits. The
build checks that every tunable the game reads is there as a whole number and writes a clean copy
(no comments, values as strings of digits, as the game reads them) into out_dir. Nothing is redone
while the source is unchanged, unless force is set.
"""

import plistlib
from pathlib import Path
from xml.sax.saxutils import escape

import stamp

PACKAGE_DIR = Path(__file__).resolve().parent
SOURCE = PACKAGE_DIR / "static_data.plist"
FILE_NAME = "static_data.plist"
KEYS = (["Price_Box", "DaLiWan_Number", "JinZhongZhao_Number"]
        + [f"Gold_Number_{i}" for i in range(1, 7)]
        + ["GameDaLiWan_Number", "GameJinZhongZhao_Number"])
# The shop charges this for the lottery box whatever the file says, so the shown price must match.
BOX_PRICE = 800


def read_tunables(path=SOURCE):
    """The tunables of the source file, checked: every key present, every value a whole number."""
    with open(path, "rb") as f:
        table = plistlib.load(f, fmt=plistlib.FMT_XML)
    problems = [key for key in KEYS if not str(table.get(key, "")).strip().isdigit()]
    if problems:
        raise SystemExit(f"data: {path.name}: missing or not a whole number: {', '.join(problems)}")
    if int(table["Price_Box"]) != BOX_PRICE:
        raise SystemExit(f"data: {path.name}: Price_Box must be {BOX_PRICE}, the price the shop charges")
    return {key: int(table[key]) for key in KEYS}


def plist_text(values):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
    ]
    for key, value in values.items():
        lines.append(f"\t<key>{escape(key)}</key>")
        lines.append(f"\t<string>{escape(str(value))}</string>")
    lines += ["</dict>", "</plist>"]
    return "\n".join(lines) + "\n"


def outputs(out_dir):
    return [Path(out_dir) / FILE_NAME]


def build(out_dir: Path, force: bool) -> None:
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    target = out_dir / FILE_NAME
    stamp_file = out_dir.parent / ".stamps" / "data"
    value = stamp.digest(stamp.package_sources(PACKAGE_DIR), PACKAGE_DIR)
    if not force and stamp.up_to_date(stamp_file, value, [target]):
        return
    target.write_text(plist_text(read_tunables()), encoding="utf-8")
    stamp.write(stamp_file, value)
