#!/usr/bin/env python3
"""The engine's test content: a picture, a sheet, the digit font and a tone."""

import itertools
import plistlib
import struct
import unittest
import wave

from content_tree import CLEAR, OPAQUE, Png, TreeReading, overlaps, parse_pair, parse_rect


class EngineContent(TreeReading, unittest.TestCase):
    """The pictures, sheet, digits and tone the engine's own tests read."""

    def test_pictures_decode_at_their_sizes(self):
        for rel, size in [("engine/test_picture.png", (64, 32)),
                          ("engine/charmap_digits.png", (180, 26)),
                          ("engine/test_sheet.png", None)]:
            with self.subTest(rel=rel):
                png = Png.load(self.path(rel))
                if size:
                    self.assertEqual((png.width, png.height), size)

    def test_picture_bands_have_known_colours(self):
        png = Png.load(self.path("engine/test_picture.png"))
        for x, y, colour in [(0, 0, (255, 0, 0)), (15, 31, (255, 0, 0)),
                             (16, 0, (0, 255, 0)), (31, 16, (0, 255, 0)),
                             (32, 5, (0, 0, 255)), (47, 31, (0, 0, 255)),
                             (48, 0, (255, 255, 255)), (63, 31, (255, 255, 255))]:
            with self.subTest(x=x, y=y):
                self.assertEqual(png.get(x, y), OPAQUE(colour))

    def load_sheet(self):
        with open(self.path("engine/test_sheet.plist"), "rb") as f:
            plist = plistlib.load(f)
        meta = plist["metadata"]
        return plist["frames"], meta, Png.load(self.path("engine/" + meta["textureFileName"]))

    def test_sheet_metadata_matches_its_picture(self):
        frames, meta, atlas = self.load_sheet()
        self.assertEqual(meta["format"], 2)
        self.assertEqual(meta["textureFileName"], "test_sheet.png")
        self.assertEqual(parse_pair(meta["size"]), (atlas.width, atlas.height))

    def test_sheet_frames_lie_inside_the_atlas_apart(self):
        frames, _, atlas = self.load_sheet()
        rects = {n: parse_rect(f["frame"]) for n, f in frames.items()}
        for name, (x, y, w, h) in rects.items():
            with self.subTest(frame=name):
                self.assertTrue(x >= 0 and y >= 0 and x + w <= atlas.width and y + h <= atlas.height)
                self.assertIs(frames[name]["rotated"], False)
        for (a, ra), (b, rb) in itertools.combinations(rects.items(), 2):
            with self.subTest(pair=(a, b)):
                self.assertFalse(overlaps(ra, rb, gap=1), "frames touch or overlap")

    def test_sheet_frames_show_their_pictures(self):
        frames, _, atlas = self.load_sheet()
        # name -> size, then (point inside the frame, colour) probes.
        expected = {
            "test_red_0001.png": ((32, 32), [((16, 16), (255, 0, 0)), ((0, 0), (255, 0, 0))]),
            "test_red_0002.png": ((32, 32), [((16, 16), (128, 0, 0)), ((31, 31), (128, 0, 0))]),
            "test_green_0001.png": ((16, 48), [((8, 24), (0, 255, 0)), ((15, 47), (0, 255, 0))]),
            "test_blue_0001.png": ((48, 16), [((24, 8), (0, 0, 255)), ((47, 0), (0, 0, 255))]),
            "test_box_0001.png": ((24, 24), [((0, 0), (255, 255, 255)), ((23, 12), (255, 255, 255)),
                                             ((12, 12), None), ((3, 3), None)]),
            "test_ball_0001.png": ((20, 20), [((10, 10), (255, 255, 0)), ((0, 0), None),
                                              ((19, 19), None)]),
        }
        self.assertEqual(sorted(frames), sorted(expected))
        for name, (size, probes) in expected.items():
            x, y, w, h = parse_rect(frames[name]["frame"])
            with self.subTest(frame=name):
                self.assertEqual((w, h), size)
                for (px, py), colour in probes:
                    got = atlas.get(x + px, y + py)
                    self.assertEqual(got, OPAQUE(colour) if colour else CLEAR, (px, py))

    def test_nothing_is_drawn_outside_the_frames(self):
        frames, _, atlas = self.load_sheet()
        rects = [parse_rect(f["frame"]) for f in frames.values()]
        for y in range(atlas.height):
            for x in range(atlas.width):
                if atlas.get(x, y)[3]:
                    self.assertTrue(any(overlaps((x, y, 1, 1), r) for r in rects), (x, y))

    def test_sheet_trim_fields_agree(self):
        frames, _, _ = self.load_sheet()
        trimmed = []
        for name, f in frames.items():
            _, _, w, h = parse_rect(f["frame"])
            sx, sy, sw, sh = parse_rect(f["sourceColorRect"])
            W, H = parse_pair(f["sourceSize"])
            ox, oy = parse_pair(f["offset"])
            with self.subTest(frame=name):
                self.assertEqual((sw, sh), (w, h))
                self.assertTrue(0 <= sx and sx + sw <= W and 0 <= sy and sy + sh <= H)
                # Offset is centre to centre, y up, while sourceColorRect is y down.
                self.assertEqual((ox, oy), (sx + w / 2 - W / 2, H / 2 - (sy + h / 2)))
                if (W, H) != (w, h):
                    trimmed.append(name)
        self.assertEqual(trimmed, ["test_ball_0001.png"])
        ball = frames["test_ball_0001.png"]
        self.assertEqual(ball["sourceSize"], "{32,32}")
        self.assertEqual(ball["sourceColorRect"], "{{10,8},{20,20}}")
        self.assertEqual(ball["offset"], "{4,-2}")

    def test_charmap_cells_hold_distinct_glyphs(self):
        png = Png.load(self.path("engine/charmap_digits.png"))
        cw, ch = 18, 26
        glyphs = []
        for i in range(10):
            cell = [[png.get(i * cw + x, y) for x in range(cw)] for y in range(ch)]
            ink = [(x, y) for y in range(ch) for x in range(cw) if cell[y][x][3]]
            with self.subTest(digit=i):
                self.assertTrue(ink, "empty glyph")
                # Ink keeps off the cell's edges, so neighbouring digits never touch.
                self.assertTrue(all(0 < x < cw - 1 and 0 < y < ch - 1 for x, y in ink))
                self.assertTrue(all(cell[y][x] == (255, 255, 255, 255) for x, y in ink))
            glyphs.append(frozenset(ink))
        self.assertEqual(len(set(glyphs)), 10)

    def test_tone_is_short_440_hz_mono_pcm(self):
        with wave.open(self.path("engine/test_tone.wav"), "rb") as w:
            self.assertEqual((w.getnchannels(), w.getsampwidth(), w.getframerate()), (1, 2, 22050))
            self.assertEqual(w.getnframes(), 2205)
            samples = struct.unpack("<%dh" % w.getnframes(), w.readframes(w.getnframes()))
        self.assertGreater(max(abs(s) for s in samples), 8000)
        signs = [s > 0 for s in samples if s != 0]
        crossings = sum(a != b for a, b in zip(signs, signs[1:]))
        self.assertAlmostEqual(crossings / 2 / 0.1, 440, delta=20)


if __name__ == "__main__":
    unittest.main()
