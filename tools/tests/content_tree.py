"""What the generator's tests share: the tree generated once for the whole run (every test
file reads the same one), a reader for the PNGs it writes and parsers for its sheets'
fields. Importing this module puts tools/ on the path, so the tests import content."""

import atexit
import os
import plistlib
import re
import struct
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import content  # noqa: E402

_tree = None


def tree_root():
    """The generated tree, made on first use and removed when the run ends."""
    global _tree
    if _tree is None:
        _tree = tempfile.TemporaryDirectory()
        atexit.register(_tree.cleanup)
        content.generate(os.path.join(_tree.name, "content"))
    return os.path.join(_tree.name, "content")


class Png:
    """Minimal reader for what the generator writes: 8-bit RGBA, no interlace, filter 0."""

    def __init__(self, data):
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG signature")
        pos, chunks = 8, []
        while pos < len(data):
            (length,) = struct.unpack(">I", data[pos:pos + 4])
            kind = data[pos + 4:pos + 8]
            body = data[pos + 8:pos + 8 + length]
            (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
            if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
                raise ValueError("bad CRC in %r chunk" % kind)
            chunks.append((kind, body))
            pos += 12 + length
        if chunks[0][0] != b"IHDR" or chunks[-1][0] != b"IEND":
            raise ValueError("chunks must run from IHDR to IEND")
        (self.width, self.height, depth, colour_type,
         compression, filtering, interlace) = struct.unpack(">IIBBBBB", chunks[0][1])
        if (depth, colour_type, compression, filtering, interlace) != (8, 6, 0, 0, 0):
            raise ValueError("not 8-bit non-interlaced RGBA")
        raw = zlib.decompress(b"".join(b for k, b in chunks if k == b"IDAT"))
        stride = self.width * 4 + 1
        if len(raw) != stride * self.height:
            raise ValueError("image data has the wrong length")
        if any(raw[r * stride] != 0 for r in range(self.height)):
            raise ValueError("row filter other than 0")
        self.pixels = b"".join(raw[r * stride + 1:(r + 1) * stride] for r in range(self.height))

    @classmethod
    def load(cls, path):
        with open(path, "rb") as f:
            return cls(f.read())

    def get(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.pixels[i:i + 4])


def parse_rect(text):
    m = re.fullmatch(r"\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}", text)
    if not m:
        raise ValueError("not a rectangle: %r" % text)
    return tuple(int(v) for v in m.groups())


def parse_pair(text):
    m = re.fullmatch(r"\{(-?[\d.]+),(-?[\d.]+)\}", text)
    if not m:
        raise ValueError("not a pair: %r" % text)
    return tuple(float(v) for v in m.groups())


def overlaps(a, b, gap=0):
    """True when rectangles (x,y,w,h) come closer than gap pixels."""
    return (a[0] < b[0] + b[2] + gap and b[0] < a[0] + a[2] + gap
            and a[1] < b[1] + b[3] + gap and b[1] < a[1] + a[3] + gap)


def tree_files(root):
    found = {}
    for folder, _, names in os.walk(root):
        for n in names:
            full = os.path.join(folder, n)
            with open(full, "rb") as f:
                found[os.path.relpath(full, root)] = f.read()
    return found


def same_typed(a, b):
    """Equality that tells True from 1 and 1 from 1.0, as a property list does."""
    if type(a) is not type(b):
        return False
    if isinstance(a, dict):
        return list(a) == list(b) and all(same_typed(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return len(a) == len(b) and all(same_typed(x, y) for x, y in zip(a, b))
    return a == b


OPAQUE = lambda rgb: tuple(rgb) + (255,)  # noqa: E731
CLEAR = (0, 0, 0, 0)


class TreeReading:
    """Reading the generated tree back: paths, databases, sheets."""

    @classmethod
    def setUpClass(cls):
        cls.root = tree_root()

    def path(self, rel):
        return os.path.join(self.root, rel)

    def load_database(self, name):
        """Record name -> list of (key, text) in file order, checking the file's shape."""
        root = ET.parse(self.path(name)).getroot()
        self.assertEqual(root.tag, "KElo")
        records = {}
        for data in root:
            self.assertEqual(data.tag, "Data")
            self.assertEqual(dict(data.attrib), {})
            children = list(data)
            self.assertTrue(children and children[0].tag == "desc_", "a record must start with desc_")
            record_name = children[0].text
            self.assertTrue(record_name and record_name.strip() == record_name, repr(record_name))
            self.assertNotIn(record_name, records, "duplicate record name")
            fields = []
            for field in children[1:]:
                self.assertEqual(len(field), 0, "%s/%s holds elements" % (record_name, field.tag))
                self.assertNotIn(field.tag, ("desc_", "Data", "KElo", "true", "false", "array"))
                self.assertTrue(field.text, "%s/%s is empty" % (record_name, field.tag))
                fields.append((field.tag, field.text))
            keys = [k for k, _ in fields]
            self.assertEqual(len(set(keys)), len(keys), "%s repeats a key" % record_name)
            records[record_name] = fields
        return records

    def sheet_frames(self, base):
        """Frame name -> (x, y, w, h) in the atlas, and the atlas, of "zwoptex/<base>.plist"."""
        with open(self.path("zwoptex/%s.plist" % base), "rb") as f:
            plist = plistlib.load(f)
        atlas = Png.load(self.path("zwoptex/" + plist["metadata"]["textureFileName"]))
        return {n: parse_rect(f["frame"]) for n, f in plist["frames"].items()}, atlas
