"""Tests of the asset tools: the contract list, the packer, the sheet writer and the driver's stamps.

Run with: /usr/bin/python3 -B -m unittest discover -s tests/assets
"""

from __future__ import annotations

import importlib
import json
import pathlib
import plistlib
import random
import sys
import tempfile
import textwrap
import unittest

import numpy as np

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
sys.path.insert(0, str(ASSETS))

import edges  # noqa: E402
from art import backgrounds, canvas, packer, palette, sheets  # noqa: E402
from contract import check_edges  # noqa: E402
from contract import check_images, listing, maps_check  # noqa: E402


class ContractListTest(unittest.TestCase):
    def test_braces_expand_ranges_lists_and_names_with_spaces(self):
        cases = [
            ("run{1..3}.png", ["run1.png", "run2.png", "run3.png"]),
            ("highlight ({1..2,6}).png", ["highlight (1).png", "highlight (2).png", "highlight (6).png"]),
            ("plain.png", ["plain.png"]),
        ]
        for pattern, expected in cases:
            self.assertEqual(listing.expand(pattern), expected, pattern)

    def test_the_list_parses_and_names_each_picture_once(self):
        entries = listing.load()
        drawn = [e.name for e in entries if e.kind in ("image", "strip", "frame")]
        self.assertEqual(len(drawn), len(set(drawn)), "a name is listed twice")
        frames = listing.sheets(entries)
        self.assertEqual(len(frames["run.plist"]), 10)
        self.assertIn("fire (8).png", [f.name for f in frames["fire.plist"]])
        self.assertEqual(listing.textures(entries)["firework.plist"], "firework.png")

    def test_sizes_accept_exact_minimum_and_free(self):
        self.assertTrue(listing.Size.parse("99x97").accepts(99, 97))
        self.assertFalse(listing.Size.parse("99x97").accepts(100, 97))
        self.assertTrue(listing.Size.parse(">=99x97").accepts(120, 97))
        self.assertFalse(listing.Size.parse(">=99x97").accepts(98, 200))
        self.assertTrue(listing.Size.parse("*").accepts(1, 1))


class PackerTest(unittest.TestCase):
    def test_packed_rectangles_stay_apart_and_inside(self):
        rng = random.Random(4)
        sizes = [(f"f{i}", rng.randint(1, 120), rng.randint(1, 90)) for i in range(60)]
        placed, width, height = packer.pack(sizes)
        self.assertEqual(len(placed), len(sizes))
        for p in placed:
            self.assertTrue(0 <= p.x and p.x + p.width <= width and 0 <= p.y and p.y + p.height <= height)
        for i, a in enumerate(placed):
            for b in placed[i + 1 :]:
                apart = (a.x + a.width + packer.PADDING <= b.x or b.x + b.width + packer.PADDING <= a.x
                         or a.y + a.height + packer.PADDING <= b.y or b.y + b.height + packer.PADDING <= a.y)
                self.assertTrue(apart, f"{a} overlaps {b}")
        # Tight: the texture wastes less than half its area.
        used = sum((w + packer.PADDING) * (h + packer.PADDING) for _, w, h in sizes)
        self.assertLess(width * height, used * 2)

    def test_trim_box_finds_the_visible_pixels(self):
        picture = canvas.Canvas(40, 30)
        picture.ctx.rectangle(5, 7, 10, 4)
        picture.ctx.set_source_rgb(1, 0, 0)
        picture.ctx.fill()
        self.assertEqual(packer.trim_box(picture.array()), (5, 7, 10, 4))
        self.assertEqual(packer.trim_box(canvas.Canvas(8, 8).array()), (0, 0, 1, 1))


class SheetTest(unittest.TestCase):
    def _frame(self, x, y, w, h):
        picture = canvas.Canvas(50, 40)
        picture.ctx.rectangle(x, y, w, h)
        picture.ctx.set_source_rgb(0, 1, 0)
        picture.ctx.fill()
        return picture

    def test_written_sheet_keeps_source_size_and_offset_and_passes_the_check(self):
        with tempfile.TemporaryDirectory() as folder:
            plist = pathlib.Path(folder) / "demo.plist"
            sheets.write_sheet(plist, "demo.png", [("a.png", self._frame(10, 5, 20, 10)),
                                                    ("b.png", self._frame(0, 0, 50, 40))])
            with open(plist, "rb") as stream:
                document = plistlib.load(stream)
            record = document["frames"]["a.png"]
            self.assertEqual(record["sourceSize"], "{50,40}")
            self.assertEqual(record["sourceColorRect"], "{{10,5},{20,10}}")
            # The trimmed rectangle's centre (20, 10) minus the source's (25, 20), y up.
            self.assertEqual(record["offset"], "{-5,10}")
            self.assertEqual(document["metadata"]["textureFileName"], "demo.png")
            frames, problems = check_images._load_sheet(pathlib.Path(folder), "demo.plist", "demo.png")
            self.assertEqual(problems, [])
            self.assertEqual(set(frames), {"a.png", "b.png"})

    def test_the_check_reports_a_frame_outside_its_texture_and_a_wrong_offset(self):
        inside = {"frame": "{{0,0},{10,10}}", "sourceSize": "{10,10}", "offset": "{0,0}",
                  "sourceColorRect": "{{0,0},{10,10}}"}
        outside = dict(inside, frame="{{95,0},{10,10}}")
        shifted = dict(inside, offset="{3,0}")
        self.assertEqual(check_images._check_frame("s", "f", inside, (100, 100)), [])
        self.assertEqual(len(check_images._check_frame("s", "f", outside, (100, 100))), 1)
        self.assertEqual(len(check_images._check_frame("s", "f", shifted, (100, 100))), 1)


