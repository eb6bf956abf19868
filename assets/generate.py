#!/usr/bin/python3
"""Generates every resource of Jade Dash (art, sound, levels) into one folder, usually build/Res.

    generate.py --out DIR [--only art,sound,levels,data] [--contact-sheet FILE] [--force]

Each group is a Python package beside this file (assets/art, assets/sound, assets/levels and
assets/data, the tunables) whose
`build(out_dir, force)` writes its files. A group is rebuilt only when one of its sources changed:
its stamp (DIR/.stamps/GROUP.json) records the hash of every source file it read, which is every
file of its package plus every module under assets/ it imported, and the files it wrote. A missing
package is skipped with a message, so each group can be developed on its own.

The groups that need building run at the same time, each in a process of its own: they write
different files and read nothing another group writes. A group names its outputs through
`outputs(out_dir)`; one that does not is credited with the files that appeared while it ran.
"""

from __future__ import annotations

import argparse
import hashlib
import json
import multiprocessing
import pathlib
import sys
import time

ASSETS = pathlib.Path(__file__).resolve().parent
GROUPS = ("art", "sound", "levels", "data")
STAMPS = ".stamps"


def _digest(path: pathlib.Path) -> str:
    return hashlib.sha256(path.read_bytes()).hexdigest()


def _package_files(group: str) -> list[pathlib.Path]:
    root = ASSETS / group
    return sorted(
        p for p in root.rglob("*")
        if p.is_file() and "__pycache__" not in p.parts and p.suffix != ".pyc"
    )


def _relative(path: pathlib.Path) -> str:
    return path.resolve().relative_to(ASSETS).as_posix()


def _current_sources(group: str, recorded: dict[str, str]) -> dict[str, str]:
    """Hashes of the group's own files and of the other files its last build read."""
    paths = {_relative(p) for p in _package_files(group)} | set(recorded)
    result = {}
    for name in sorted(paths):
        path = ASSETS / name
        result[name] = _digest(path) if path.is_file() else "missing"
    return result


def _stamp_path(out_dir: pathlib.Path, group: str) -> pathlib.Path:
    return out_dir / STAMPS / f"{group}.json"


def up_to_date(group: str, out_dir: pathlib.Path) -> bool:
    stamp = _stamp_path(out_dir, group)
    if not stamp.is_file():
        return False
    try:
        recorded = json.loads(stamp.read_text())
    except ValueError:
        return False
    if _current_sources(group, recorded.get("sources", {})) != recorded.get("sources"):
        return False
    return all((out_dir / name).is_file() for name in recorded.get("outputs", []))


def _imported_sources() -> set[str]:
    """The files under assets/ of every module imported so far, plus their data files."""
    found = set()
    for module in list(sys.modules.values()):
        file = getattr(module, "__file__", None)
        if not file:
            continue
        path = pathlib.Path(file).resolve()
        if ASSETS in path.parents and path.suffix == ".py":
            found.add(_relative(path))
        # Data files a module reads are recorded even while missing, so that their arrival
        # triggers a rebuild too.
        for extra in getattr(module, "EXTRA_SOURCES", ()):
            extra_path = (ASSETS / extra).resolve()
            if ASSETS in extra_path.parents:
                found.add(_relative(extra_path))
    return found


def _build_group(group: str, out_dir: str, force: bool) -> None:
    """Runs in a child process, so that the imports it records are exactly this group's."""
    out = pathlib.Path(out_dir)
    sys.path.insert(0, str(ASSETS))
    started = time.time()
    stamp = _stamp_path(out, group)
    previous = json.loads(stamp.read_text()).get("outputs", []) if stamp.is_file() else []
    stamp.unlink(missing_ok=True)
    package = __import__(group)
    package.build(out, force)
    if hasattr(package, "outputs"):
        # Outputs may lie beside the folder (pictures to look at); only those inside it are kept.
        outputs = sorted({_inside(out, p) for p in package.outputs(out)} - {None})
    else:
        # Groups run side by side, so this can include another group's files; at worst the group
        # is rebuilt when one of those goes missing. A build that rewrote only some files keeps
        # the others of the last build.
        written = {
            p.relative_to(out).as_posix()
            for p in out.rglob("*")
            if p.is_file() and STAMPS not in p.relative_to(out).parts and p.stat().st_mtime >= started - 1
        }
        outputs = sorted(written | {name for name in previous if (out / name).is_file()})
    sources = _current_sources(group, {name: "" for name in _imported_sources()})
    stamp.parent.mkdir(parents=True, exist_ok=True)
    stamp.write_text(json.dumps({"sources": sources, "outputs": outputs}, indent=1))


def _inside(out: pathlib.Path, path: pathlib.Path) -> str | None:
    path = pathlib.Path(path).resolve()
    return path.relative_to(out.resolve()).as_posix() if out.resolve() in path.parents else None


def _needs_building(group: str, out_dir: pathlib.Path, force: bool) -> bool:
    if not (ASSETS / group / "__init__.py").is_file():
        print(f"generate: skipping {group}: there is no package assets/{group}/ yet")
        return False
    if not force and up_to_date(group, out_dir):
        print(f"generate: {group} is up to date")
        return False
    return True


def run_groups(groups: list[str], out_dir: pathlib.Path, force: bool) -> bool:
    """Builds the groups that need it, all at once; true when every one of them succeeded."""
    started = time.monotonic()
    children = []
    for group in [g for g in groups if _needs_building(g, out_dir, force)]:
        child = multiprocessing.get_context("fork").Process(
            target=_build_group, args=(group, str(out_dir), force), name=f"generate-{group}"
        )
        child.start()
        children.append((group, child))
    ok = True
    for group, child in children:
        child.join()
        if child.exitcode != 0:
            print(f"generate: {group} FAILED (exit code {child.exitcode})", file=sys.stderr)
            ok = False
        else:
            print(f"generate: {group} built ({time.monotonic() - started:.1f} s since the start)")
    return ok


def _parse(argv: list[str]) -> argparse.Namespace:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", required=True, type=pathlib.Path, help="output folder (build/Res)")
    parser.add_argument("--only", default=",".join(GROUPS), help="comma-separated groups to build")
    parser.add_argument("--contact-sheet", type=pathlib.Path, help="also write every picture small")
    parser.add_argument("--force", action="store_true", help="rebuild even when up to date")
    args = parser.parse_args(argv)
    args.groups = [g.strip() for g in args.only.split(",") if g.strip()]
    unknown = [g for g in args.groups if g not in GROUPS]
    if unknown:
        parser.error(f"unknown group {', '.join(unknown)} (choose from {', '.join(GROUPS)})")
    return args


def main(argv: list[str]) -> int:
    args = _parse(argv)
    out_dir = args.out.resolve()
    out_dir.mkdir(parents=True, exist_ok=True)
    ok = run_groups(args.groups, out_dir, args.force)
    if ok and args.contact_sheet:
        sys.path.insert(0, str(ASSETS))
        from art import contact

        contact.write(out_dir, args.contact_sheet)
        print(f"generate: contact sheet written to {args.contact_sheet}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
