#!/usr/bin/python3
"""Renders every generated map with Tiled's own tmxrasterizer, so we know Tiled can open them.

Usage: tmx_render_check.py RES_DIR

Exits 77 (a skipped test) when tmxrasterizer is not installed. tmxrasterizer exits 0 even when a
tileset image is missing (it draws red crosses), so maps_check.py checks the images instead.
"""

import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

SKIPPED = 77


def main(argv):
    if len(argv) != 2:
        print("usage: tmx_render_check.py RES_DIR", file=sys.stderr)
        return 2
    tool = shutil.which("tmxrasterizer")
    if tool is None:
        print("tmx_render_check: tmxrasterizer not installed (Debian package tiled); skipped")
        return SKIPPED
    maps = sorted(Path(argv[1]).glob("*.tmx"))
    if not maps:
        print(f"tmx_render_check: no maps in {argv[1]}")
        return 1
    with tempfile.TemporaryDirectory(prefix="jade-tiled-") as tmp:
        runtime = Path(tmp) / "runtime"
        runtime.mkdir(mode=0o700)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=str(runtime))

        def render(path):
            out = Path(tmp) / (path.stem + ".png")
            result = subprocess.run([tool, str(path), str(out)], env=env, capture_output=True, text=True)
            if result.returncode == 0 and out.exists():
                return None
            message = (result.stderr or result.stdout).strip().splitlines()
            return f"{path.name}: exit {result.returncode} {message[-1] if message else ''}"

        workers = max(1, len(os.sched_getaffinity(0)))
        with ThreadPoolExecutor(max_workers=workers) as pool:
            failures = [f for f in pool.map(render, maps) if f]
    for failure in failures:
        print(f"tmx_render_check: {failure}")
    print(f"tmx_render_check: {len(maps) - len(failures)} of {len(maps)} maps rendered by tmxrasterizer")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
