#!/usr/bin/env python3
"""Sheets: property lists, packing, trimmed and cropped frames."""

import itertools
import plistlib
import unittest

from content_tree import OPAQUE, Png, overlaps, same_typed
from content import picture, sheet


class Sheets(unittest.TestCase):
    def test_plist_round_trips_with_types_kept(self):
        cases = [
            {"t": True, "f": False, "one": 1, "real": 1.0, "neg": -7, "half": 0.5},
            {"text": "a & b < c > d \"e\"", "k&<>": "key escaped", "empty": ""},
            {"nested": {"list": [1, "two", [3.25, False], {}], "tuple": (1, 2)}, "no": []},
            [{"z": 1, "a": 2}, "unicode \u00e9"],
        ]
        for value in cases:
            with self.subTest(value=value):
                back = plistlib.loads(sheet.plist_bytes(value))
                want = plistlib.loads(plistlib.dumps(value, sort_keys=False))
                self.assertTrue(same_typed(back, want), back)

    def test_packer_places_every_frame_apart_inside_the_atlas(self):
        cases = {
            "single": [(7, 5)],
            "equal squares": [(16, 16)] * 40,
            "mixed": [(3, 90), (90, 3), (33, 17), (1, 1), (64, 64), (20, 40), (40, 20)] * 3,
            "one very wide": [(500, 4), (8, 8), (8, 8), (30, 2)],
        }
        palette = [(r, g, 200) for r in range(0, 250, 25) for g in range(0, 250, 25)]
        for (label, sizes), pow2, padding in itertools.product(cases.items(), (True, False), (1, 2)):
            frames = [sheet.Frame("f%03d.png" % i, w, h, palette[i])
                      for i, (w, h) in enumerate(sizes)]
            with self.subTest(case=label, power_of_two=pow2, padding=padding):
                packed = sheet.pack_frames(frames, padding=padding, power_of_two=pow2)
                atlas = Png(picture.png_bytes(packed.atlas))
                rects = {}
                for name, (f, x, y) in packed.places.items():
                    rects[name] = (x, y, f.width, f.height)
                    self.assertTrue(x + f.width <= atlas.width and y + f.height <= atlas.height)
                    colour = OPAQUE(palette[int(name[1:4])])
                    self.assertEqual(atlas.get(x, y), colour)
                    self.assertEqual(atlas.get(x + f.width - 1, y + f.height - 1), colour)
                for a, b in itertools.combinations(rects.values(), 2):
                    self.assertFalse(overlaps(a, b, gap=padding), (a, b))
                right = max(x + w for x, _, w, _ in rects.values())
                bottom = max(y + h for _, y, _, h in rects.values())
                if pow2:
                    for n in (atlas.width, atlas.height):
                        self.assertEqual(n & (n - 1), 0, n)
                    self.assertLess(right, 2 * atlas.width)
                    self.assertLess(bottom, 2 * atlas.height)
                else:
                    self.assertEqual((atlas.width, atlas.height), (right, bottom))

    def test_packer_rejects_duplicate_names(self):
        with self.assertRaises(ValueError):
            sheet.pack_frames([sheet.Frame("a.png", 2, 2, (1, 2, 3)), sheet.Frame("a.png", 3, 3, (1, 2, 3))])

    def test_trimmed_offsets(self):
        # (kept size, source size, kept position) -> offset string
        cases = [
            ((10, 10), (10, 10), (0, 0), "{0,0}"),
            ((10, 10), (20, 20), (0, 0), "{-5,5}"),
            ((10, 10), (20, 20), (10, 10), "{5,-5}"),
            ((4, 6), (9, 8), (2, 1), "{-0.5,0}"),
        ]
        for kept, source, pos, offset in cases:
            with self.subTest(kept=kept, source=source, pos=pos):
                f = sheet.Frame("t.png", kept[0], kept[1], (9, 9, 9), source_size=source, source_pos=pos)
                entry = sheet.sheet_plist(sheet.pack_frames([f]), "t.png")["frames"]["t.png"]
                self.assertEqual(entry["offset"], offset)
                self.assertEqual(entry["sourceColorRect"], "{{%d,%d},{%d,%d}}" % (pos + kept))
        with self.assertRaises(ValueError):
            sheet.Frame("t.png", 10, 10, (9, 9, 9), source_size=(12, 12), source_pos=(3, 0))

    def test_cropped_frames_keep_their_place_in_the_full_picture(self):
        c = picture.Canvas(20, 10)
        c.fill_rect(5, 2, 4, 3, (255, 0, 0))
        c.set(12, 8, (0, 255, 0))
        f = sheet.crop_frame("f.png", c)
        self.assertEqual((f.width, f.height, f.source_pos, f.source_size), (8, 7, (5, 2), (20, 10)))
        kept = f.render()
        self.assertEqual(kept.get(0, 0), (255, 0, 0, 255))
        self.assertEqual(kept.get(7, 6), (0, 255, 0, 255))
        self.assertEqual(kept.get(7, 0), (0, 0, 0, 0))
        blank = sheet.crop_frame("b.png", picture.Canvas(16, 12))
        self.assertEqual((blank.width, blank.height, blank.source_size), (1, 1, (16, 12)))


if __name__ == "__main__":
    unittest.main()