class EdgesTest(unittest.TestCase):
    """Pictures keep clean edges when a scaled screen filters them."""

    @staticmethod
    def red_square():
        """A 10 x 10 transparent picture with an opaque red 4 x 4 square at (3, 3)."""
        rgba = np.zeros((10, 10, 4), np.uint8)
        rgba[3:7, 3:7] = (200, 0, 0, 255)
        return rgba

    def test_bleeding_colours_the_transparent_rim_and_keeps_it_transparent(self):
        bled = edges.bleed(self.red_square())
        self.assertEqual(tuple(bled[2, 2]), (200, 0, 0, 0), "the rim takes the square's colour")
        self.assertEqual(tuple(bled[1, 5]), (200, 0, 0, 0), "so does the second ring")
        self.assertEqual(tuple(bled[0, 0]), (0, 0, 0, 0), "further out nothing changes")
        self.assertEqual(check_edges.dark_rims(self.red_square()), 16 + 4, "the unbled square has a black rim")
        self.assertEqual(check_edges.dark_rims(bled), 0)

    def test_straight_alpha_undoes_premultiplication(self):
        half_red = np.array([[[0, 0, 100, 128]]], np.uint8)  # B, G, R, A premultiplied
        self.assertEqual(tuple(edges.straight_rgba(half_red)[0, 0]), (199, 0, 0, 128))

    def test_extruding_copies_the_edge_outward(self):
        texture = np.zeros((8, 8, 4), np.uint8)
        texture[2:5, 3:6] = np.arange(9 * 4, dtype=np.uint8).reshape(3, 3, 4) + 1
        edges.extrude(texture, 3, 2, 3, 3)
        self.assertEqual(check_edges.unextruded_frames(texture, {"f": (3, 2, 3, 3)}), [])
        self.assertTrue((texture[1, 2] == texture[2, 3]).all(), "a corner takes the corner pixel")
        self.assertTrue((texture[0] == 0).all() and (texture[:, 7] == 0).all(), "one ring only")
        bare = np.zeros((8, 8, 4), np.uint8)
        bare[2:5, 3:6] = 9
        self.assertEqual(check_edges.unextruded_frames(bare, {"f": (3, 2, 3, 3)}), ["f"])

    def test_a_written_sheet_has_extruded_frames_and_no_dark_rims(self):
        with tempfile.TemporaryDirectory() as folder:
            plist = pathlib.Path(folder) / "demo.plist"
            frames = []
            for i, (x, y, w, h) in enumerate([(10, 5, 20, 10), (0, 0, 50, 40), (3, 3, 5, 30)]):
                picture = canvas.Canvas(50, 40)
                cv_ctx = picture.ctx
                cv_ctx.arc(x + w / 2, y + h / 2, min(w, h) / 2, 0, 6.3)
                cv_ctx.set_source_rgb(0, 1, 0)
                cv_ctx.fill()
                frames.append((f"f{i}.png", picture))
            sheets.write_sheet(plist, "demo.png", frames)
            self.assertEqual(check_edges.check(folder), [])


class BackgroundJoinTest(unittest.TestCase):
    """A background tile joins the next one without a line: its hills carry no outline along
    the picture's edges."""

    def test_a_band_of_hills_has_no_outline_at_its_edges(self):
        for width in (717, 720, 800):
            with self.subTest(width=width):
                picture = canvas.Canvas(width, backgrounds.HEIGHT)
                backgrounds.ridge(picture.ctx, width, 250, [(1, 40, 0.3), (3, 18, 1.2)], palette.STYLES[0].far)
                columns = picture.array().astype(float)
                steps = np.abs(np.diff(columns, axis=1)).mean(axis=(0, 2))
                join = np.abs(columns[:, -1] - columns[:, 0]).mean(axis=(0, 1))
                edges_steps = max(steps[0], steps[-1], join)
                self.assertLessEqual(edges_steps, 2 * steps[1:-1].max() + 1)


