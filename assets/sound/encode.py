"""Encoding the synthesized WAV files with Debian's small command-line encoders.

".ogg" files go through oggenc (package vorbis-tools) and ".mp3" files through lame, several at a
time so the build uses every core it is given.
"""

import os
import shutil
import subprocess

# Vorbis quality for effects and for the music (0-10): 4 keeps chimes crisp, 3 is plenty for the
# music loop and keeps it near half a megabyte.
EFFECT_QUALITY = "4"
MUSIC_QUALITY = "3"
# Constant bit rate of the mono MP3 effects, in kbit/s.
MP3_BITRATE = "96"


def _command(wav, out, music):
    if out.suffix == ".ogg":
        return ["oggenc", "-Q", "-q", MUSIC_QUALITY if music else EFFECT_QUALITY, "-o", str(out), str(wav)]
    if out.suffix == ".mp3":
        return ["lame", "--quiet", "--noreplaygain", "-b", MP3_BITRATE, "-m", "m", str(wav), str(out)]
    raise ValueError(f"no encoder for {out.name}")


def check_tools():
    missing = [tool for tool, package in (("oggenc", "vorbis-tools"), ("lame", "lame"))
               if shutil.which(tool) is None]
    if missing:
        raise SystemExit(f"sound: {', '.join(missing)} not found; run tools/install-deps")


def encode_all(jobs):
    """jobs: list of (wav path, output path, is_music). Raises SystemExit if an encoder fails."""
    workers = max(1, len(os.sched_getaffinity(0)))
    running = []
    failures = []
    pending = list(jobs)
    while pending or running:
        while pending and len(running) < workers:
            wav, out, music = pending.pop(0)
            cmd = _command(wav, out, music)
            running.append((out, subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)))
        out, proc = running.pop(0)
        _, err = proc.communicate()
        if proc.returncode != 0:
            failures.append(f"{out.name}: {err.decode(errors='replace').strip()}")
    if failures:
        raise SystemExit("sound: encoding failed:\n  " + "\n  ".join(failures))
