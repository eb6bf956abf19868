"""Skipping work whose sources have not changed: a hash of the sources kept beside the outputs.

Shared by the sound, levels and data groups."""

import hashlib
from pathlib import Path


def digest(paths, root):
    """One hash over the paths (relative to root) and contents of the given files."""
    h = hashlib.sha256()
    for path in sorted(Path(p) for p in paths):
        h.update(path.relative_to(root).as_posix().encode())
        h.update(b"\0")
        h.update(path.read_bytes())
    return h.hexdigest()


def package_sources(package_dir):
    """Every file of a package that can change its outputs: code and source drawings or scores."""
    return [p for p in Path(package_dir).rglob("*")
            if p.is_file() and "__pycache__" not in p.parts]


def up_to_date(stamp_file, value, outputs):
    stamp_file = Path(stamp_file)
    if not stamp_file.exists() or stamp_file.read_text().strip() != value:
        return False
    return all(Path(o).exists() for o in outputs)


def write(stamp_file, value):
    stamp_file = Path(stamp_file)
    stamp_file.parent.mkdir(parents=True, exist_ok=True)
    stamp_file.write_text(value + "\n")
