"""The pictures section of the contract check: every name of images.txt present and well formed.

- every picture exists, is a real PNG or JPEG (by content) and has the size the list requires;
- digit strips hold their ten cells, and every digit fills its cell's height (at least three
  quarters of it), so that a counter reads at 800 × 480 without a magnifier;
- every sheet's plist parses, names the required texture, and that texture exists with the size
  the plist gives; every frame lies inside the texture, and its trimmed rectangle and offset agree
  with its source size;
- every listed frame is in its sheet (so every numbered run is complete), with the listed source
  size, no sheet holds a frame the list does not know, and no frame name is in two sheets;
- every picture that the game cuts a frame from holds that rectangle.
"""

from __future__ import annotations

import pathlib
import plistlib
import re

from PIL import Image

from contract import listing

PNG_MAGIC = b"\x89PNG\r\n\x1a\n"
JPEG_MAGIC = b"\xff\xd8\xff"


def _numbers(text: str) -> list[float]:
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", text)]


def picture_size(path: pathlib.Path) -> tuple[int, int] | str:
    """The (width, height) of a picture, or the reason it is not a good one."""
    if not path.is_file():
        return "is missing"
    head = path.read_bytes()[:8]
    wants_jpeg = path.suffix.lower() in (".jpg", ".jpeg")
    if wants_jpeg and not head.startswith(JPEG_MAGIC):
        return "is not a JPEG file"
    if not wants_jpeg and not head.startswith(PNG_MAGIC):
        return "is not a PNG file"
    try:
        with Image.open(path) as image:
            image.load()
            return image.size
    except OSError as error:
        return f"does not decode: {error}"


def _check_pictures(res: pathlib.Path, entries: list[listing.Entry]) -> list[str]:
    problems = []
    for entry in entries:
        if entry.kind not in ("image", "strip"):
            continue
        size = picture_size(res / entry.name)
        if isinstance(size, str):
            problems.append(f"{entry.name} {size}")
            continue
        wanted = entry.size
        if entry.kind == "strip":
            wanted = listing.Size(entry.size.width * entry.cells, entry.size.height)
        if not wanted.accepts(*size):
            problems.append(f"{entry.name} is {size[0]}x{size[1]}, must be {wanted}")
        elif entry.kind == "strip":
            problems += _check_digit_heights(res / entry.name, entry)
    return problems


# The least part of its cell's height a digit's ink covers (outline included).
DIGIT_FILL = 0.75


def _check_digit_heights(path: pathlib.Path, entry: listing.Entry) -> list[str]:
    with Image.open(path) as image:
        alpha = image.convert("RGBA").getchannel("A")
    width, height = entry.size.width, entry.size.height
    problems = []
    for cell in range(entry.cells):
        box = alpha.crop((cell * width, 0, (cell + 1) * width, height)).point(lambda a: 255 if a > 128 else 0).getbbox()
        inked = 0 if box is None else box[3] - box[1]
        if inked < DIGIT_FILL * height:
            problems.append(f"{entry.name}: the digit of cell {cell} is {inked} px high in a {height} px cell")
    return problems


def _check_frame(sheet: str, name: str, record: dict, texture: tuple[int, int]) -> list[str]:
    where = f"{sheet}: frame {name}"
    try:
        x, y, w, h = _numbers(record["frame"])
        sw, sh = _numbers(record["sourceSize"])
        ox, oy = _numbers(record.get("offset", "{0,0}"))
    except (KeyError, ValueError):
        return [f"{where} lacks frame, sourceSize or offset in format 1/2 form"]
    if record.get("rotated", False):
        w, h = h, w
    problems = []
    if x < 0 or y < 0 or x + w > texture[0] or y + h > texture[1]:
        problems.append(f"{where} {x:g},{y:g} {w:g}x{h:g} lies outside its {texture[0]}x{texture[1]} texture")
    if record.get("rotated", False):
        w, h = h, w
    if w > sw or h > sh:
        problems.append(f"{where} is larger than its source size {sw:g}x{sh:g}")
    if "sourceColorRect" in record:
        cx, cy, cw, ch = _numbers(record["sourceColorRect"])
        expected = (cx + cw / 2 - sw / 2, sh / 2 - (cy + ch / 2))
        if abs(expected[0] - ox) > 0.51 or abs(expected[1] - oy) > 0.51:
            problems.append(f"{where} offset {ox:g},{oy:g} disagrees with its trimmed rectangle")
    return problems


def _load_sheet(res: pathlib.Path, plist: str, texture: str) -> tuple[dict, list[str]]:
    path = res / plist
    if not path.is_file():
        return {}, [f"{plist} is missing"]
    try:
        with open(path, "rb") as stream:
            document = plistlib.load(stream)
        frames, metadata = document["frames"], document["metadata"]
    except (plistlib.InvalidFileException, KeyError, TypeError, ValueError) as error:
        return {}, [f"{plist} does not parse as a sprite sheet: {error}"]
    problems = []
    if metadata.get("textureFileName") != texture:
        problems.append(f"{plist} uses texture {metadata.get('textureFileName')!r}, must use {texture!r}")
    size = picture_size(res / texture)
    if isinstance(size, str):
        return frames, problems + [f"{plist}: texture {texture} {size}"]
    if "size" in metadata and tuple(int(v) for v in _numbers(metadata["size"])) != size:
        problems.append(f"{plist} says its texture is {metadata['size']}, {texture} is {size[0]}x{size[1]}")
    for name, record in frames.items():
        problems += _check_frame(plist, name, record, size)
    return frames, problems


def _check_sheets(res: pathlib.Path, entries: list[listing.Entry]) -> list[str]:
    problems = []
    owner: dict[str, str] = {}
    for plist, texture in listing.textures(entries).items():
        frames, found = _load_sheet(res, plist, texture)
        problems += found
        listed = {e.name: e for e in listing.sheets(entries).get(plist, [])}
        for name, entry in listed.items():
            if name not in frames:
                if frames:
                    problems.append(f"{plist} lacks frame {name}")
                continue
            if entry.size.fixed:
                size = tuple(int(v) for v in _numbers(frames[name].get("sourceSize", "")))
                if len(size) != 2 or not entry.size.accepts(*size):
                    problems.append(f"{plist}: frame {name} has source size {size}, must be {entry.size}")
        for name in frames:
            if name not in listed:
                problems.append(f"{plist} holds frame {name}, which the list does not know")
            if name in owner:
                problems.append(f"frame {name} is in both {owner[name]} and {plist}")
            owner[name] = plist
    return problems


def _check_cuts(res: pathlib.Path, entries: list[listing.Entry]) -> list[str]:
    problems = []
    for entry in entries:
        if entry.kind != "cut":
            continue
        size = picture_size(res / entry.sheet)
        if isinstance(size, str):
            problems.append(f"{entry.sheet} (cut into {entry.name}) {size}")
            continue
        x, y, w, h = entry.rect
        if x + w > size[0] or y + h > size[1]:
            problems.append(f"{entry.sheet} is {size[0]}x{size[1]}, too small to cut {entry.name} at {entry.rect}")
    return problems


def check(res_dir: pathlib.Path) -> list[str]:
    entries = listing.load()
    return _check_pictures(res_dir, entries) + _check_sheets(res_dir, entries) + _check_cuts(res_dir, entries)
