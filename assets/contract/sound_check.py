#!/usr/bin/python3
"""Contract check of the generated sounds: the fifteen effects and the background music.

Usage: sound_check.py RES_DIR

Every file the game preloads must exist and be what its name says: an ".ogg" an Ogg stream
carrying Vorbis audio, an ".mp3" an MPEG audio stream (an ID3 tag or a frame sync at the start).
"""

import sys
from pathlib import Path

SOUNDS = ["jewel.ogg", "jewel1.ogg", "jewel2.ogg", "broken.ogg", "buy.ogg", "openBox.ogg",
          "jump.ogg", "jump2.ogg", "enemyDied.mp3", "hinderHurt.mp3", "addLife.ogg",
          "bigLoad.ogg", "menu.ogg", "win.ogg", "lose.ogg", "background.ogg"]


def container_fault(path):
    head = path.read_bytes()[:4096]
    if path.suffix == ".ogg":
        if not head.startswith(b"OggS"):
            return "does not start with the Ogg capture pattern"
        if b"\x01vorbis" not in head:
            return "is an Ogg stream without a Vorbis header"
        return None
    if path.suffix == ".mp3":
        if head.startswith(b"ID3"):
            return None
        if len(head) >= 2 and head[0] == 0xFF and (head[1] & 0xE0) == 0xE0:
            return None
        return "has neither an ID3 tag nor an MPEG frame sync"
    return "has an unknown extension"


def check(res_dir):
    """The faults found in a resource folder, one line each."""
    res = Path(res_dir)
    faults = []
    for name in SOUNDS:
        path = res / name
        fault = "missing" if not path.exists() else container_fault(path)
        if fault:
            faults.append(f"{name}: {fault}")
    return faults


def main(argv):
    if len(argv) != 2:
        print("usage: sound_check.py RES_DIR", file=sys.stderr)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(f"sound_check: {fault}")
    print(f"sound_check: {len(SOUNDS) - len(faults)} of {len(SOUNDS)} sounds present and well formed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
