"""Draws every picture and sheet of the contract list, in parallel, into the output folder."""

from __future__ import annotations

import multiprocessing
import os
import pathlib
import time

from art import registry, sheets
from contract import listing


def _check_size(entry: listing.Entry, width: int, height: int) -> None:
    if entry.kind == "strip":
        expected = listing.Size(entry.size.width * entry.cells, entry.size.height)
    else:
        expected = entry.size
    if not expected.accepts(width, height):
        raise ValueError(f"{entry.name} is drawn {width}x{height}, the list wants {expected}")


def _draw_picture(name: str, entry: listing.Entry, out_dir: pathlib.Path) -> str:
    canvas = registry.draw(name)
    _check_size(entry, canvas.width, canvas.height)
    sheets.write_picture(canvas, out_dir / name)
    return name


def _draw_sheet(plist: str, texture: str, frames: list[listing.Entry], out_dir: pathlib.Path) -> str:
    drawn = []
    for entry in frames:
        canvas = registry.draw(entry.name)
        _check_size(entry, canvas.width, canvas.height)
        drawn.append((entry.name, canvas))
    sheets.write_sheet(out_dir / plist, texture, drawn)
    return plist


def _run(task) -> str:
    kind, *arguments = task
    return _draw_picture(*arguments) if kind == "picture" else _draw_sheet(*arguments)


def tasks(out_dir: pathlib.Path) -> list[tuple]:
    """One task per picture and per sheet; the sheets (the larger jobs) come first."""
    entries = listing.load()
    pictures = listing.pictures(entries)
    frame_sets = listing.sheets(entries)
    textures = listing.textures(entries)
    wanted = set(pictures) | {f.name for frames in frame_sets.values() for f in frames}
    drawn = set(registry.load_all())
    if wanted != drawn:
        missing = ", ".join(sorted(wanted - drawn)) or "none"
        extra = ", ".join(sorted(drawn - wanted)) or "none"
        raise ValueError(f"art and contract disagree; not drawn: {missing}; not listed: {extra}")
    jobs = [("sheet", plist, textures[plist], frames, out_dir) for plist, frames in frame_sets.items()]
    jobs.sort(key=lambda job: -len(job[3]))
    jobs += [("picture", name, entry, out_dir) for name, entry in pictures.items()]
    return jobs


def build(out_dir: pathlib.Path, force: bool = False) -> None:
    """Draws everything; `force` is accepted for the driver's interface (all is redrawn anyway)."""
    del force
    started = time.monotonic()
    out_dir.mkdir(parents=True, exist_ok=True)
    jobs = tasks(out_dir)
    workers = max(1, min(len(jobs), os.cpu_count() or 1))
    context = multiprocessing.get_context("fork")
    with context.Pool(workers) as pool:
        for _ in pool.imap_unordered(_run, jobs, chunksize=1):
            pass
    print(f"art: {len(jobs)} pictures and sheets in {time.monotonic() - started:.1f} s")
