#!/usr/bin/env python3
"""The small maps that exercise the map reader."""

import base64
import gzip
import os
import struct
import unittest
import xml.etree.ElementTree as ET

from content_tree import Png, tree_root


class ReaderMaps(unittest.TestCase):
    """The test maps under map_tests/: well-formed, their data decodes to whole layers whose
    GIDs their tilesets cover, and every file they name exists with the size it claims."""

    @classmethod
    def setUpClass(cls):
        cls.root = tree_root()

    def folder(self):
        return os.path.join(self.root, "map_tests")

    def tilesets(self, map_root):
        """(first gid, tile count, picture path) of each tileset, external ones read in."""
        found = []
        for ts in map_root.iter("tileset"):
            if ts.get("source"):
                ts = ET.parse(os.path.join(self.folder(), ts.get("source"))).getroot()
            image = ts.find("image")
            png = Png.load(os.path.join(self.folder(), image.get("source")))
            self.assertEqual((png.width, png.height), (int(image.get("width")), int(image.get("height"))))
            tw, margin, spacing = int(ts.get("tilewidth")), int(ts.get("margin")), int(ts.get("spacing"))
            cols = (png.width - 2 * margin + spacing) // (tw + spacing)
            rows = (png.height - 2 * margin + spacing) // (int(ts.get("tileheight")) + spacing)
            found.append((int(ts.get("firstgid")), cols * rows, image.get("source")))
        return found

    def test_every_map_reads_whole_layers_of_known_tiles(self):
        names = sorted(n for n in os.listdir(self.folder()) if n.endswith(".tmx"))
        self.assertEqual(names, ["base64.tmx", "external.tmx", "gzip.tmx", "plain.tmx"])
        encodings = set()
        for name in names:
            with self.subTest(map=name):
                root = ET.parse(os.path.join(self.folder(), name)).getroot()
                self.assertEqual((root.tag, root.get("version")), ("map", "1.0"))
                sets = self.tilesets(root)
                for layer in root.iter("layer"):
                    data = layer.find("data")
                    encodings.add((data.get("encoding"), data.get("compression")))
                    if data.get("encoding") != "base64":
                        continue
                    raw = base64.b64decode("".join(data.text.split()))
                    if data.get("compression") == "gzip":
                        raw = gzip.decompress(raw)
                    cells = int(layer.get("width")) * int(layer.get("height"))
                    self.assertEqual(len(raw), cells * 4)
                    gids = struct.unpack("<%dI" % cells, raw)
                    self.assertTrue(any(gids))
                    for gid in set(gids) - {0}:
                        self.assertTrue(any(first <= gid < first + count for first, count, _ in sets), gid)
        self.assertEqual(encodings, {(None, None), ("base64", None), ("base64", "gzip")})

    def test_objects_carry_the_attributes_the_reader_uses(self):
        root = ET.parse(os.path.join(self.folder(), "gzip.tmx")).getroot()
        objects = list(root.iter("object"))
        slopes = [o for o in objects if o.get("rectType")]
        self.assertTrue(slopes and len(slopes) < len(objects))
        for o in slopes:
            self.assertIn(o.get("rectType"), ("1", "2"))
            for n in range(4):
                self.assertIsNotNone(o.get("ptX%d" % n))
                self.assertIsNotNone(o.get("ptY%d" % n))
        positions = list(root.iter("postion"))
        self.assertTrue(positions)
        for p in positions:
            for key in ("x", "y", "width", "height", "ai", "aiType", "aiType2", "directionType", "monsterType"):
                self.assertIsNotNone(p.get(key), key)


if __name__ == "__main__":
    unittest.main()
