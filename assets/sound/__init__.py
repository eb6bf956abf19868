"""The game's sound effects and background music, synthesized with numpy and encoded.

build(out_dir, force) writes the fifteen effects ("jewel.ogg" ... "lose.ogg", two of them MP3)
and the looping "background.ogg" into out_dir. Every effect is brought to the same loudness.
Nothing is redone while this package is unchanged, unless force is set.
"""

import sys
import tempfile
import time
from pathlib import Path

import stamp

from . import encode, music, synth
from .effects import EFFECTS

PACKAGE_DIR = Path(__file__).resolve().parent
MUSIC_FILE = "background.ogg"


def outputs(out_dir):
    return [out_dir / name for name in EFFECTS] + [out_dir / MUSIC_FILE]


def build(out_dir: Path, force: bool) -> None:
    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    stamp_file = out_dir.parent / ".stamps" / "sound"
    value = stamp.digest(stamp.package_sources(PACKAGE_DIR), PACKAGE_DIR)
    if not force and stamp.up_to_date(stamp_file, value, outputs(out_dir)):
        return
    encode.check_tools()
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="jade-sound-") as tmp:
        tmp = Path(tmp)
        jobs = []
        for name, recipe in EFFECTS.items():
            signal = synth.normalise(synth.fade_edges(recipe()))
            wav = tmp / (Path(name).stem + ".wav")
            synth.write_wav(wav, signal)
            jobs.append((wav, out_dir / name, False))
        wav = tmp / "background.wav"
        synth.write_wav(wav, music.render())
        jobs.append((wav, out_dir / MUSIC_FILE, True))
        encode.encode_all(jobs)
    stamp.write(stamp_file, value)
    print(f"sound: {len(EFFECTS)} effects and {MUSIC_FILE} in {time.monotonic() - started:.1f} s",
          file=sys.stderr)