class SurfaceContractTest(unittest.TestCase):
    """A segment's surfaces must hold the runner high enough for a pill, and its ends level."""

    # One tileset: GID 1 a surface 30 points up its tile, GID 2 a tile without one.
    TILESETS = [(1, 2, {0: {"rootY": "30", "rootX": "-1"}, 1: {"rootY": "-1", "rootX": "-1"}})]

    @staticmethod
    def layer(cells):
        """A 25 x 15 layer of GIDs with the given {(row, column): gid}."""
        gids = [0] * (maps_check.WIDTH * maps_check.HEIGHT)
        for (row, column), gid in cells.items():
            gids[row * maps_check.WIDTH + column] = gid
        return gids

    def fault(self, root_cells, hinder_cells=None):
        layers = {"root": self.layer(root_cells), "hinder": self.layer(hinder_cells or {})}
        try:
            maps_check.check_surfaces(self.TILESETS, layers)
        except maps_check.Fault as fault:
            return str(fault)
        return None

    def test_surfaces_and_ends(self):
        ground_11 = {(11, c): 1 for c in range(25)}
        ground_13 = {(13, c): 1 for c in range(25)}
        cases = [
            ("ground on row 11 holds the runner at 126", ground_11, None, None),
            ("ground on row 13 holds it at 62, too low", ground_13, None, "surface at 62 points"),
            ("row 12 (94) is still too low", {(12, c): 1 for c in range(25)}, None, "surface at 94"),
            ("a low platform in hinder counts too", ground_11, {(13, 8): 1}, "layer hinder row 13"),
            ("a tile without a surface is no surface", ground_11, {(13, 8): 2}, None),
            ("the ends at different heights", {**ground_11, (9, 24): 1}, None, "ends at 190"),
            ("an end over a gap", {k: v for k, v in ground_11.items() if k[1] != 0}, None, "column 0"),
        ]
        for label, root, hinder, expected in cases:
            with self.subTest(label):
                found = self.fault(root, hinder)
                if expected is None:
                    self.assertIsNone(found)
                else:
                    self.assertIsNotNone(found)
                    self.assertIn(expected, found)


class DriverTest(unittest.TestCase):
    """The driver rebuilds a group only when a source or an output changed."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.folder.name)
        self.assets, self.out = root / "assets", root / "out"
        package = self.assets / "fakegroup"
        package.mkdir(parents=True)
        (package / "__init__.py").write_text(textwrap.dedent("""
            import pathlib
            def build(out_dir, force):
                counter = out_dir.parent / "builds"
                counter.write_text(str(int(counter.read_text()) + 1 if counter.exists() else 1))
                (out_dir / "picture.png").write_text("drawn")
        """))
        (package / "source.txt").write_text("one")
        self.generate = importlib.import_module("generate")
        self.saved = self.generate.ASSETS
        self.generate.ASSETS = self.assets

    def tearDown(self):
        self.generate.ASSETS = self.saved
        self.folder.cleanup()

    def builds(self) -> int:
        self.out.mkdir(exist_ok=True)
        self.assertTrue(self.generate.run_groups(["fakegroup"], self.out, False))
        return int((self.out.parent / "builds").read_text())

    def test_rebuilds_only_on_a_changed_source_or_a_missing_output(self):
        self.assertEqual(self.builds(), 1)
        self.assertEqual(self.builds(), 1, "nothing changed, nothing rebuilt")
        (self.assets / "fakegroup" / "source.txt").write_text("two")
        self.assertEqual(self.builds(), 2, "a changed source rebuilds")
        (self.out / "picture.png").unlink()
        self.assertEqual(self.builds(), 3, "a missing output rebuilds")
        self.assertEqual(self.builds(), 3)

    def test_a_missing_group_is_skipped(self):
        self.out.mkdir(exist_ok=True)
        self.assertTrue(self.generate.run_groups(["sound"], self.out, False))
        self.assertFalse((self.out / ".stamps" / "sound.json").exists())

    def _group(self, name, body):
        package = self.assets / name
        package.mkdir(parents=True)
        (package / "__init__.py").write_text(textwrap.dedent(body))

    def test_groups_run_together_and_each_stamp_keeps_its_own_outputs(self):
        # Each group waits until the other has started, so they can only finish when run at once.
        for name, other in (("first", "second"), ("second", "first")):
            self._group(name, f"""
                import time
                def build(out_dir, force):
                    (out_dir / "{name}.started").write_text("")
                    deadline = time.monotonic() + 20
                    while not (out_dir / "{other}.started").exists():
                        if time.monotonic() > deadline:
                            raise SystemExit("the other group never started")
                        time.sleep(0.01)
                    (out_dir / "{name}.png").write_text("drawn")
                def outputs(out_dir):
                    return [out_dir / "{name}.png"]
            """)
        self.out.mkdir()
        self.assertTrue(self.generate.run_groups(["first", "second"], self.out, False))
        for name in ("first", "second"):
            stamp = json.loads((self.out / ".stamps" / f"{name}.json").read_text())
            self.assertEqual(stamp["outputs"], [f"{name}.png"])

    def test_a_failing_group_fails_the_run_and_the_others_still_finish(self):
        self._group("broken", """
            def build(out_dir, force):
                raise SystemExit("cannot draw")
        """)
        self.out.mkdir()
        self.assertFalse(self.generate.run_groups(["broken", "fakegroup"], self.out, False))
        self.assertTrue((self.out / "picture.png").exists())
        self.assertFalse((self.out / ".stamps" / "broken.json").exists())


if __name__ == "__main__":
    unittest.main()
