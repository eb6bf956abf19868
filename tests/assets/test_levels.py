"""Tests of the level sources: drawings and Tiled maps under one contract, and the way between them.

Run with: /usr/bin/python3 -B -m unittest discover -s tests/assets
"""

from __future__ import annotations

import contextlib
import io
import pathlib
import re
import shutil
import sys
import tempfile
import unittest
from unittest import mock

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
sys.path.insert(0, str(ASSETS))

import levels  # noqa: E402
from levels import compile as compiler  # noqa: E402
from levels import drawing, tiled, tile_art, tool  # noqa: E402
from levels.drawing import DrawingError  # noqa: E402


def shipped_drawings():
    return sorted(p for p in levels.SOURCES.rglob("*.txt") if p.name != "legend.txt")


def tiled_text(name):
    style, segment = levels.read_segment(levels.source_of(name))
    return tiled.tiled_tmx(segment, style, tile_art.image_size())


class RoundTripTest(unittest.TestCase):
    def test_every_drawing_comes_back_from_tiled_byte_for_byte(self):
        with tempfile.TemporaryDirectory() as folder:
            for path in shipped_drawings():
                with self.subTest(drawing=path.name):
                    tmx = pathlib.Path(folder) / f"{path.stem}.tmx"
                    back = pathlib.Path(folder) / f"{path.stem}.txt"
                    with contextlib.redirect_stdout(io.StringIO()):
                        self.assertEqual(tool.main(["to-tiled", str(path), "--out", str(tmx)]), 0)
                        self.assertEqual(tool.main(["to-drawing", str(tmx), "--out", str(back)]), 0)
                    self.assertEqual(back.read_bytes(), path.read_bytes())

    def test_comments_and_blank_lines_keep_their_places(self):
        source = levels.drawing_path("s_5", 0).read_text().splitlines()
        odd = ["; an unusual first line", ""] + source[:4] + ["; a note between rows"] + source[4:] + ["; the end"]
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "s_5.txt"
            path.write_text("\n".join(odd) + "\n")
            style, segment = levels.read_segment(path)
            tmx = pathlib.Path(folder) / "s_5.tmx"
            tmx.write_text(tiled.tiled_tmx(segment, style, tile_art.image_size()))
            _, again = tiled.read_tiled(tmx)
            again.kinds = compiler.kinds_of(again)
            self.assertEqual(drawing.drawing_text(again, levels.legend_of(style)), path.read_text())

    def test_a_tiled_source_compiles_to_the_same_game_map_as_its_drawing(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("s_15", "a_11", "12"):
                tmx = pathlib.Path(folder) / f"{name}.tmx"
                tmx.write_text(tiled_text(name))
                from_tiled = pathlib.Path(folder) / f"{name}.tiled.out"
                from_drawing = pathlib.Path(folder) / f"{name}.drawing.out"
                with contextlib.redirect_stdout(io.StringIO()):
                    self.assertEqual(tool.main(["compile", str(tmx), str(from_tiled)]), 0)
                    self.assertEqual(tool.main(["compile", name, str(from_drawing)]), 0)
                self.assertEqual(from_tiled.read_bytes(), from_drawing.read_bytes())

    def test_what_a_drawing_cannot_hold_is_named_on_the_way_back(self):
        text = tiled_text("s_15")
        # A jewel over the left ground at row 11: two tiles in one cell.
        jewel = text.split('name="jewel"', 1)
        rows = jewel[1].split("\n")
        row11 = next(i for i, line in enumerate(rows) if line.count(",") >= 24) + 11
        rows[row11] = "25," + rows[row11][2:]
        with tempfile.TemporaryDirectory() as folder:
            tmx = pathlib.Path(folder) / "s_15.tmx"
            tmx.write_text(jewel[0] + 'name="jewel"' + "\n".join(rows))
            with self.assertRaises(DrawingError) as caught:
                tool.to_drawing(mock.Mock(segment=str(tmx), out=str(pathlib.Path(folder) / "x.txt"), move=False))
        self.assertRegex(str(caught.exception), r"s_15\.tmx: layer jewel, column 0 row 11: a drawing holds one tile")


# Faults planted in a Tiled copy of s_15: (what, how to change the text, the line expected).
def _cell(text, layer, row, column, gid):
    head, rest = text.split(f'name="{layer}"', 1)
    lines = rest.split("\n")
    first = next(i for i, line in enumerate(lines) if line.count(",") >= 24)
    cells = lines[first + row].split(",")
    cells[column] = str(gid)
    lines[first + row] = ",".join(cells)
    return head + f'name="{layer}"' + "\n".join(lines)


TILED_FAULTS = [
    ("spikes in the root layer", lambda t: _cell(t, "root", 3, 7, 17),
     r"s_15\.tmx: layer root, column 7 row 3: spikes belongs in the layer hinder"),
    ("a gap at the seam", lambda t: _cell(t, "root", 11, 24, 0),
     r"s_15\.tmx: layer root, column 24 row 11: segment ends must be ground"),
    ("a surface too low for a pill", lambda t: _cell(t, "hinder", 13, 10, 13),
     r"s_15\.tmx: layer hinder, column 10 row 13: a surface 62 points up holds the runner too low"),
    ("a tile beyond the set", lambda t: _cell(t, "hinder", 2, 2, 40),
     r"s_15\.tmx: layer hinder, column 2 row 2: tile 40 is not in the tile set"),
    ("a flipped tile", lambda t: _cell(t, "root", 11, 3, 0x80000001),
     r"s_15\.tmx: layer root, column 3 row 11: a flipped or turned tile"),
    ("a map of the wrong size", lambda t: t.replace('width="25" height="15" tilewidth', 'width="30" height="15" tilewidth'),
     r"s_15\.tmx: the map is 30 x 15 tiles of 32 x 32, 25 x 15 of 32 x 32 expected"),
    ("an unknown layer", lambda t: t.replace('name="jewel"', 'name="gems"'),
     r"s_15\.tmx: layer gems: a segment has only the tile layers root, hinder, jewel"),
    ("an enemy over the pond", lambda t: re.sub(r'(<object id="1" name="enemy") x="[^"]+" y="[^"]+"', r'\1 x="400" y="352"', t),
     r"s_15\.tmx: layer enemy, column 12 row 10: enemy with no ground below it"),
    ("an object with another name", lambda t: t.replace('name="enemy" x=', 'name="boss" x='),
     r"s_15\.tmx: layer enemy, object 1: named \"boss\""),
    ("a tile set with other properties", lambda t: t.replace('value="30"', 'value="20"', 1),
     r"s_15\.tmx: tile 0 \(ground\) has the properties"),
    ("broken XML", lambda t: t.replace("</map>", "</mop>"),
     r"s_15\.tmx:[0-9]+:[0-9]+: mismatched tag"),
]


class TiledContractTest(unittest.TestCase):
    def test_every_fault_is_one_line_naming_the_file_layer_and_cell(self):
        good = tiled_text("s_15")
        with tempfile.TemporaryDirectory() as folder:
            for what, change, expected in TILED_FAULTS:
                with self.subTest(fault=what):
                    path = pathlib.Path(folder) / "s_15.tmx"
                    path.write_text(change(good))
                    with self.assertRaises(DrawingError) as caught:
                        tiled.read_tiled(path)
                    message = str(caught.exception)
                    self.assertNotIn("\n", message)
                    self.assertRegex(message, expected)

    def test_the_build_takes_a_tiled_source_in_place_of_a_drawing_and_refuses_both(self):
        with tempfile.TemporaryDirectory() as folder:
            sources = pathlib.Path(folder) / "sources"
            shutil.copytree(levels.SOURCES, sources)
            tiled_folder = pathlib.Path(folder) / "tiled"
            shutil.copytree(levels.TILED, tiled_folder)
            (tiled_folder / "a_11.tmx").write_text(tiled_text("a_11"))
            with mock.patch.object(levels, "SOURCES", sources), mock.patch.object(levels, "TILED", tiled_folder):
                with self.assertRaisesRegex(DrawingError, r"a_11: a segment has one source, here .*a_11\.txt and .*a_11\.tmx"):
                    levels.load_style(1)
                (sources / "style1" / "a_11.txt").unlink()
                _, segments = levels.load_style(1)
            self.assertEqual(segments[10].source, tiled_folder / "a_11.tmx")
            self.assertTrue(segments[10].enemies)


class ToolTest(unittest.TestCase):
    def test_compile_names_the_fault_and_draws_it_for_the_game(self):
        good = tiled_text("s_15")
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "s_15.tmx"
            path.write_text(_cell(good, "root", 3, 7, 17))
            picture = pathlib.Path(folder) / "fault.png"
            with mock.patch("sys.stderr") as err:
                status = tool.main(["compile", str(path), str(pathlib.Path(folder) / "out.tmx"),
                                    "--error-picture", str(picture)])
            self.assertEqual(status, 1)
            written = "".join(call.args[0] for call in err.write.call_args_list)
            self.assertRegex(written, r"^[^\n]*s_15\.tmx: layer root, column 7 row 3: [^\n]*\n$")
            self.assertTrue(picture.read_bytes().startswith(b"\x89PNG"))

    def test_locate_finds_the_one_source(self):
        self.assertEqual(levels.source_of("s_7"), levels.drawing_path("s_7", 0))
        with self.assertRaisesRegex(DrawingError, "no segment of that name"):
            levels.source_of("s_99")

    def test_a_picture_of_one_segment(self):
        with tempfile.TemporaryDirectory() as folder:
            out = pathlib.Path(folder) / "one.png"
            with contextlib.redirect_stdout(io.StringIO()):
                self.assertEqual(tool.main(["picture", "12", str(out)]), 0)
            self.assertTrue(out.read_bytes().startswith(b"\x89PNG"))


if __name__ == "__main__":
    unittest.main()
