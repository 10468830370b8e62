#!/usr/bin/env python3
"""The fifty stage maps and their pictures."""

import base64
import gzip
import os
import struct
import unittest
import xml.etree.ElementTree as ET

from content_tree import Png, TreeReading
from content import maps


class StageMaps(TreeReading, unittest.TestCase):
    """The fifty stage maps under TileMaps/: read back from their files, they hold the file
    names the game asks for, floors and platforms one jump apart, both kinds of slope, walls,
    spawn records of each world's enemies standing on a surface, tile layers whose GIDs the
    stage tileset covers, and stage pictures that show the blocks where the objects lie."""

    WORLD_ENEMIES = {1: {0, 1, 2}, 2: {0, 1, 2, 3}, 3: {0, 1, 2, 3, 4}, 4: {0, 1, 3, 5}, 5: {6, 7}}

    def read(self, level):
        """(root element, surfaces [(x, top, width)] and walls in game units, slopes, positions)."""
        world, stage = level // 10 + 1, level % 10 + 1
        root = ET.parse(self.path("TileMaps/st%d_%d.tmx" % (world, stage))).getroot()
        height = int(root.get("height")) * int(root.get("tileheight"))
        surfaces, walls, slopes = [], [], []
        for obj in root.iter("object"):
            x, y, w, h = (int(obj.get(k)) for k in ("x", "y", "width", "height"))
            if obj.get("rectType"):
                slopes.append((int(obj.get("rectType")), obj))
                continue
            top = height - y
            if obj.get("left") == "1" or obj.get("right") == "1":
                walls.append((x, top, w))
            elif obj.get("top") == "1":
                surfaces.append((x, top, w))
        return root, surfaces, walls, slopes, list(root.iter("postion"))

    def test_every_level_has_its_map_and_pictures(self):
        names = set()
        for dirpath, _, files in os.walk(self.path("TileMaps")):
            names |= {os.path.relpath(os.path.join(dirpath, f), self.root).replace(os.sep, "/") for f in files}
        expected = {"TileMaps/stage_tiles.png"}
        for level in range(50):
            world, stage = level // 10 + 1, level % 10 + 1
            expected |= {"TileMaps/st%d_%d.tmx" % (world, stage), "TileMaps/%d_%d.png" % (world, stage)}
            if level in (1, 9, 17, 19, 29, 30, 38, 39, 49):
                expected.add("TileMaps/%d_%d_c.png" % (world, stage))
        self.assertEqual(names, expected)
        for name in expected:
            if name.endswith(".png") and name != "TileMaps/stage_tiles.png":
                png = Png.load(self.path(name))
                # The field and 48 rows of sky above it: the next map scrolls in 720 above.
                self.assertEqual((png.width, png.height), (672, 720), name)

    def test_platforms_are_reachable_and_spawns_stand_on_surfaces(self):
        kinds = set()
        walls = 0
        for level in range(50):
            with self.subTest(level=level):
                root, surfaces, level_walls, slopes, positions = self.read(level)
                self.assertEqual((root.get("version"), root.get("width"), root.get("tilewidth")), ("1.0", "14", "48"))
                standable = surfaces + level_walls
                walls += len(level_walls)
                kinds |= {k for k, _ in slopes}
                # The start points (x 192-324) stand on the floor, whose top is at 48.
                self.assertTrue(any(t == 48 and x <= 192 and x + w >= 324 for x, t, w in surfaces))
                for x, top, w in standable:
                    if top == 48:
                        continue
                    self.assertTrue(any(0 < top - t2 <= 96 and x < x2 + w2 and x2 < x + w
                                        for x2, t2, w2 in standable), (x, top, w))
                if level % 10 == 9:
                    self.assertEqual(positions, [])
                    continue
                self.assertGreaterEqual(len(positions), 3)
                for p in positions:
                    self.assertIn(int(p.get("monsterType")), self.WORLD_ENEMIES[level // 10 + 1])
                    self.assertIn(p.get("directionType"), ("0", "1"))
                    foot_x = int(p.get("x")) + 24
                    foot_y = 672 - int(p.get("y")) - int(p.get("height"))
                    self.assertTrue(any(t == foot_y and x < foot_x < x + w for x, t, w in standable), p.attrib)
        self.assertEqual(kinds, {1, 2})
        self.assertGreater(walls, 0)

    def test_pillars_wall_off_no_pit(self):
        # Floor walled in on both sides (by a side of the screen or a pillar) is none or at
        # least four tiles wide: whatever walks into a narrower pit turns back and forth in
        # it, and shots from beside its pillar burst on the pillar (pits of one to three
        # tiles did both).
        pillars_seen = 0
        for level in range(50):
            _, surfaces, walls, _, _ = self.read(level)
            for x, top, w in surfaces:
                if top != 48:
                    continue
                pillars = sorted(p for p, p_top, _ in walls if p_top == 96 and x <= p < x + w)
                pillars_seen += len(pillars)
                starts = ([0] if x == 0 else []) + [p + 48 for p in pillars]
                for left in starts:
                    # Open toward a hole in the floor: not walled in.
                    ends = [p for p in pillars if p >= left] + ([672] if x + w == 672 else [])
                    if not ends:
                        continue
                    with self.subTest(level=level, walled_in=(left, min(ends))):
                        self.assertTrue(min(ends) == left or min(ends) - left >= 4 * 48)
        self.assertGreater(pillars_seen, 0)

    # Patterns each map enemy kind defines (monster type -> count).
    PATTERNS = {0: 4, 1: 9, 2: 17, 3: 14, 4: 3, 5: 5, 6: 4, 7: 4}

    def test_every_pattern_of_every_kind_is_played_where_it_can_show(self):
        played = {}
        for level in range(50):
            if level % 10 == 9:
                continue
            _, surfaces, walls, slopes, positions = self.read(level)
            for p in positions:
                monster, pattern = int(p.get("monsterType")), int(p.get("aiType")) + 1
                with self.subTest(level=level, position=p.get("name")):
                    self.assertTrue(1 <= pattern <= self.PATTERNS[monster], pattern)
                    if level < 3:
                        self.assertEqual(pattern, 1)  # the first levels keep to the plainest
                on_floor = 672 - int(p.get("y")) - int(p.get("height")) == 48
                played.setdefault((monster, pattern), []).append(
                    (level, on_floor, bool(slopes), any(t == 96 for _, t, _ in walls),
                     672 - int(p.get("y")) - int(p.get("height"))))
        self.assertEqual(sorted(played), sorted((m, n) for m, count in self.PATTERNS.items()
                                                for n in range(1, count + 1)))
        # Patterns that need their map: the bigno's ramp slide, the side jumps onto blocks
        # (firebreath 16, ninja 6) from the floor, the downward breath from up high.
        needs = {(0, 4): lambda floor, ramp, block, height: floor and ramp,
                 (2, 16): lambda floor, ramp, block, height: floor and block,
                 (3, 6): lambda floor, ramp, block, height: floor and block,
                 (2, 15): lambda floor, ramp, block, height: height >= 240,
                 (2, 17): lambda floor, ramp, block, height: height >= 240}
        for pair, need in needs.items():
            with self.subTest(kind_and_pattern=pair):
                self.assertTrue(any(need(*where[1:]) for where in played[pair]), played[pair])

    def test_slope_points_run_along_their_surface(self):
        for level in range(50):
            for kind, obj in self.read(level)[3]:
                w, h = int(obj.get("width")), int(obj.get("height"))
                pt = [(int(obj.get("ptX%d" % n)), int(obj.get("ptY%d" % n))) for n in range(4)]
                if kind == 1:  # P1 top-left, P2 bottom-right
                    self.assertEqual((pt[1], pt[2]), ((0, 0), (w, h)))
                else:  # P3 bottom-left, P0 top-right
                    self.assertEqual((pt[3], pt[0]), ((0, h), (w, 0)))

    def test_tile_layers_decode_to_the_blocks(self):
        encodings = set()
        for level in range(50):
            root, surfaces, walls, _, _ = self.read(level)
            layers = list(root.iter("layer"))
            if not layers:
                encodings.add("no layer")
                continue
            tileset = root.find("tileset")
            png = Png.load(self.path("TileMaps/" + tileset.find("image").get("source")))
            count = (png.width // 48) * (png.height // 48)
            data = layers[0].find("data")
            encodings.add(data.get("compression") or data.get("encoding"))
            raw = base64.b64decode("".join(data.text.split()))
            if data.get("compression") == "gzip":
                raw = gzip.decompress(raw)
            gids = struct.unpack("<196I", raw)
            for x, top, w in surfaces + walls:
                row = (672 - top) // 48
                for col in range(x // 48, (x + w) // 48):
                    gid = gids[row * 14 + col]
                    self.assertTrue(1 <= gid <= count, (level, row, col, gid))
        self.assertEqual(encodings, {"no layer", "base64", "gzip"})

    def test_pictures_show_the_blocks_over_the_backdrop(self):
        for level in (0, 13, 27, 34, 45, 49):
            with self.subTest(level=level):
                world, stage = level // 10 + 1, level % 10 + 1
                png = Png.load(self.path("TileMaps/%d_%d.png" % (world, stage)))
                _, surfaces, _, _, _ = self.read(level)
                block = maps.STAGE_PALETTES[world][2] + (255,)
                for x, top, w in surfaces:
                    # Below the snow cap, inside the first tile (the field is the bottom 672 rows).
                    self.assertEqual(png.get(x + 20, 720 - top + 30), block, (x, top))
                # Above the highest platform the backdrop shows, and the rows above the field
                # go on with the sky of its top row, so no seam shows while maps scroll.
                self.assertNotEqual(png.get(300, 68), block)
                for x in (0, 300, 671):
                    self.assertEqual({png.get(x, y) for y in range(0, 49)}, {png.get(x, 48)}, x)


if __name__ == "__main__":
    unittest.main()
