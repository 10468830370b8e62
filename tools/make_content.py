#!/usr/bin/env python3
"""Generate the content tree the game and the engine's tests read.

Usage: make_content.py --out DIR

Everything here is drawn from plain shapes by this script (Python 3 standard library
only). The output is deterministic: no timestamps, no unseeded randomness, fixed
dictionary and packing orders. A file is rewritten only when its bytes change, so a
rebuild over an existing tree leaves it untouched.

Content tree (paths relative to DIR)
------------------------------------
    engine/test_sheet.plist    sprite-sheet property list, six frames (one trimmed)
    engine/test_sheet.png      its atlas picture
    engine/test_picture.png    64x32: four 16x32 bands, red, green, blue, white
    engine/test_tone.wav       0.1 s 440 Hz tone
    engine/charmap_digits.png  character map '0'..'9', one row of 18x26 cells
    sbdb.xml animationdb.xml effectdb.xml etcdb.xml bossdb.xml
                               the game's XML databases (see "XML databases" below)

Game content is added by further builders (see BUILDERS at the end) under the paths
the game reads: the XML databases at the root, then sprite sheets, interface pictures
("Ui/"), stage maps and pictures ("TileMaps/") and sounds ("Sounds/") in their folders.

Sprite-sheet property list read by the engine
---------------------------------------------
An XML property list 1.0 (<plist version="1.0">) whose root <dict> holds:

    "frames"    dict: frame name (e.g. "test_red_0001.png") -> dict with
        "frame"            string "{{x,y},{w,h}}"  the frame's rectangle in the atlas,
                           in pixels, x right and y down from the atlas's top-left
        "offset"           string "{x,y}"  offset of the trimmed frame's centre from
                           the untrimmed picture's centre, x right and y UP
        "rotated"          <true/> or <false/>  true would mean the frame is stored
                           rotated 90 degrees clockwise in the atlas; always false here
        "sourceColorRect"  string "{{x,y},{w,h}}"  the trimmed rectangle inside the
                           untrimmed picture, y down from its top-left
        "sourceSize"       string "{w,h}"  the untrimmed picture's size
    "metadata"  dict:
        "format"           integer 2
        "textureFileName"  string, the atlas picture's file name (same folder)
        "size"             string "{W,H}", the atlas size in pixels

Keys appear in this order; frames are sorted by name. Numbers inside the strings are
integers (a real such as "0.5" only where a trimmed offset is odd). For a frame of
size (w,h) at (sx,sy) inside a source of size (W,H):
    offset = (sx + w/2 - W/2, H/2 - (sy + h/2))
An untrimmed frame has offset {0,0}, sourceColorRect {{0,0},{w,h}}, sourceSize {w,h}.

Generator structure
-------------------
    Canvas, rgba               RGBA picture with fill/outline rect, ellipse, text, blit
    png_bytes                  PNG encoder (8-bit RGBA, filter 0, zlib)
    FONT_5X7, draw_text        pixel font for digits, capital letters and space
    Frame, pack_frames         frame description and shelf packer into one atlas
    sheet_plist, write_sheet   property list of a packed sheet; writes .plist + .png
    plist_bytes                XML property-list writer for dict/list/str/int/float/bool
    tone, noise, wav_bytes     16-bit mono 22050 Hz PCM sounds
    XmlWriter                  indented XML writer for the databases and stage maps
    Tiered, database_bytes     per-difficulty values and the database file writer
    CHARACTERS ... DATABASES   the databases' records, one table per file
    Output                     writes files under the tree, only when bytes changed
    build_* / BUILDERS         one builder per part of the tree
"""

import argparse
import contextlib
import io
import math
import os
import struct
import sys
import wave
import zlib
from xml.sax.saxutils import escape, quoteattr

# ---------------------------------------------------------------------------
# Pictures

WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
CLEAR = (0, 0, 0, 0)


def rgba(colour):
    """Accept (r,g,b) or (r,g,b,a); opaque when alpha is left out."""
    if len(colour) == 3:
        return (colour[0], colour[1], colour[2], 255)
    return tuple(colour)


class Canvas:
    """An RGBA picture. Drawing replaces pixels (no blending) and clips to the picture."""

    def __init__(self, width, height, fill=CLEAR):
        if width <= 0 or height <= 0:
            raise ValueError("picture size must be positive: %dx%d" % (width, height))
        self.width = width
        self.height = height
        self.pixels = bytearray(bytes(rgba(fill)) * (width * height))

    def get(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.pixels[i:i + 4])

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 4
            self.pixels[i:i + 4] = bytes(rgba(colour))

    def _hspan(self, x0, x1, y, colour):
        # Fills [x0, x1) of row y, clipped.
        x0, x1 = max(x0, 0), min(x1, self.width)
        if 0 <= y < self.height and x0 < x1:
            i = (y * self.width + x0) * 4
            self.pixels[i:i + (x1 - x0) * 4] = bytes(rgba(colour)) * (x1 - x0)

    def fill_rect(self, x, y, w, h, colour):
        for row in range(max(y, 0), min(y + h, self.height)):
            self._hspan(x, x + w, row, colour)

    def outline_rect(self, x, y, w, h, colour, thickness=1):
        t = min(thickness, (w + 1) // 2, (h + 1) // 2)
        self.fill_rect(x, y, w, t, colour)
        self.fill_rect(x, y + h - t, w, t, colour)
        self.fill_rect(x, y, t, h, colour)
        self.fill_rect(x + w - t, y, t, h, colour)

    def fill_ellipse(self, x, y, w, h, colour):
        """Fills the ellipse inscribed in the rectangle; a pixel is in when its centre is."""
        rx, ry = w / 2.0, h / 2.0
        cx, cy = x + rx, y + ry
        for row in range(y, y + h):
            dy = (row + 0.5 - cy) / ry
            if dy * dy > 1.0:
                continue
            half = rx * math.sqrt(1.0 - dy * dy)
            # Pixel columns whose centres lie within [cx - half, cx + half].
            x0 = int(math.ceil(cx - half - 0.5))
            x1 = int(math.floor(cx + half - 0.5)) + 1
            self._hspan(x0, x1, row, colour)

    def fill_circle(self, cx, cy, r, colour):
        self.fill_ellipse(cx - r, cy - r, 2 * r, 2 * r, colour)

    def blit(self, src, x, y):
        """Copies src with its top-left at (x, y), clipped."""
        for row in range(src.height):
            ty = y + row
            if not 0 <= ty < self.height:
                continue
            x0, x1 = max(x, 0), min(x + src.width, self.width)
            if x0 >= x1:
                continue
            s = (row * src.width + (x0 - x)) * 4
            d = (ty * self.width + x0) * 4
            self.pixels[d:d + (x1 - x0) * 4] = src.pixels[s:s + (x1 - x0) * 4]


def _png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png_bytes(canvas):
    """PNG file of the canvas: 8-bit RGBA, no interlace, filter 0 on every row."""
    stride = canvas.width * 4
    raw = bytearray()
    for row in range(canvas.height):
        raw.append(0)
        raw += canvas.pixels[row * stride:(row + 1) * stride]
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header)
            + _png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _png_chunk(b"IEND", b""))


# ---------------------------------------------------------------------------
# Pixel font: 5x7 glyphs, rows top to bottom, '#' is ink.

FONT_W, FONT_H = 5, 7
FONT_5X7 = {ch: rows.split() for ch, rows in {
    "0": ".###. #...# #..## #.#.# ##..# #...# .###.",
    "1": "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",
    "2": ".###. #...# ....# ...#. ..#.. .#... #####",
    "3": "##### ...#. ..#.. ...#. ....# #...# .###.",
    "4": "...#. ..##. .#.#. #..#. ##### ...#. ...#.",
    "5": "##### #.... ####. ....# ....# #...# .###.",
    "6": "..##. .#... #.... ####. #...# #...# .###.",
    "7": "##### ....# ...#. ..#.. .#... .#... .#...",
    "8": ".###. #...# #...# .###. #...# #...# .###.",
    "9": ".###. #...# #...# .#### ....# ...#. .##..",
    "A": ".###. #...# #...# ##### #...# #...# #...#",
    "B": "####. #...# #...# ####. #...# #...# ####.",
    "C": ".###. #...# #.... #.... #.... #...# .###.",
    "D": "###.. #..#. #...# #...# #...# #..#. ###..",
    "E": "##### #.... #.... ####. #.... #.... #####",
    "F": "##### #.... #.... ####. #.... #.... #....",
    "G": ".###. #...# #.... #.### #...# #...# .####",
    "H": "#...# #...# #...# ##### #...# #...# #...#",
    "I": ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###.",
    "J": "..### ...#. ...#. ...#. ...#. #..#. .##..",
    "K": "#...# #..#. #.#.. ##... #.#.. #..#. #...#",
    "L": "#.... #.... #.... #.... #.... #.... #####",
    "M": "#...# ##.## #.#.# #.#.# #...# #...# #...#",
    "N": "#...# #...# ##..# #.#.# #..## #...# #...#",
    "O": ".###. #...# #...# #...# #...# #...# .###.",
    "P": "####. #...# #...# ####. #.... #.... #....",
    "Q": ".###. #...# #...# #...# #.#.# #..#. .##.#",
    "R": "####. #...# #...# ####. #.#.. #..#. #...#",
    "S": ".#### #.... #.... .###. ....# ....# ####.",
    "T": "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",
    "U": "#...# #...# #...# #...# #...# #...# .###.",
    "V": "#...# #...# #...# #...# #...# .#.#. ..#..",
    "W": "#...# #...# #...# #.#.# #.#.# #.#.# .#.#.",
    "X": "#...# #...# .#.#. ..#.. .#.#. #...# #...#",
    "Y": "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..",
    "Z": "##### ....# ...#. ..#.. .#... #.... #####",
    " ": "..... ..... ..... ..... ..... ..... .....",
}.items()}


def text_size(text, scale=1, spacing=1):
    """Size in pixels of draw_text's output for the same arguments."""
    if not text:
        return (0, 0)
    n = len(text)
    return (n * FONT_W * scale + (n - 1) * spacing * scale, FONT_H * scale)


def draw_text(canvas, x, y, text, colour, scale=1, spacing=1):
    """Stamps text with its top-left at (x, y); letters are upper-cased, others raise."""
    for ch in text.upper():
        for gy, row in enumerate(FONT_5X7[ch]):
            for gx, cell in enumerate(row):
                if cell == "#":
                    canvas.fill_rect(x + gx * scale, y + gy * scale, scale, scale, colour)
        x += (FONT_W + spacing) * scale


# ---------------------------------------------------------------------------
# Sprite sheets

class Frame:
    """One sheet frame: the kept (trimmed) picture of width x height drawn by draw.

    draw is a callable taking a Canvas of width x height, or a colour to fill it with.
    A trimmed frame gives source_size, the untrimmed picture's size, and source_pos,
    where the kept rectangle's top-left lies inside it (y down).
    """

    def __init__(self, name, width, height, draw, source_size=None, source_pos=(0, 0)):
        self.name = name
        self.width = width
        self.height = height
        self.draw = draw
        self.source_size = tuple(source_size) if source_size else (width, height)
        self.source_pos = tuple(source_pos)
        sx, sy = self.source_pos
        if sx < 0 or sy < 0 or sx + width > self.source_size[0] or sy + height > self.source_size[1]:
            raise ValueError("frame %s does not fit in its source size" % name)

    def render(self):
        canvas = Canvas(self.width, self.height)
        if callable(self.draw):
            self.draw(canvas)
        else:
            canvas.fill_rect(0, 0, self.width, self.height, self.draw)
        return canvas

    def offset(self):
        (sx, sy), (sw, sh) = self.source_pos, self.source_size
        return (sx + self.width / 2.0 - sw / 2.0, sh / 2.0 - (sy + self.height / 2.0))


def solid(colour):
    return lambda c: c.fill_rect(0, 0, c.width, c.height, colour)


def box(colour, thickness=2):
    return lambda c: c.outline_rect(0, 0, c.width, c.height, colour, thickness)


def disc(colour):
    return lambda c: c.fill_ellipse(0, 0, c.width, c.height, colour)


def _next_pow2(n):
    p = 1
    while p < n:
        p *= 2
    return p


class PackedSheet:
    def __init__(self, atlas, places):
        self.atlas = atlas          # Canvas
        self.places = places        # frame name -> (frame, x, y), sorted by name


def pack_frames(frames, padding=2, power_of_two=True):
    """Shelf-packs the frames into one atlas, tallest first, padding pixels apart."""
    names = [f.name for f in frames]
    if len(set(names)) != len(names):
        raise ValueError("duplicate frame names in a sheet")
    if not frames:
        raise ValueError("a sheet needs at least one frame")
    order = sorted(frames, key=lambda f: (-f.height, -f.width, f.name))
    widest = max(f.width for f in frames)
    area = sum((f.width + padding) * (f.height + padding) for f in frames)
    shelf_width = max(widest, int(math.ceil(math.sqrt(area))))
    if power_of_two:
        shelf_width = _next_pow2(shelf_width)
    x = y = shelf_h = 0
    spots = {}
    for f in order:
        if x > 0 and x + f.width > shelf_width:
            x, y, shelf_h = 0, y + shelf_h + padding, 0
        spots[f.name] = (f, x, y)
        x += f.width + padding
        shelf_h = max(shelf_h, f.height)
    used_w = max(fx + f.width for f, fx, _ in spots.values())
    used_h = max(fy + f.height for f, _, fy in spots.values())
    if power_of_two:
        used_w, used_h = _next_pow2(used_w), _next_pow2(used_h)
    atlas = Canvas(used_w, used_h)
    for f, fx, fy in spots.values():
        atlas.blit(f.render(), fx, fy)
    return PackedSheet(atlas, {n: spots[n] for n in sorted(spots)})


def _num(v):
    return str(int(v)) if float(v).is_integer() else repr(float(v))


def _pair(a, b):
    return "{%s,%s}" % (_num(a), _num(b))


def _rect(x, y, w, h):
    return "{%s,%s}" % (_pair(x, y), _pair(w, h))


def sheet_plist(sheet, texture_file_name):
    """The property-list value (see the module docstring) of a packed sheet."""
    frames = {}
    for name, (f, x, y) in sheet.places.items():
        frames[name] = {
            "frame": _rect(x, y, f.width, f.height),
            "offset": _pair(*f.offset()),
            "rotated": False,
            "sourceColorRect": _rect(f.source_pos[0], f.source_pos[1], f.width, f.height),
            "sourceSize": _pair(*f.source_size),
        }
    return {
        "frames": frames,
        "metadata": {
            "format": 2,
            "textureFileName": texture_file_name,
            "size": _pair(sheet.atlas.width, sheet.atlas.height),
        },
    }


def write_sheet(out, plist_path, frames, **pack_options):
    """Packs frames and writes plist_path plus the picture beside it (same stem, .png)."""
    sheet = pack_frames(frames, **pack_options)
    png_path = os.path.splitext(plist_path)[0] + ".png"
    out.write(png_path, png_bytes(sheet.atlas))
    out.write(plist_path, plist_bytes(sheet_plist(sheet, os.path.basename(png_path))))
    return sheet


# ---------------------------------------------------------------------------
# Property lists

def _plist_value(value, depth, lines):
    pad = "\t" * depth
    # bool before int: bool is a subclass of int.
    if isinstance(value, bool):
        lines.append(pad + ("<true/>" if value else "<false/>"))
    elif isinstance(value, int):
        lines.append("%s<integer>%d</integer>" % (pad, value))
    elif isinstance(value, float):
        if not math.isfinite(value):
            raise ValueError("property lists hold finite reals only")
        lines.append("%s<real>%s</real>" % (pad, repr(value)))
    elif isinstance(value, str):
        lines.append("%s<string>%s</string>" % (pad, escape(value)))
    elif isinstance(value, dict):
        lines.append(pad + "<dict>")
        for key, item in value.items():
            if not isinstance(key, str):
                raise TypeError("property-list keys are strings: %r" % (key,))
            lines.append("%s\t<key>%s</key>" % (pad, escape(key)))
            _plist_value(item, depth + 1, lines)
        lines.append(pad + "</dict>")
    elif isinstance(value, (list, tuple)):
        lines.append(pad + "<array>")
        for item in value:
            _plist_value(item, depth + 1, lines)
        lines.append(pad + "</array>")
    else:
        raise TypeError("no property-list form for %r" % (value,))


def plist_bytes(value):
    """XML property list 1.0 of value; dict keys keep their insertion order."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">']
    _plist_value(value, 0, lines)
    lines.append("</plist>")
    return ("\n".join(lines) + "\n").encode("utf-8")


# ---------------------------------------------------------------------------
# Sounds

SAMPLE_RATE = 22050


def _envelope(samples, fade):
    # Short linear fade at both ends so the sounds do not click.
    n = min(int(fade * SAMPLE_RATE), len(samples) // 2)
    for i in range(n):
        k = i / n
        samples[i] *= k
        samples[-1 - i] *= k
    return samples


def tone(freq, seconds, volume=0.5, fade=0.005):
    """Sine tone, samples in [-1, 1]."""
    n = int(round(seconds * SAMPLE_RATE))
    w = 2.0 * math.pi * freq / SAMPLE_RATE
    return _envelope([volume * math.sin(w * i) for i in range(n)], fade)


def noise(seconds, volume=0.5, seed=1, fade=0.005):
    """White-noise burst from a fixed linear congruential generator (same on every run)."""
    n = int(round(seconds * SAMPLE_RATE))
    state = seed & 0xFFFFFFFF
    out = []
    for _ in range(n):
        state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
        out.append(volume * (state / 2147483648.0 - 1.0))
    return _envelope(out, fade)


def wav_bytes(samples):
    """16-bit mono PCM WAV at SAMPLE_RATE; samples in [-1, 1] are clipped."""
    pcm = struct.pack("<%dh" % len(samples),
                      *(int(round(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SAMPLE_RATE)
        w.writeframes(pcm)
    return buf.getvalue()


# ---------------------------------------------------------------------------
# XML documents

class XmlWriter:
    """Indented XML text built element by element; attributes keep their given order.

        x = XmlWriter()
        with x.element("KElo"):
            with x.element("Data"):
                x.leaf("desc_", "chr_1up")
        data = x.bytes()
    """

    def __init__(self, indent="\t"):
        self._lines = ['<?xml version="1.0" encoding="UTF-8"?>']
        self._open = []
        self._indent = indent

    @staticmethod
    def _attrs(attrs):
        return "".join(" %s=%s" % (k, quoteattr(str(v))) for k, v in attrs)

    def _pad(self):
        return self._indent * len(self._open)

    def start(self, tag, attrs=()):
        """attrs: a dict or a sequence of (name, value) pairs."""
        items = attrs.items() if isinstance(attrs, dict) else attrs
        self._lines.append("%s<%s%s>" % (self._pad(), tag, self._attrs(items)))
        self._open.append(tag)

    def end(self):
        tag = self._open.pop()
        self._lines.append("%s</%s>" % (self._pad(), tag))

    @contextlib.contextmanager
    def element(self, tag, attrs=()):
        """with-block form of start ... end."""
        self.start(tag, attrs)
        yield self
        self.end()

    def leaf(self, tag, text=None, attrs=()):
        """An element with only text (or empty when text is None)."""
        items = attrs.items() if isinstance(attrs, dict) else attrs
        a = self._attrs(items)
        if text is None:
            self._lines.append("%s<%s%s/>" % (self._pad(), tag, a))
        else:
            self._lines.append("%s<%s%s>%s</%s>" % (self._pad(), tag, a, escape(str(text)), tag))

    def bytes(self):
        if self._open:
            raise ValueError("unclosed elements: %s" % "/".join(self._open))
        return ("\n".join(self._lines) + "\n").encode("utf-8")


# ---------------------------------------------------------------------------
# Output tree

class Output:
    """Writes files under root; a file whose bytes are unchanged is left alone."""

    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.written = []
        self.unchanged = []

    def path(self, rel):
        parts = rel.replace("\\", "/").split("/")
        if os.path.isabs(rel) or any(p in ("", ".", "..") for p in parts):
            raise ValueError("content path must stay inside the tree: %r" % rel)
        return os.path.join(self.root, *parts)

    def write(self, rel, data):
        """Returns True when the file was (re)written."""
        full = self.path(rel)
        try:
            with open(full, "rb") as f:
                if f.read() == data:
                    self.unchanged.append(rel)
                    return False
        except FileNotFoundError:
            pass
        os.makedirs(os.path.dirname(full), exist_ok=True)
        tmp = full + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, full)
        self.written.append(rel)
        return True


# ---------------------------------------------------------------------------
# Builders

RED, DARK_RED = (255, 0, 0), (128, 0, 0)
GREEN, BLUE, YELLOW = (0, 255, 0), (0, 0, 255), (255, 255, 0)

CHARMAP_CELL = (18, 26)
CHARMAP_SCALE = 3


def engine_test_frames():
    return [
        Frame("test_red_0001.png", 32, 32, RED),
        Frame("test_red_0002.png", 32, 32, DARK_RED),
        Frame("test_green_0001.png", 16, 48, GREEN),
        Frame("test_blue_0001.png", 48, 16, BLUE),
        Frame("test_box_0001.png", 24, 24, box(WHITE)),
        # Trimmed: 20x20 kept at (10,8) of a 32x32 source, so offset {4,-2} (x and y differ in sign).
        Frame("test_ball_0001.png", 20, 20, disc(YELLOW), source_size=(32, 32), source_pos=(10, 8)),
    ]


def charmap(chars, colour=WHITE):
    """One row of CHARMAP_CELL cells, each glyph scaled and centred in its cell."""
    cw, ch = CHARMAP_CELL
    gw, gh = text_size("0", CHARMAP_SCALE)
    canvas = Canvas(cw * len(chars), ch)
    for i, c in enumerate(chars):
        draw_text(canvas, i * cw + (cw - gw) // 2, (ch - gh) // 2, c, colour, CHARMAP_SCALE)
    return canvas


def build_engine(out):
    write_sheet(out, "engine/test_sheet.plist", engine_test_frames())

    bands = Canvas(64, 32)
    for i, colour in enumerate((RED, GREEN, BLUE, WHITE)):
        bands.fill_rect(i * 16, 0, 16, 32, colour)
    out.write("engine/test_picture.png", png_bytes(bands))

    out.write("engine/test_tone.wav", wav_bytes(tone(440.0, 0.1)))
    out.write("engine/charmap_digits.png", png_bytes(charmap("0123456789")))


# ---------------------------------------------------------------------------
# XML databases
#
# Five files at the root of the tree, each <KElo> with one <Data> per record; a record's
# first child <desc_> is its name and every other child is a field holding its value as
# text (the game converts the text to a number where it needs one). A field with no
# value is left out rather than written empty, since an empty element stores nothing.
#
# Per-difficulty keys carry the prefixes "n_" (normal), "e_" (easy) and "h_" (hard); the
# game looks up hard, then easy, then normal. Every prefixed key here is written with
# all three. In the tables below a Tiered(normal, easy, hard) value becomes the three
# prefixed keys; any other value is written under the plain key.
#
# To add a record, add an entry to the table of its database; to add a key, add it to
# the entry (or to the shared defaults the entry is built from). Key order inside a
# record is the order of the entry.

DIFFICULTY_PREFIXES = ("n_", "e_", "h_")


class Tiered:
    """One value per difficulty: normal, easy and hard."""

    def __init__(self, normal, easy, hard):
        self.values = (normal, easy, hard)

    def scaled(self, factor):
        return Tiered(*(_scale_like(v, factor) for v in self.values))


def _scale_like(value, factor):
    scaled = value * factor
    return int(round(scaled)) if isinstance(value, int) else round(scaled, 3)


def tiered(normal, easy_factor=0.85, hard_factor=1.2):
    """normal on normal, scaled down on easy and up on hard (ints stay whole)."""
    return Tiered(normal, _scale_like(normal, easy_factor), _scale_like(normal, hard_factor))


def same(value):
    """A per-difficulty key with one value on every difficulty."""
    return Tiered(value, value, value)


def db_text(value):
    if isinstance(value, bool):
        raise TypeError("databases hold no booleans; write 0 or 1")
    if isinstance(value, int):
        return "%d" % value
    if isinstance(value, float):
        if not math.isfinite(value):
            raise ValueError("database values must be finite")
        return _num(value) if float(value).is_integer() else repr(value)
    if isinstance(value, str):
        return value
    raise TypeError("no database text for %r" % (value,))


def record_fields(fields):
    """(key, text) pairs of a record entry, with Tiered values spread over the prefixes."""
    out = []
    for key, value in fields.items():
        if isinstance(value, Tiered):
            out.extend((p + key, db_text(v)) for p, v in zip(DIFFICULTY_PREFIXES, value.values))
        elif value is None or value == "":
            continue
        else:
            out.append((key, db_text(value)))
    return out


def database_bytes(records):
    """records: (name, fields dict) pairs in file order; names must be unique."""
    names = [name for name, _ in records]
    if len(set(names)) != len(names):
        raise ValueError("duplicate record names in a database")
    x = XmlWriter()
    with x.element("KElo"):
        for name, fields in records:
            with x.element("Data"):
                x.leaf("desc_", name)
                for key, text in record_fields(fields):
                    x.leaf(key, text)
    return x.bytes()


# Character database ("sbdb.xml"): one record per character, named by the base name of
# the character's sprite sheet. Keys that differ by difficulty are Tiered; units are
# play-field units (the field is 672 x 672, a floor is 48 high) and seconds.

SND_JUMP = "Sounds/fx_jump_00_01.wav"
SND_ITEM = "Sounds/fx_item_00_01.wav"
SND_THROW = "Sounds/fx_snow_hit_01.wav"
SND_DEATH = "Sounds/fx_death_00_01.wav"
SND_NEXT = "Sounds/fx_stage_next_01.wav"
SND_APPEAR = "Sounds/fx_appear_00_01.wav"
SND_ENEMY_KILL = "Sounds/fx_enemy_kill_01.wav"
SND_FIRE = "Sounds/fx_laser_00_01.wav"
SND_KICK = "Sounds/fx_snow_kick_01.wav"
SND_BOOM = "Sounds/fx_snow_boom_01.wav"
SND_BYE = "Sounds/fx_snow_bye_01.wav"
SND_BOSS_DEATH = "Sounds/fx_boss_death_01.wav"
SND_BOSS3_DEATH = "Sounds/fx_boss3_death_01.wav"
SND_BOSS4_DEATH = "Sounds/fx_boss4_death_01.wav"


def character(**overrides):
    """A character record: the enemy defaults, with the given keys replaced."""
    fields = {
        # Per difficulty.
        "nHP": tiered(40),          # life of the character; kept in the record, unused in play
        "nMvSpd": tiered(70),       # walking speed, units per second
        "nMvSpd2": tiered(120),     # faster run (the player: with the speed potion)
        "nJump": same(192),         # highest platform step a high or downward jump reaches (four floors)
        "nJpSpd": tiered(380, 0.95, 1.05),   # rising speed of a jump, units per second
        "nJpSpd2": tiered(420, 0.95, 1.05),  # rising speed with the speed potion
        "nSwPwr": same(1),          # snow strength; kept in the record, unused in play
        "nAtPwr": same(1),          # snow (or fire) a shot of this character puts on its target
        "nAtPwr2": same(1),         # the same with the power potion
        "fAtDly": tiered(2.5, 1.2, 0.8),    # seconds between two attacks
        "nAtRan": same(200),        # attack range; kept in the record, unused in play
        "nLife": same(1),           # lives; kept in the record, unused in play
        "nSwRcv": tiered(8, 0.75, 1.4),     # snow melting off a snowed enemy, gauge units per second
        # One value for all.
        "nAtkType": 0,              # the rest down to fTimeWarp: kept in the record, unused in play
        "nMelSpeed": 10,
        "fMelTime": 4.0,
        "fBomTime": 0.5,
        "nBulSpeed": 0,
        "fBulAngle": 0.0,
        "fBulPower": 0.0,
        "fTimeWarp": 0.0,
        "nSlope": 40,               # drift down a slope tile, units per second
        "sSpawnSound": SND_APPEAR,  # kept in the record, never played
        "sDeadSound": SND_ENEMY_KILL,  # played when the character starts dying
        "sJumpSound": "",           # the player's jump
        "sItemSound": "",           # the player taking an item
        "sAtkSound": "",            # the player's throw; the shooting enemies' attack
        "sNextSound": "",           # the player moving on to the next (non-boss) stage
    }
    unknown = set(overrides) - set(fields)
    if unknown:
        raise KeyError("not a character key: %s" % ", ".join(sorted(unknown)))
    fields.update(overrides)
    return fields


# The snow gauge of an enemy fills up to 130 and wraps it whole above 64, so a shot of 17
# wraps in four hits and one of 23 (power potion) in three.
CHARACTERS = [
    ("chr_1up", character(
        nHP=same(1), nMvSpd=same(160), nMvSpd2=same(220), nJump=same(192), nJpSpd=same(430),
        nJpSpd2=same(480), nSwPwr=same(1), nAtPwr=same(17), nAtPwr2=same(23), fAtDly=same(0.3),
        nAtRan=same(1), nLife=same(2), nSwRcv=same(0), nMelSpeed=0, fMelTime=0.0, fBomTime=0.0,
        sSpawnSound="", sDeadSound=SND_DEATH, sJumpSound=SND_JUMP, sItemSound=SND_ITEM,
        sAtkSound=SND_THROW, sNextSound=SND_NEXT)),
    ("mob_bigno", character(nMvSpd=tiered(60), nMvSpd2=tiered(100))),
    ("mob_beast", character(nHP=tiered(50), nMvSpd=tiered(60), nMvSpd2=tiered(150))),
    ("mob_firebreath", character(nMvSpd=tiered(55), nAtPwr=same(1), fAtDly=tiered(3.0, 1.2, 0.8),
                                 sAtkSound=SND_FIRE)),
    ("mob_ninja", character(nMvSpd=tiered(90), nMvSpd2=tiered(140), nJpSpd=tiered(440, 0.95, 1.05),
                            nAtPwr=same(1), fAtDly=tiered(2.0, 1.2, 0.8), sAtkSound=SND_FIRE)),
    ("mob_sumo", character(nHP=tiered(60), nMvSpd=tiered(50), nMvSpd2=tiered(90), nAtPwr=same(1),
                           fAtDly=tiered(3.5, 1.2, 0.8), nSwRcv=tiered(10, 0.75, 1.4), sAtkSound=SND_FIRE)),
    ("mob_fireball", character(nMvSpd=tiered(70), nAtPwr=same(1), fAtDly=tiered(2.8, 1.2, 0.8),
                               sAtkSound=SND_FIRE)),
    ("mob_dash", character(nMvSpd=tiered(100), nMvSpd2=tiered(220))),
    # The owl's flying speed comes from its flight records; this is its walk.
    ("mob_owl", character(nHP=tiered(30), nMvSpd=tiered(80), nMvSpd2=tiered(130))),
    ("mob_snow", character(nHP=tiered(30), nMvSpd=tiered(75), nMvSpd2=tiered(110),
                           nSwRcv=tiered(6, 0.75, 1.4))),
    # The hurry-up enemy and its ghosts cannot be snowed.
    ("mob_jack", character(nHP=same(1), nMvSpd=tiered(90), nMvSpd2=tiered(140), nJpSpd=tiered(360),
                           nSwRcv=same(0))),
    ("mob_ghost", character(nHP=same(1), nMvSpd=tiered(60), nMvSpd2=tiered(90), nSwRcv=same(0))),
    # Guards the bosses throw.
    ("mob_gud10", character(nHP=tiered(30), nMvSpd=tiered(70))),
    ("mob_gud20", character(nHP=tiered(30), nMvSpd=tiered(80))),
    ("mob_gud30", character(nHP=tiered(35), nMvSpd=tiered(85))),
    ("mob_gud40", character(nHP=tiered(35), nMvSpd=tiered(90))),
    # The stage-40 boss's fire bomb walks after the player, then burns.
    ("mob_gud40fire", character(nHP=tiered(35), nMvSpd=tiered(100), nAtPwr=same(1), sAtkSound=SND_FIRE)),
    ("mob_gud50", character(nHP=tiered(40), nMvSpd=tiered(95))),
]

# Animation database ("animationdb.xml"): per character sheet (chr_ or mob_ base name), the
# seconds per frame of each of its frame lists. A list is keyed by the name its frames
# give it: the motion word ("idle") for frames named sheet_motion_NN, motion_variant
# ("mov_def") for frames named sheet_motion_variant_NN.

MOTION_DELAYS = {
    "idle": 0.15,         # standing
    "show": 0.1,          # appearing on the stage
    "show02": 0.1,        # a second appearing picture
    "mov_def": 0.1,       # walking
    "mov_fast": 0.07,     # running
    "push_def": 0.1,      # pushing a snowball
    "push_fast": 0.07,    # pushing it with the speed potion
    "jpup": 0.1,          # rising in a jump
    "climb01": 0.08,      # the five stages of climbing a high step
    "climb02": 0.08,
    "climb03": 0.08,
    "climb04": 0.08,
    "climb05": 0.08,
    "jpdn01": 0.1,        # the three stages of jumping down
    "jpdn02": 0.1,
    "jpdn03": 0.1,
    "fall": 0.1,          # falling
    "fall01": 0.1,
    "fall02": 0.1,
    "jpready": 0.08,      # crouching before a jump
    "land": 0.08,         # landing
    "trs_def": 0.1,       # turning round
    "atk_def": 0.08,      # attacking: throwing, breathing fire, stamping
    "atk_down": 0.08,     # attacking downward
    "atk_spin01": 0.06,   # the ninja's flying spin: start, spin, end
    "atk_spin02": 0.05,
    "atk_spin03": 0.06,
    "atk_kick": 0.08,     # kicking a snowball
    "atk_def01": 0.08,    # charging
    "atk_def03": 0.06,    # dashing
    "atk_def04": 0.06,
    "out_def01": 0.08,    # knocked out: flying off, tumbling, landing, lying
    "out_def02": 0.08,
    "out_def03": 0.08,
    "out_def04": 0.12,
    "out_fire01": 0.08,   # burnt
    "out_fire02": 0.08,
    "atk_snowin": 0.08,   # the player riding a snowball
    "atk_super01": 0.06,  # the player's super form
    "atk_super02": 0.06,
    "atk_super03": 0.06,
    "next": 0.1,          # walking on to the next stage
    "dmg": 0.1,           # snowed over
    "dmg_s01": 0.1,       # the letter enemies snowed over, each its own letter
    "dmg_n01": 0.1,
    "dmg_o01": 0.1,
    "dmg_w01": 0.1,
    "rcv": 0.12,          # shaking the snow off
    "end01": 0.15,        # the ending's steps
    "end02": 0.15,
    "end03": 0.15,
    "end04": 0.15,
    "god": 0.12,          # a rescued princess
    "help": 0.12,         # a captive princess calling
}


def motions(**overrides):
    """Every motion list a character sheet may carry, with the kind's own delays."""
    unknown = set(overrides) - set(MOTION_DELAYS)
    if unknown:
        raise KeyError("not a motion list: %s" % ", ".join(sorted(unknown)))
    return dict(MOTION_DELAYS, **overrides)


ANIMATIONS = [
    ("chr_1up", motions(idle=0.12, mov_def=0.08, atk_def=0.05)),
    # The captive princesses of the last stage: waiting, calling for help, rescued, the ending.
    ("chr#_prin", {k: MOTION_DELAYS[k] for k in ("idle", "jpup", "fall", "end01", "end02", "end03", "end04",
                                                  "god", "help")}),
    ("mob_bigno", motions()),
    ("mob_beast", motions(mov_fast=0.06)),
    ("mob_firebreath", motions(atk_def=0.1)),
    ("mob_ninja", motions(mov_def=0.08)),
    ("mob_sumo", motions(mov_def=0.14, atk_def=0.12)),
    ("mob_fireball", motions()),
    ("mob_dash", motions(atk_def03=0.05, atk_def04=0.05)),
    ("mob_owl", motions(jpup=0.08)),
    ("mob_snow", motions()),
    ("mob_jack", motions(mov_def=0.12)),
    ("mob_ghost", motions(idle=0.2, mov_def=0.15)),
    ("mob_gud10", motions()),
    ("mob_gud20", motions()),
    ("mob_gud30", motions()),
    ("mob_gud40", motions()),
    ("mob_gud40fire", motions(mov_def=0.08)),
    ("mob_gud50", motions()),
]

# Effect database ("effectdb.xml"): per effect or item frame list, named by the list's
# frames (fx_group_effect for an effect sheet's frames fx_group_effect[_variant]_NN,
# itm_item for an item sheet's itm_item_NN): its seconds per frame and the sounds played
# at its start, at its own event (a rolling snowball's bounce) and at its end.


def effect(delay, start="", event="", end=""):
    return {"delay": delay, "sStartSound": start, "sEventSound": event, "sEndSound": end}


EFFECTS = [
    # The player's snow shot: plain, with the power potion, and its splash.
    ("fx_snow_def", effect(0.05)),
    ("fx_snow_pow", effect(0.05)),
    ("fx_snow_dmg", effect(0.06)),
    # Characters appearing and leaving.
    ("fx_chr_show", effect(0.08, start=SND_APPEAR)),
    ("fx_chr_out", effect(0.08, start=SND_DEATH)),
    # The snow layer over an enemy (levels 1-3, then whole), the rolling snowball (white),
    # the boss snowball, the letters' snowballs and the snowball breaking up.
    ("fx_snowball_ing01", effect(0.1)),
    ("fx_snowball_ing02", effect(0.1)),
    ("fx_snowball_ing03", effect(0.1)),
    ("fx_snowball_white", effect(0.08, start=SND_KICK, event=SND_THROW, end=SND_BOOM)),
    ("fx_snowball_Blue", effect(0.08, start=SND_KICK, event=SND_THROW, end=SND_BOOM)),
    ("fx_snowball_s", effect(0.08, start=SND_KICK, event=SND_THROW, end=SND_BOOM)),
    ("fx_snowball_n", effect(0.08, start=SND_KICK, event=SND_THROW, end=SND_BOOM)),
    ("fx_snowball_o", effect(0.08, start=SND_KICK, event=SND_THROW, end=SND_BOOM)),
    ("fx_snowball_w", effect(0.08, start=SND_KICK, event=SND_THROW, end=SND_BOOM)),
    ("fx_snowball_out", effect(0.08, start=SND_BYE)),
    # Enemy shots: fire breath (starting, travelling, fading), shuriken, sumo flame,
    # fireball and its fire wall.
    ("fx_bullet_fire01", effect(0.06)),
    ("fx_bullet_fire02", effect(0.06)),
    ("fx_bullet_fire03", effect(0.06)),
    ("fx_bullet_suriken", effect(0.04)),
    ("fx_bullet_sumofire", effect(0.07)),
    ("fx_bullet_fireball", effect(0.07)),
    ("fx_bullet_boom", effect(0.08)),
    # Boss effects: the stage-20 boss's appear bubble and attack pictures, the bosses'
    # damage flames, the thorn ceiling, the stage-50 bubbles (young, mature, bursting; the
    # young one's end sound plays when a bubble goes), the fire wall and the princesses'
    # help and rescue bubbles.
    ("fx_20_boble01", effect(0.1)),
    ("fx_20_boble02", effect(0.1)),
    ("fx_20_atk", effect(0.06)),
    ("fx_20_dmg", effect(0.06)),
    ("fx_50_thorn", effect(0.2)),
    ("fx_50_bubble01", effect(0.1, end=SND_BOOM)),
    ("fx_50_bubble02", effect(0.12)),
    ("fx_50_bubbleboom", effect(0.06)),
    ("fx_50_fire", effect(0.08)),
    ("fx_50_help", effect(0.2)),
    ("fx_50_god", effect(0.2)),
] + [("itm_" + item, effect(0.1)) for item in (
    "ppotion", "rpotion", "spotion", "superpotion", "p100", "p200", "p300", "p400", "p600",
    "p800", "p1000", "p1200", "p1500", "p2000", "psumo", "p10000", "snow")]

# Etc database ("etcdb.xml"): one record per flight kind, each with all thirteen keys
# (a key left out would keep the value of whatever the object flew before). Angles are
# degrees with 0 to the right, 90 down, 180 left and 270 up (y grows upward, so an
# upward flight has a negative sine); a flight position is
#     x = x0 + power * cos(angle) * t + xpull * t * t / 2
#     y = y0 - power * sin(angle) * t - ypull * t * t / 2
# where each kind says which keys are its power, pulls and ends. Only the fire breath
# and shuriken records are per difficulty.


TRAJECTORY_DEFAULTS = {
    "fPower": 0.0, "fAngle": 0.0, "fAngleSec": 0.0, "fXTrans": 0.0, "fXResi1": 0.0, "fXResi2": 0.0,
    "fYResi1": 0.0, "fYResi2": 0.0, "fXEnd": 0.0, "fYEnd": 96.0, "fTimeX": 1.0, "fTargetX": 0.0,
    "fTargetY": 0.0,
}


def flight(**keys):
    """A trajectory record with every key: the given ones, the rest at the values a fresh
    flight starts with, so that no value of an earlier flight lingers."""
    unknown = set(keys) - set(TRAJECTORY_DEFAULTS)
    if unknown:
        raise KeyError("not a trajectory key: %s" % ", ".join(sorted(unknown)))
    return {k: keys.get(k, v) for k, v in TRAJECTORY_DEFAULTS.items()}


def flight_per_difficulty(**keys):
    """A record read per difficulty: every key prefixed, one value for all unless Tiered."""
    return {k: v if isinstance(v, Tiered) else same(v) for k, v in flight(**keys).items()}


def thrown(power, angle, gravity, x_pull=0.0):
    """A ballistic arc: launch speed and angle, a constant downward pull (fYResi1) and a
    constant sideways one (fXResi1)."""
    return flight(fPower=float(power), fAngle=float(angle), fXResi1=float(x_pull), fYResi1=float(gravity))


def snow_shot(power, angle, switch, drop_pull, x_end):
    """The player's shot, given for a throw to the left (mirrored for the right): it flies
    nearly straight until `switch` units out (fXTrans), then falls under drop_pull
    (fYResi2) while slowing sideways (fXResi2); it stops going sideways x_end units out
    (fXEnd) and bursts once 96 units below its start (fYEnd)."""
    return flight(fPower=float(power), fAngle=float(angle), fXTrans=float(switch), fXResi1=0.0,
                  fXResi2=240.0, fYResi1=0.0, fYResi2=float(drop_pull), fXEnd=float(x_end), fYEnd=96.0,
                  fTimeX=1.0)


def guard_throw(power, angle, switch, drop_pull, x_end):
    """A stage-10 guard thrown to the left: nearly straight until `switch` units out, then
    falling under drop_pull; x freezes x_end units out (0: never)."""
    return flight(fPower=float(power), fAngle=float(angle), fXTrans=float(switch), fXResi1=0.0,
                  fXResi2=60.0, fYResi2=float(drop_pull), fXEnd=float(x_end), fTimeX=1.0)


def guard_flight(power, angle, gravity, x_end):
    """A stage-20 or stage-30 guard's arc; fXEnd is where its sideways flight stops (for
    the stage-20 guards an offset from the start, negative to the left)."""
    return flight(fPower=float(power), fAngle=float(angle), fYResi1=float(gravity), fXEnd=float(x_end))


TRAJECTORIES = [
    # The player's shot without and with the range potion.
    ("snowbulletdef", snow_shot(400, 190, 48, 900, 176)),
    ("snowbulletpow", snow_shot(460, 190, 96, 900, 288)),
    # Fire breath forward (speed fPower, range fXEnd) and downward (speed fPower, depth
    # fYEnd below the mouth); the ninja's shuriken (speed fPower, range fXEnd).
    ("firebulletfront", flight_per_difficulty(fPower=tiered(240.0, 0.85, 1.25), fXEnd=Tiered(192.0, 144.0, 240.0))),
    ("firebulletdown", flight_per_difficulty(fPower=tiered(200.0, 0.85, 1.25), fYEnd=Tiered(144.0, 96.0, 192.0))),
    ("surikenbullet", flight_per_difficulty(fPower=tiered(300.0, 0.85, 1.25), fXEnd=Tiered(384.0, 288.0, 480.0))),
] + [
    # Four sumo flames, the same for either facing: up-left steep and shallow, up-right
    # shallow and steep, falling back under 520 and leaving below the field.
    ("sumofirebullet_%02d" % (i + 1), thrown(300, angle, 520))
    for i, angle in enumerate((235, 255, 285, 305))
] + [
    # The fireball enemy's lob, given for a throw to the right: straight ahead, dropping
    # under its pull; it moves sideways only for its first 23 units of drop.
    ("fireballbullet", thrown(220, 0, 420)),
] + [
    # The owl's three flights: speed fPower, heading fAngle, turning fAngleSec degrees per
    # second toward a target fTargetX ahead of and fTargetY above its take-off point.
    ("owl_%02d" % (i + 1), flight(fPower=float(power), fAngle=0.0, fAngleSec=float(turn),
                                  fTargetX=float(tx), fTargetY=float(ty)))
    for i, (power, turn, tx, ty) in enumerate(((110, 60, 220, 96), (130, 90, 300, 168), (150, 120, 360, 240)))
] + [
    # Stage-10 boss: guards thrown to the left, low and short to high and long.
    ("boss10_%02d" % (i + 1), guard_throw(power, angle, switch, 700, x_end))
    for i, (power, angle, switch, x_end) in enumerate((
        (240, 200, 48, 144), (280, 205, 96, 240), (320, 210, 144, 336),
        (300, 225, 72, 192), (340, 230, 120, 288), (380, 235, 168, 0)))
] + [
    # Stage-20 boss: guards launched from its left fire points to the left (1-3) and from
    # its right ones to the right (4-6), floating under a light pull and hanging still
    # once fXEnd from their start.
    ("boss20_%02d" % (i + 1), guard_flight(power, angle, 160, x_end))
    for i, (power, angle, x_end) in enumerate((
        (220, 195, -120), (240, 210, -200), (260, 200, -280),
        (220, 345, 120), (240, 330, 200), (260, 340, 280)))
] + [
    # Stage-30 boss: three throws to the left (1-3) and the same three to the right (4-6),
    # landing on the fifth, third and first floor; the sideways flight stops fXEnd out.
    ("boss30_%02d" % (i + 1), guard_flight(power, angle, 600, x_end))
    for i, (power, angle, x_end) in enumerate((
        (300, 240, 96), (340, 220, 192), (380, 205, 288),
        (300, 300, 96), (340, 320, 192), (380, 335, 288)))
] + [
    # Stage-40 boss: the fire bomb slides fXEnd ahead at fPower, then drops.
    ("boss40_01", flight(fPower=200.0, fXEnd=150.0)),
] + [
    # Stage-50 bosses: six bubble launches, given for a boss facing right (the bosses sit
    # in the bottom corners): speed fPower, heading fAngle, turn rate fAngleSec.
    ("boss50_%02d" % (i + 1), flight(fPower=float(power), fAngle=float(angle), fAngleSec=float(turn)))
    for i, (power, angle, turn) in enumerate((
        (120, 285, 40), (140, 295, 50), (160, 305, 60), (130, 315, 45), (150, 325, 55), (170, 335, 70)))
] + [
    # ... and six points the bubbles steer to (x from the boss's own side), over the
    # upper floors, below where the thorn ceiling stops.
    ("boss50_%02d" % (i + 7), flight(fTargetX=float(x), fTargetY=float(y)))
    for i, (x, y) in enumerate(((120, 440), (216, 504), (312, 456), (408, 520), (504, 464), (336, 392)))
] + [
    # A defeated enemy's flight, given for facing right: launched up and out (one of three
    # at random), pulled down by fYResi1.
    ("dying01_%02d" % (i + 1), thrown(power, angle, 1000))
    for i, (power, angle) in enumerate(((460, 290), (500, 300), (540, 315)))
] + [
    # ... relaunched after a wall: the farther it has flown, the longer the next hop.
    ("dying02_%02d" % (i + 1), thrown(power, angle, 1000))
    for i, (power, angle) in enumerate(((260, 300), (320, 305), (380, 310), (440, 315)))
] + [
    # ... and knocked back down off the ceiling.
    ("dying03_01", thrown(200, 30, 1000)),
]

# Boss database ("bossdb.xml"): the five bosses and the ten guard-spawn patterns of the
# first. nHP (per difficulty) is the number of rolling-snowball hits a boss takes; the
# other keys are one value for all.

BOSSES = [
    ("boss10", {
        "nHP": Tiered(6, 5, 8),
        "MvSpd": 240.0,     # rise and fall speed of its ordinary jumps
        "MvSpd2": 360.0,    # rise and fall speed of its high jump, and of its fall when beaten
        "Jump01": 144.0,    # height of an ordinary jump
        "Jump02": 240.0,    # height of the high jump
        "XMove": 96.0,      # sideways distance of a drifting jump
        "idle": 0.4,        # seconds per step while standing
        "provoke": 0.3,     # seconds per step while taunting
        "out": 0.5,         # seconds per step of the beaten motion
        "FireX01": -60.0,   # where guards are thrown from, relative to the boss
        "FireY01": 40.0,
    }),
    ("boss20", dict([
        ("nHP", Tiered(8, 6, 10)),
        ("MvSpd", 60.0),    # rise and sink speed
        ("MvSpd2", 120.0),  # sink speed when beaten
        ("delay01", 0.15),  # seconds of the short steps of its motions
        ("delay02", 0.3),   # seconds of the long steps
        ("delay03", 1.0),   # the last step of its launch motion
        ("delay04", 1.5),   # kept in the record, unused
        ("delay05", 2.0),   # kept in the record, unused
    ] + [
        # Six fire points (guard launches and attack pictures) around the body, three on
        # its left for launches to the left, three on its right.
        (key % i, float(v)) for i, (x, y) in enumerate(((-96, 24), (-72, 96), (-40, 144),
                                                         (40, 144), (72, 96), (96, 24)), 1)
        for key, v in (("FireX%02d", x), ("FireY%02d", y))])),
    ("boss30", {
        "nHP": Tiered(9, 7, 12),
        "YEnd": 480.0,      # height its picture's lower edge rises to
        "YDead": 120.0,     # height it gains crossing the arena when beaten
        "YSSpd": 240.0,     # fall speed (arrival, knock-down)
        "YUpSpd": 120.0,    # rise speed
        "XMvSpd1": 60.0,    # glide speeds of its four move sets, sideways and up or down:
        "YMvSpd1": 30.0,    # each phase of damage moves faster
        "XMvSpd2": 90.0,
        "YMvSpd2": 45.0,
        "XMvSpd3": 120.0,
        "YMvSpd3": 60.0,
        "XMvSpd4": 150.0,
        "YMvSpd4": 75.0,
        "delay01": 0.15,    # seconds per step of most motions
        "delay02": 0.3,     # seconds per step of its throw
        "FireX01": 0.0,     # throw point relative to the boss
        "FireY01": -30.0,
    }),
    ("boss40", {
        "nHP": Tiered(10, 8, 12),
        "MvSpd": 80.0,      # walking speed during a stride
        "XMove": 96.0,      # length of one stride (a whole number)
        "JpSpd": 300.0,     # up and down speed of its jumps and falls
        "JpSpd2": 420.0,    # up and down speed of its arrival and of its beaten hop
        "delay01": 1.0,     # standing time before each stride
        "delay04": 0.2,     # step of its turn
        "delay05": 0.2,     # the four steps of its throw
        "delay06": 0.3,
        "delay07": 0.3,
        "delay08": 0.4,
        "FireX01": -40.0,   # throw point of its fire bombs
        "FireY01": 60.0,
    }),
    ("boss50", {
        "nHP": Tiered(8, 6, 10),
        "MvSpd": 80.0,      # rise speed of its face when attacking (it sinks twice as fast)
        "MvSpd2": 40,       # rise speed of the face when beaten (a whole number)
        "UpY": 96.0,        # how far the face rises to attack
        "UpY2": 120.0,      # how far it rises when beaten
        "DownY": -60.0,     # where it stops sinking when beaten
        "delay01": 2.0,     # wait before the first volley of bubbles
        "delay02": 1.0,     # wait before the later volleys
        "delay03": 1.5,     # length of the attack
        "FireX01": 60.0,    # bubble launch point relative to the boss
        "FireY01": 120.0,
    }),
]

# Per pattern of the stage-10 boss: up to three guards as (x, y, floor, throw), y being the
# height the guard appears at (the record holds it 50 higher), floor the floor it lands
# on (1 the bottom one) and throw which of the six stage-10 flights it takes.
BOSS10_PATTERNS = [
    [(560, 180, 1, 1)],
    [(560, 280, 3, 2)],
    [(560, 180, 1, 1), (560, 280, 3, 3)],
    [(560, 380, 5, 5)],
    [(560, 230, 2, 4), (560, 330, 4, 2)],
    [(560, 180, 1, 1), (560, 280, 3, 2), (560, 380, 5, 3)],
    [(560, 230, 2, 6)],
    [(560, 330, 4, 5), (560, 180, 1, 4)],
    [(560, 380, 5, 6), (560, 280, 3, 5), (560, 180, 2, 1)],
    [(560, 280, 3, 3), (560, 230, 1, 4)],
]


def boss_pattern(guards):
    if not 0 <= len(guards) <= 3:
        raise ValueError("a pattern spawns at most three guards")
    fields = {}
    for i, (x, y, floor, throw) in enumerate(guards, 1):
        if not 1 <= throw <= 6:
            raise ValueError("a guard takes one of the six stage-10 throws")
        fields.update({"pX%02d" % i: float(x), "pY%02d" % i: float(y + 50),
                       "floor%02d" % i: floor, "type%02d" % i: throw})
    return fields


BOSS_RECORDS = BOSSES + [("boss10_pattern%02d" % (i + 1), boss_pattern(p))
                         for i, p in enumerate(BOSS10_PATTERNS)]

DATABASES = [
    ("sbdb.xml", CHARACTERS),
    ("animationdb.xml", ANIMATIONS),
    ("effectdb.xml", EFFECTS),
    ("etcdb.xml", TRAJECTORIES),
    ("bossdb.xml", BOSS_RECORDS),
]


def build_databases(out):
    for file_name, records in DATABASES:
        out.write(file_name, database_bytes(records))


# ---------------------------------------------------------------------------
# Stage-map test content (map_tests/)
#
# Small maps in the TMX 1.0 subset the map reader accepts, each exercising one part of
# it, with their tileset pictures:
#     map_tests/tiles.png        8 tiles of 48x48 in 4 columns, margin 1, spacing 2 (200x100)
#     map_tests/tiles_b.png      4 tiles of 48x48 in 2 columns, no margin or spacing (96x96)
#     map_tests/tiles_b.tsx      external tileset (firstgid 9) over tiles_b.png
#     map_tests/plain.tmx        tile data as plain XML <tile gid> elements (not supported:
#                                the layer is dropped), rectangles, map properties
#     map_tests/base64.tmx       uncompressed base64 layer plus an invisible one, tile
#                                properties, rectangles, a slope ("rectType" points), groups
#                                with and without offsets, position groups, properties at
#                                every level
#     map_tests/gzip.tmx         a stage-like map: base64+gzip layer, floors, walls, slopes,
#                                enemy positions
#     map_tests/external.tmx     an inline tileset and the external one; its layer uses the
#                                external tileset
# Every map is 14x14 tiles of 48 pixels (672 pixels high). Object and position coordinates
# are file pixels, y down from the map's top edge; the reader flips them.

MAP_TILE = 48
MAP_SIZE = 14
MAP_TILES_A = dict(name="tiles", columns=4, rows=2, margin=1, spacing=2, first_gid=1)
MAP_TILES_B = dict(name="tiles_b", columns=2, rows=2, margin=0, spacing=0, first_gid=9)


def map_tileset_picture(columns, rows, margin, spacing, seed, **_):
    """A tileset picture: each tile a colour of its own with its number, outlined."""
    width = 2 * margin + columns * MAP_TILE + (columns - 1) * spacing
    height = 2 * margin + rows * MAP_TILE + (rows - 1) * spacing
    canvas = Canvas(width, height)
    for n in range(columns * rows):
        x = margin + (n % columns) * (MAP_TILE + spacing)
        y = margin + (n // columns) * (MAP_TILE + spacing)
        colour = ((seed * 70 + n * 53) % 200 + 40, (seed * 30 + n * 97) % 200 + 40, (n * 31 + seed * 110) % 200 + 40)
        canvas.fill_rect(x, y, MAP_TILE, MAP_TILE, colour)
        canvas.outline_rect(x, y, MAP_TILE, MAP_TILE, BLACK)
        label = str(n + 1)
        tw, th = text_size(label, 3)
        draw_text(canvas, x + (MAP_TILE - tw) // 2, y + (MAP_TILE - th) // 2, label, WHITE, 3)
    return canvas


def map_stage_grid(first_gid=1):
    """Rows of GIDs, top row first: walls at the sides, a floor, two platforms."""
    grid = [[0] * MAP_SIZE for _ in range(MAP_SIZE)]
    for row in range(MAP_SIZE):
        grid[row][0] = grid[row][MAP_SIZE - 1] = first_gid
    for col in range(MAP_SIZE):
        grid[MAP_SIZE - 1][col] = first_gid + 1
    for col in range(3, 7):
        grid[9][col] = first_gid + 2
    for col in range(8, 12):
        grid[5][col] = first_gid + 3
    return grid


def map_tile_data(grid, compression=None):
    """Base64 text of the grid's GIDs (32-bit little-endian), gzip-compressed on request,
    wrapped and indented as map editors write it."""
    import base64
    raw = b"".join(struct.pack("<I", gid) for row in grid for gid in row)
    if compression == "gzip":
        # wbits 31: a gzip stream; zlib writes no time stamp, so the bytes never change.
        packer = zlib.compressobj(9, zlib.DEFLATED, 31)
        raw = packer.compress(raw) + packer.flush()
    text = base64.b64encode(raw).decode("ascii")
    lines = [text[i:i + 76] for i in range(0, len(text), 76)]
    return "\n\t\t\t" + "\n\t\t\t".join(lines) + "\n\t\t"


def _map_properties(x, props):
    if props:
        with x.element("properties"):
            for name, value in props:
                x.leaf("property", None, [("name", name), ("value", value)])


def _map_tileset(x, info, image, tiles_props=()):
    with x.element("tileset", [("firstgid", info["first_gid"]), ("name", info["name"]),
                               ("tilewidth", MAP_TILE), ("tileheight", MAP_TILE),
                               ("spacing", info["spacing"]), ("margin", info["margin"])]):
        width = 2 * info["margin"] + info["columns"] * MAP_TILE + (info["columns"] - 1) * info["spacing"]
        height = 2 * info["margin"] + info["rows"] * MAP_TILE + (info["rows"] - 1) * info["spacing"]
        x.leaf("image", None, [("source", image), ("width", width), ("height", height)])
        for tile_id, props in tiles_props:
            with x.element("tile", [("id", tile_id)]):
                _map_properties(x, props)


def map_rect(name, x, y, w, h, top=1, bottom=0, left=0, right=0, props=()):
    """An object: a floor (top) or wall (left/right) rectangle, file pixels, y down.
    A flag given as None is left out."""
    attrs = [("name", name), ("type", "rect"), ("x", x), ("y", y), ("width", w), ("height", h),
             ("top", top), ("bottom", bottom), ("left", left), ("right", right)]
    return [(k, v) for k, v in attrs if v is not None], props


def map_slope(name, x, y, w, h, kind, points, props=()):
    """A slope object: kind 1 or 2, four corner points relative to its top-left (y down)."""
    attrs, _ = map_rect(name, x, y, w, h, top=1)
    attrs.append(("rectType", kind))
    for n, (px, py) in enumerate(points):
        attrs += [("ptX%d" % n, px), ("ptY%d" % n, py)]
    attrs += [("rectWidth", w), ("rectHeight", h)]
    return attrs, props


def map_position(name, x, y, monster, direction=0, ai=1, props=()):
    """An enemy spawn position, file pixels, y down."""
    attrs = [("name", name), ("type", "enemy"), ("x", x), ("y", y), ("width", MAP_TILE), ("height", MAP_TILE),
             ("ai", ai), ("aiType", 0), ("aiType2", 0), ("directionType", direction), ("monsterType", monster)]
    return attrs, props


def _map_group(x, tag, child, name, members, offset=None, props=()):
    attrs = [("name", name)]
    if offset:
        attrs += [("x", offset[0]), ("y", offset[1])]
    with x.element(tag, attrs):
        _map_properties(x, props)
        for attrs, member_props in members:
            if member_props:
                with x.element(child, attrs):
                    _map_properties(x, member_props)
            else:
                x.leaf(child, None, attrs)


def map_document(tilesets, layers, object_groups=(), postion_groups=(), props=()):
    """A TMX 1.0 map. tilesets: callables writing into the writer; layers: (name, attrs,
    data attrs, data text or callable, props); groups: (name, members, offset, props)."""
    x = XmlWriter()
    with x.element("map", [("version", "1.0"), ("orientation", "orthogonal"), ("width", MAP_SIZE),
                           ("height", MAP_SIZE), ("tilewidth", MAP_TILE), ("tileheight", MAP_TILE)]):
        _map_properties(x, props)
        for write_tileset in tilesets:
            write_tileset(x)
        for name, attrs, data_attrs, data, layer_props in layers:
            with x.element("layer", [("name", name), ("width", MAP_SIZE), ("height", MAP_SIZE)] + list(attrs)):
                _map_properties(x, layer_props)
                if callable(data):
                    with x.element("data", data_attrs):
                        data(x)
                else:
                    x.leaf("data", data, data_attrs)
        for name, members, offset, group_props in object_groups:
            _map_group(x, "objectgroup", "object", name, members, offset, group_props)
        for name, members, offset, group_props in postion_groups:
            _map_group(x, "postiongroup", "postion", name, members, offset, group_props)
    return x.bytes()


def map_stage_objects():
    """Floors, walls and slopes of the stage grid (file pixels, y down)."""
    t, n = MAP_TILE, MAP_SIZE
    return [
        map_rect("floor", 0, (n - 1) * t, n * t, t),
        map_rect("platform_low", 3 * t, 9 * t, 4 * t, t),
        map_rect("platform_high", 8 * t, 5 * t, 4 * t, t),
        map_rect("wall_left", 0, 0, t, n * t, top=0, right=1),
        map_rect("wall_right", (n - 1) * t, 0, t, n * t, top=0, left=1),
        map_slope("slope_up", 1 * t, 12 * t, 2 * t, t, 2, [(0, 48), (96, 0), (96, 48), (0, 48)]),
        map_slope("slope_down", 11 * t, 12 * t, 2 * t, t, 1, [(0, 0), (0, 0), (96, 48), (0, 48)]),
    ]


def map_stage_positions():
    t = MAP_TILE
    return [
        map_position("enemy1", 4 * t, 8 * t, monster=1),
        map_position("enemy2", 9 * t, 4 * t, monster=2, direction=1),
        map_position("enemy3", 6 * t, 12 * t, monster=1, ai=2),
    ]


def build_maps(out):
    out.write("map_tests/tiles.png", png_bytes(map_tileset_picture(seed=1, **MAP_TILES_A)))
    out.write("map_tests/tiles_b.png", png_bytes(map_tileset_picture(seed=2, **MAP_TILES_B)))
    tiles_a = lambda x, props=(): _map_tileset(x, MAP_TILES_A, "tiles.png", props)  # noqa: E731
    grid = map_stage_grid()

    # Plain XML tile data: one <tile gid> element per cell.
    def plain_cells(x):
        for row in grid:
            for gid in row:
                x.leaf("tile", None, [("gid", gid)])
    out.write("map_tests/plain.tmx", map_document(
        [tiles_a], [("ground", [], [], plain_cells, [])],
        object_groups=[("floors", map_stage_objects()[:3], None, [])],
        props=[("kind", "plain")]))

    deco = [[0] * MAP_SIZE for _ in range(MAP_SIZE)]
    deco[0][0] = 5
    out.write("map_tests/base64.tmx", map_document(
        [lambda x: tiles_a(x, [(0, [("solid", "1")]), (3, [("solid", "0"), ("kind", "platform")])])],
        [("ground", [("opacity", "0.5")], [("encoding", "base64")], map_tile_data(grid),
          [("cc_vertexz", "-5")]),
         ("hidden", [("visible", "0")], [("encoding", "base64")], map_tile_data(deco), [])],
        object_groups=[
            ("shapes", [map_rect("floor", 96, 576, 48, 48, props=[("note", "first")]),
                        map_rect("odd", "12.9", 0, "48.5", 48, top=None, bottom=""),
                        map_slope("slope", 96, 576, 96, 48, 2, [(0, 48), (96, 0), (96, 48), (0, 48)])],
             None, [("group", "shapes")]),
            ("shifted", [map_rect("floor", 96, 576, 48, 48)], (1, 1), [])],
        postion_groups=[
            ("enemies", [map_position("enemy1", 192, 624, monster=3, props=[("aiType", "7")])], None,
             [("wave", "1")]),
            ("shifted", [map_position("enemy1", 192, 624, monster=3)], (1, 1), [])],
        props=[("kind", "base64"), ("stage", "test")]))

    out.write("map_tests/gzip.tmx", map_document(
        [tiles_a], [("ground", [], [("encoding", "base64"), ("compression", "gzip")],
                     map_tile_data(grid, "gzip"), [])],
        object_groups=[("collision", map_stage_objects(), None, [])],
        postion_groups=[("enemies", map_stage_positions(), None, [])],
        props=[("kind", "gzip")]))

    tsx = XmlWriter()
    _map_tileset(tsx, MAP_TILES_B, "tiles_b.png", [(1, [("kind", "external")])])
    out.write("map_tests/tiles_b.tsx", tsx.bytes())
    ext_grid = map_stage_grid(first_gid=MAP_TILES_B["first_gid"])
    out.write("map_tests/external.tmx", map_document(
        [tiles_a, lambda x: x.leaf("tileset", None, [("firstgid", MAP_TILES_B["first_gid"]),
                                                      ("source", "tiles_b.tsx")])],
        [("ground", [], [("encoding", "base64"), ("compression", "gzip")], map_tile_data(ext_grid, "gzip"), [])],
        object_groups=[("collision", map_stage_objects(), None, [])],
        props=[("kind", "external")]))


# ---------------------------------------------------------------------------
# Stage maps ("TileMaps/")
#
# The fifty levels, index L = 0-49 (world L // 10 + 1, stage L % 10 + 1), as the game's
# file-name tables name them:
#     TileMaps/st<w>_<s>.tmx     the stage map: 14x14 tiles of 48 pixels (672x672), written
#                                with the map helpers above
#     TileMaps/<w>_<s>.png       the stage picture the player sees, 672x672: the world's
#                                backdrop with every floor, platform, pillar and slope drawn
#                                as a solid block where its object lies
#     TileMaps/<w>_<s>_c.png     the hidden colour picture, only on L = 1, 9, 17, 19, 29, 30,
#                                38, 39, 49: the same layout over a bright backdrop
#     TileMaps/stage_tiles.png   tileset of the maps that carry a tile layer: per world a
#                                block tile (GID w) and a pillar tile (GID 5 + w), 5x2 tiles
#
# A map holds two object groups, "floor" (the bottom floor and the platforms: top 1, sides 0)
# and "blocks" (pillars: top 1, left 1, right 1, so they are walls one can stand on; slopes:
# "rectType" 1 or 2 with corner points relative to the object), and one position group,
# "enemies", with the spawn records of that world's enemy kinds. Levels with L % 3 == 0 carry
# a base64+gzip tile layer of the blocks, L % 3 == 1 an uncompressed base64 one, the rest
# no layer. Boss levels (L % 10 == 9) are open arenas shaped for their bosses, with an empty
# position group.
#
# Layout rules, in tiles (col 0-13 from the left, row 0-13 from the top): the floor is row 13
# (top at y 48, where the player starts) and may have one gap, never under the start points
# (cols 4-7). Platforms lie on rows 11, 9, 7, 5, 3, one jump (96 pixels) apart, and each
# overlaps a surface two rows below it, so every platform can be reached by jumping up through
# it. Pillars stand on the floor (row 12) where row 11 is free. Slopes are edge ramps on row 12:
# kind 1 at cols 0-2 falling toward +x, kind 2 at cols 11-13 rising toward +x.

STAGE_COLS = STAGE_ROWS = MAP_SIZE
STAGE_FLOOR_ROW = 13
STAGE_TIER_ROWS = (11, 9, 7, 5, 3)
STAGE_PLAYER_COLS = range(4, 8)
STAGE_COLOUR_LEVELS = (1, 9, 17, 19, 29, 30, 38, 39, 49)
# Map enemies (monster types) per world: bigno 0, beast 1, firebreath 2, ninja 3, sumo 4,
# fireball 5, dash 6, owl 7.
STAGE_WORLD_ENEMIES = {1: (0, 1, 2), 2: (0, 1, 2, 3), 3: (0, 1, 2, 3, 4), 4: (0, 1, 3, 5), 5: (6, 7)}
STAGE_TILESET = dict(name="stage_tiles", columns=5, rows=2, margin=0, spacing=0, first_gid=1)
# Platform rows (col, length) to choose from, tier by tier.
STAGE_TIER_PATTERNS = [
    [(0, 4), (10, 4)], [(4, 6)], [(0, 5), (9, 5)], [(2, 4), (8, 4)], [(0, 3), (5, 4), (11, 3)],
    [(1, 12)], [(3, 8)], [(0, 6)], [(8, 6)], [(0, 9)], [(5, 9)], [(2, 3), (9, 3)],
]
# Boss arenas: the platform rows by level, keeping clear where each boss comes in.
STAGE_BOSS_TIERS = {
    9: {11: [(0, 4)], 9: [(2, 5)], 7: [(0, 4)], 5: [(3, 5)]},                     # boss lands at the right
    19: {11: [(0, 4), (10, 4)], 9: [(2, 3), (9, 3)], 7: [(0, 4), (10, 4)], 5: [(3, 3), (8, 3)]},  # rises mid-field
    29: {11: [(4, 6)], 9: [(2, 3), (9, 3)], 7: [(4, 6)]},                          # two hover at the sides
    39: {11: [(3, 8)], 9: [(2, 3), (9, 3)], 7: [(4, 6)]},                          # two drop at the edges
    49: {11: [(5, 4)]},                                                            # the ending walk below
}
# Backdrop top and bottom, block, snow cap and outline colours per world.
STAGE_PALETTES = {
    1: ((40, 70, 150), (120, 170, 230), (120, 80, 50), (245, 250, 255), (60, 40, 25)),
    2: ((20, 60, 50), (90, 150, 110), (95, 95, 110), (205, 235, 205), (40, 40, 50)),
    3: ((120, 50, 60), (230, 150, 90), (180, 130, 70), (250, 225, 165), (90, 60, 30)),
    4: ((40, 20, 60), (110, 70, 130), (135, 60, 60), (225, 185, 195), (60, 25, 30)),
    5: ((10, 15, 40), (50, 80, 140), (90, 160, 200), (230, 250, 255), (30, 60, 90)),
}


class StageRandom:
    """A small fixed linear congruential generator, so layouts never depend on the
    library's random module."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0x7FFFFFFF

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n


def stage_names(level):
    world, stage = level // 10 + 1, level % 10 + 1
    colour = "TileMaps/%d_%d_c.png" % (world, stage) if level in STAGE_COLOUR_LEVELS else None
    return "TileMaps/st%d_%d.tmx" % (world, stage), "TileMaps/%d_%d.png" % (world, stage), colour


def _cols(segments):
    return {c for col, length in segments for c in range(col, col + length)}


def _overlaps(segment, below):
    col, length = segment
    return any(c in below for c in range(col, col + length))


def stage_layout(level):
    """The level's shapes in tiles: floor [(col, len)], platforms [(col, row, len)],
    pillars [(col, row)], slopes [(kind, col, row, width)], enemies [(col, row of the
    surface stood on, monster, direction, aiType)]."""
    world, stage = level // 10 + 1, level % 10
    rng = StageRandom(level + 1)
    layout = dict(floor=[(0, STAGE_COLS)], platforms=[], pillars=[], slopes=[], enemies=[])
    if stage == 9:
        for row, segments in sorted(STAGE_BOSS_TIERS[level].items(), reverse=True):
            layout["platforms"] += [(col, row, length) for col, length in segments]
        return layout

    if level % 4 == 3:
        layout["floor"] = [(0, 9), (11, 3)]  # a hole at cols 9-10 to fall through
    ramps = {2: (1, 2), 5: (1,), 7: (2,)}.get(stage, ())
    for kind in ramps:
        layout["slopes"].append((kind, 0 if kind == 1 else STAGE_COLS - 3, 12, 3))
    ramp_cols = set()
    for kind, col, _, width in layout["slopes"]:
        ramp_cols |= set(range(col, col + width))

    below = _cols(layout["floor"])
    for tier in range(3 + stage // 3):
        row = STAGE_TIER_ROWS[tier]
        start = rng.below(len(STAGE_TIER_PATTERNS))
        segments = [(5, 4)]  # mid-field: every candidate below reaches it
        for k in range(len(STAGE_TIER_PATTERNS)):
            candidate = STAGE_TIER_PATTERNS[(start + k) % len(STAGE_TIER_PATTERNS)]
            # Above a ramp the first row stays clear, so the ramp keeps its headroom.
            if tier == 0 and ramp_cols & _cols(candidate):
                continue
            if all(_overlaps(s, below) for s in candidate):
                segments = candidate
                break
        layout["platforms"] += [(col, row, length) for col, length in segments]
        below = _cols(segments)

    if stage in (1, 4, 8):
        free = _cols(layout["floor"]) - _cols([(c, n) for c, r, n in layout["platforms"] if r == 11])
        free -= ramp_cols | set(STAGE_PLAYER_COLS)
        for col in (2, 11, 1, 12, 9, 3):
            if col in free and all(abs(col - c) > 2 for c, _ in layout["pillars"]) and len(layout["pillars"]) < 2:
                layout["pillars"].append((col, 12))

    # Spawn spots: inside every platform, then on the floor away from the start.
    spots = [(c, row) for col, row, length in layout["platforms"] for c in range(col + 1, col + length - 1)]
    spots += [(c, STAGE_FLOOR_ROW) for c in sorted(_cols(layout["floor"]) - ramp_cols)
              if c not in STAGE_PLAYER_COLS and not any(p == c for p, _ in layout["pillars"])]
    kinds = STAGE_WORLD_ENEMIES[world]
    for i in range(3 + stage // 2):
        if not spots:
            break
        col, row = spots[rng.below(len(spots))]
        # Its neighbours are taken off too, so no two enemies land on one another.
        spots = [(c, r) for c, r in spots if r != row or abs(c - col) > 1]
        monster = kinds[(i + level) % len(kinds)]
        # Bignos on ramp stages slide down the ramps (pattern 4).
        ai = 3 if ramps and monster == 0 else rng.below(3)
        layout["enemies"].append((col, row, monster, 0 if col >= STAGE_COLS // 2 else 1, ai))
    return layout


def stage_slope_points(kind, width, height):
    """Corner points P0-P3 relative to the object's top-left, y down."""
    if kind == 1:  # high at the left: P1 top-left down to P2 bottom-right
        return [(0, height), (0, 0), (width, height), (0, height)]
    return [(width, 0), (width, height), (width, height), (0, height)]  # P3 up to P0


def stage_objects(layout):
    t = MAP_TILE
    floor = [map_rect("floor", col * t, STAGE_FLOOR_ROW * t, length * t, t) for col, length in layout["floor"]]
    floor += [map_rect("platform", col * t, row * t, length * t, t) for col, row, length in layout["platforms"]]
    blocks = [map_rect("pillar", col * t, row * t, t, t, top=1, left=1, right=1) for col, row in layout["pillars"]]
    for kind, col, row, width in layout["slopes"]:
        blocks.append(map_slope("slope", col * t, row * t, width * t, t, kind,
                                stage_slope_points(kind, width * t, t)))
    return floor, blocks


def stage_grid(layout, world):
    """Tile GIDs of the blocks, top row first: block tile w, pillar tile 5 + w."""
    grid = [[0] * STAGE_COLS for _ in range(STAGE_ROWS)]
    for col, length in layout["floor"]:
        for c in range(col, col + length):
            grid[STAGE_FLOOR_ROW][c] = world
    for col, row, length in layout["platforms"]:
        for c in range(col, col + length):
            grid[row][c] = world
    for kind, col, row, width in layout["slopes"]:
        for c in range(col, col + width):
            grid[row][c] = world
    for col, row in layout["pillars"]:
        grid[row][col] = 5 + world
    return grid


def _mix(a, b, k):
    return tuple(int(round(x + (y - x) * k)) for x, y in zip(a, b))


def _stage_block(canvas, x, y, w, h, block, cap, edge):
    canvas.fill_rect(x, y, w, h, block)
    for sx in range(x + MAP_TILE, x + w, MAP_TILE):  # seams between the tiles of a block
        canvas.fill_rect(sx - 1, y + 8, 2, h - 8, edge)
    canvas.fill_rect(x, y, w, 8, cap)
    canvas.outline_rect(x, y, w, h, edge, 2)


def _stage_slope(canvas, kind, x, y, w, h, block, cap, edge):
    for row in range(h):
        # Pixels from the surface to the ramp's high side.
        reach = int(round((row + 1) * w / h))
        x0, x1 = (x, x + reach) if kind == 1 else (x + w - reach, x + w)
        canvas.fill_rect(x0, y + row, x1 - x0, 1, block)
        surface = x1 - 1 if kind == 1 else x0
        canvas.fill_rect(surface - 3, y + row, 7, 1, cap)
    canvas.fill_rect(x, y + h - 2, w, 2, edge)


def stage_picture(level, layout, colour=False):
    world = level // 10 + 1
    top, bottom, block, cap, edge = STAGE_PALETTES[world]
    if colour:
        top, bottom = _mix(top, (255, 245, 210), 0.7), _mix(bottom, (255, 255, 255), 0.7)
    size = STAGE_COLS * MAP_TILE
    canvas = Canvas(size, size, top)
    for band in range(STAGE_ROWS):  # the sky darkens toward the top
        canvas.fill_rect(0, band * MAP_TILE, size, MAP_TILE, _mix(top, bottom, band / (STAGE_ROWS - 1)))
    canvas.fill_circle(80 + (level * 53) % 500, 96, 30, _mix(bottom, (255, 255, 230), 0.6))
    hills = _mix(bottom, top, 0.35)
    for i in range(4):
        cx = (level * 37 + i * 190) % (size + 100) - 50
        canvas.fill_ellipse(cx - 120, size - 200, 240, 160, hills)
    t = MAP_TILE
    for col, length in layout["floor"]:
        _stage_block(canvas, col * t, STAGE_FLOOR_ROW * t, length * t, t, block, cap, edge)
    for col, row, length in layout["platforms"]:
        _stage_block(canvas, col * t, row * t, length * t, t, block, cap, edge)
    for col, row in layout["pillars"]:
        _stage_block(canvas, col * t, row * t, t, t, _mix(block, edge, 0.45), cap, edge)
    for kind, col, row, width in layout["slopes"]:
        _stage_slope(canvas, kind, col * t, row * t, width * t, t, block, cap, edge)
    return canvas


def stage_map_document(level, layout):
    world = level // 10 + 1
    floor, blocks = stage_objects(layout)
    positions = [map_position("enemy%d" % (i + 1), col * MAP_TILE, (row - 1) * MAP_TILE, monster, direction, ai)
                 for i, (col, row, monster, direction, ai) in enumerate(layout["enemies"])]
    tilesets, layers = [], []
    if level % 3 != 2:
        tilesets = [lambda x: _map_tileset(x, STAGE_TILESET, "stage_tiles.png")]
        data_attrs = [("encoding", "base64")] + ([("compression", "gzip")] if level % 3 == 0 else [])
        layers = [("blocks", [], data_attrs, map_tile_data(stage_grid(layout, world),
                                                             "gzip" if level % 3 == 0 else None), [])]
    world_no, stage_no = level // 10 + 1, level % 10 + 1
    return map_document(tilesets, layers,
                        object_groups=[("floor", floor, None, []), ("blocks", blocks, None, [])],
                        postion_groups=[("enemies", positions, None, [])],
                        props=[("world", str(world_no)), ("stage", str(stage_no))])


def stage_tileset_picture():
    canvas = Canvas(STAGE_TILESET["columns"] * MAP_TILE, STAGE_TILESET["rows"] * MAP_TILE)
    for world in range(1, 6):
        _, _, block, cap, edge = STAGE_PALETTES[world]
        x = (world - 1) * MAP_TILE
        _stage_block(canvas, x, 0, MAP_TILE, MAP_TILE, block, cap, edge)
        _stage_block(canvas, x, MAP_TILE, MAP_TILE, MAP_TILE, _mix(block, edge, 0.45), cap, edge)
    return canvas


def build_stage_maps(out):
    out.write("TileMaps/stage_tiles.png", png_bytes(stage_tileset_picture()))
    for level in range(50):
        layout = stage_layout(level)
        tmx, picture, colour = stage_names(level)
        out.write(tmx, stage_map_document(level, layout))
        out.write(picture, png_bytes(stage_picture(level, layout)))
        if colour:
            out.write(colour, png_bytes(stage_picture(level, layout, colour=True)))


# ---------------------------------------------------------------------------
# Interface pictures ("Ui/...") and sounds ("Sounds/...")

SKY, SKY_LOW = (96, 160, 232), (200, 228, 255)
SNOW = (250, 252, 255)
NAVY, GOLD, ORANGE = (24, 40, 96), (250, 200, 40), (240, 128, 32)
GREY, DARK = (128, 128, 136), (40, 40, 48)


def _shade(colour, k):
    return tuple(max(0, min(255, int(c * k))) for c in colour[:3])


def glyph_strip(chars, cell_w, cell_h, colour=WHITE):
    """A character map: one row of cell_w x cell_h glyphs. Digits and letters use the pixel
    font; '-', '.', '/' and ' ' are drawn as plain marks (or left blank)."""
    canvas = Canvas(cell_w * len(chars), cell_h)
    scale = max(1, min(cell_w // (FONT_W + 1), cell_h // (FONT_H + 1)))
    gw, gh = text_size("0", scale)
    for i, ch in enumerate(chars):
        x0, y0 = i * cell_w + (cell_w - gw) // 2, (cell_h - gh) // 2
        if ch == "-":
            canvas.fill_rect(x0, y0 + gh // 2 - scale // 2, gw, max(1, scale), colour)
        elif ch == ".":
            canvas.fill_rect(x0 + gw // 2 - scale // 2, y0 + gh - scale, scale, scale, colour)
        elif ch == "/":
            for k in range(gh):
                canvas.fill_rect(x0 + (gw - 1) * (gh - 1 - k) // max(1, gh - 1), y0 + k, max(1, scale), 1, colour)
        elif ch != " ":
            draw_text(canvas, x0, y0, ch, colour, scale)
    return canvas


def button(w, h, label, colour, pressed=False, text_colour=WHITE):
    """A rounded button with a lighter rim and its label centred; pressed ones are darker."""
    base = _shade(colour, 0.7) if pressed else colour
    c = Canvas(w, h)
    r = min(w, h) // 4
    c.fill_rect(r, 0, w - 2 * r, h, _shade(base, 1.25))
    c.fill_rect(0, r, w, h - 2 * r, _shade(base, 1.25))
    for cx, cy in ((r, r), (w - r, r), (r, h - r), (w - r, h - r)):
        c.fill_circle(cx, cy, r, _shade(base, 1.25))
    inner = 3
    c.fill_rect(r, inner, w - 2 * r, h - 2 * inner, base)
    c.fill_rect(inner, r, w - 2 * inner, h - 2 * r, base)
    for cx, cy in ((r, r), (w - r, r), (r, h - r), (w - r, h - r)):
        c.fill_circle(cx, cy, r - inner, base)
    if label:
        scale = max(1, min(4, (h - 12) // FONT_H, (w - 12) // max(1, text_size(label)[0])))
        tw, th = text_size(label, scale)
        draw_text(c, (w - tw) // 2, (h - th) // 2 + (2 if pressed else 0), label, text_colour, scale)
    return c


def panel(w, h, colour, label=None, text_colour=WHITE, border=WHITE):
    c = Canvas(w, h, colour)
    c.outline_rect(0, 0, w, h, border, max(2, min(w, h) // 40))
    if label:
        scale = max(1, min((h - 8) // (FONT_H + 2), (w - 8) // max(1, text_size(label)[0])))
        tw, th = text_size(label, scale)
        draw_text(c, (w - tw) // 2, (h - th) // 2, label, text_colour, scale)
    return c


def title_background(w=640, h=960):
    c = Canvas(w, h)
    for y in range(h):
        k = y / (h - 1)
        row = tuple(int(SKY[i] + (SKY_LOW[i] - SKY[i]) * k) for i in range(3))
        c.fill_rect(0, y, w, 1, row)
    # Snowy hills along the bottom and a few fixed flakes.
    c.fill_ellipse(-160, h - 260, 560, 420, SNOW)
    c.fill_ellipse(260, h - 220, 560, 380, (236, 244, 255))
    state = 7
    for _ in range(60):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        x = state % w
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        y = state % (h - 300)
        c.fill_circle(x, y, 2 + state % 3, SNOW)
    return c


def emblem(w=480, h=260):
    c = Canvas(w, h)
    c.fill_ellipse(0, 0, w, h, NAVY)
    c.fill_ellipse(8, 8, w - 16, h - 16, (48, 88, 176))
    # A snowman between the two words.
    c.fill_circle(w // 2, h // 2 + 30, 46, SNOW)
    c.fill_circle(w // 2, h // 2 - 40, 32, SNOW)
    c.fill_rect(w // 2 - 12, h // 2 - 46, 6, 6, DARK)
    c.fill_rect(w // 2 + 6, h // 2 - 46, 6, 6, DARK)
    c.fill_rect(w // 2 - 4, h // 2 - 36, 8, 6, ORANGE)
    tw, th = text_size("TANDREL", 5)
    draw_text(c, (w - tw) // 2, 18, "TANDREL", GOLD, 5)
    tw, th = text_size("SNOW", 4)
    draw_text(c, (w - tw) // 2, h - th - 22, "SNOW", WHITE, 4)
    return c


def ui_pictures():
    """Every interface picture the scenes and the play field load, by path."""
    pics = {}

    def add(path, canvas):
        pics["Ui/" + path] = canvas

    # Logo, title, help, store.
    logo = Canvas(400, 200)
    logo.fill_ellipse(0, 0, 400, 200, NAVY)
    tw, _ = text_size("KELO", 8)
    draw_text(logo, (400 - tw) // 2, 72, "KELO", WHITE, 8)
    add("ui_title_kelo.png", logo)
    add("ui_title_full_bg.png", title_background())
    add("ui_title_emblem.png", emblem())
    for name, label in (("new", "NEW GAME"), ("continue", "CONTINUE"), ("help", "HELP"), ("get", "GET COINS")):
        add("ui_title_btn_%s_1.png" % name, button(300, 64, label, (32, 96, 200)))
        add("ui_title_btn_%s_2.png" % name, button(300, 64, label, (32, 96, 200), pressed=True))
    add("btn/ui_title_btn_sound_01.png", button(110, 56, "SOUND", (40, 160, 80)))
    add("btn/ui_title_btn_sound_02.png", button(110, 56, "MUTE", GREY))
    coin = Canvas(56, 56)
    coin.fill_circle(28, 28, 27, GOLD)
    coin.fill_circle(28, 28, 20, _shade(GOLD, 0.8))
    add("ui_title_coin.png", coin)
    add("ui_title_coinx.png", glyph_strip("X", 24, 26, WHITE))
    add("ui_title_coinnum.png", glyph_strip("0123456789", 18, 26, WHITE))
    add("ui_title_help.png", panel(560, 640, (24, 40, 96), "HELP"))
    add("ui_title_get.png", panel(630, 90, NAVY, "GET COINS", GOLD))
    for pack in (20, 60, 150, 400):
        add("btn/ui_title_btn_%d_1.png" % pack, button(264, 120, "%d COINS" % pack, (200, 120, 24)))
        add("btn/ui_title_btn_%d_2.png" % pack, button(264, 120, "%d COINS" % pack, (200, 120, 24), pressed=True))
    add("btn/ui_title_btn_back.png", button(100, 60, "BACK", (160, 40, 40)))

    # Play field: ending, status, result, banners, game over.
    add("game/stg21_bg.png", Canvas(672, 672, SKY))
    add("game/stg21_medal.png", button(120, 120, "", GOLD))
    sun = Canvas(316, 316)
    sun.fill_circle(158, 158, 150, ORANGE)
    add("game/stg21_sun.png", sun)
    add("game/stg21_img.png", panel(672, 218, (236, 244, 255), "", border=SNOW))
    add("game/stg21_thank.png", panel(480, 120, NAVY, "THANK YOU", GOLD))
    add("ui_game_1p.png", glyph_strip("1P", 28, 28, GOLD))
    add("ui_game_cha.png", button(40, 40, "", SNOW))
    for letter in "snow":
        add("ui_game_def_%s.png" % letter, panel(44, 44, GREY, letter.upper()))
        add("ui_game_bl_%s.png" % letter, panel(44, 44, (48, 120, 240), letter.upper()))
    add("ui_game_clear_bg.png", panel(290, 200, NAVY, "CLEAR", GOLD))
    add("ui_game_clear_all.png", panel(200, 40, (200, 40, 40), "ONE KILL"))
    for i, colour in enumerate((GREY, _shade(GOLD, 0.7), GOLD)):
        star = Canvas(44, 44)
        star.fill_circle(22, 22, 20, colour)
        add("ui_game_clear_star_%02d.png" % (i + 1), star)
    add("ui_game_clear_num.png", glyph_strip("0123456789", 18, 26, GOLD))
    add("ui_game_start.png", panel(168, 60, (40, 160, 80), "START"))
    add("ui_game_con.png", panel(392, 60, NAVY, "CONGRATULATIONS"))
    add("ui_game_let.png", panel(204, 50, NAVY, "LETS GO"))
    for name, label in (("stg2", "WORLD 2"), ("stg3", "WORLD 3"), ("stg4", "WORLD 4"), ("final", "FINAL")):
        add("ui_game_%s.png" % name, panel(244, 70, (48, 88, 176), label, GOLD))
    for i in range(13):
        add("ui_gameover01_%02d.png" % (i + 1), panel(400, 90, _shade((200, 40, 40), 0.5 + i / 26.0), "GAME OVER"))
    for i in range(2):
        add("ui_gameover02_%02d.png" % (i + 1), panel(300, 60, DARK if i else (200, 40, 40), "SEE YOU"))
    add("num/ui_game_num_sco.png", glyph_strip("-./0123456789", 18, 28, WHITE))
    add("num/ui_game_num_stg.png", glyph_strip("-./0123456789", 22, 28, WHITE))

    # Continue countdown, button bar, pause menu.
    add("ui_counter.png", panel(260, 200, NAVY, ""))
    add("ui_counternum.png", glyph_strip("0123456789", 78, 100, GOLD))
    add("ui_coutinue.png", panel(360, 70, NAVY, "CONTINUE", GOLD))
    add("ui_counter_coin.png", coin)
    for name, label, colour in (("yes", "YES", (40, 160, 80)), ("no", "NO", (160, 40, 40))):
        add("ui_counter_btn_%s_01.png" % name, button(120, 64, label, colour))
        add("ui_counter_btn_%s_02.png" % name, button(120, 64, label, colour, pressed=True))
    add("btn/ui_game_btn_pause.png", button(44, 44, "II", GREY))
    add("btn/ui_game_btn_display_a.png", button(44, 44, "P", GREY))
    add("btn/ui_game_btn_display_b.png", button(44, 44, "L", GREY))
    add("btn/ui_game_btn_contop.png", button(120, 44, "KEYS", GREY))
    add("btn/ui_game_conhelp.png", panel(560, 420, NAVY, "CONTROLS"))
    add("btn/ui_game_pause.png", panel(300, 80, NAVY, "PAUSE", GOLD))
    add("btn/ui_game_btn_resume.png", button(240, 80, "RESUME", (40, 160, 80)))
    add("btn/ui_game_btn_menu.png", button(160, 80, "MENU", (32, 96, 200)))
    add("btn/ui_game_btn_sound_01.png", button(160, 80, "SOUND", (40, 160, 80)))
    add("btn/ui_game_btn_sound_02.png", button(160, 80, "MUTE", GREY))

    # Stage selection: the loading scene caches all of these.
    for name in STAGE_PICTURES:
        if name.startswith("Ui/btn/"):
            label = name[len("Ui/btn/ui_sc_btn_"):-len(".png")].upper().replace("_", " ")
            switch = "_stg_" not in name and not name.endswith("_01.png")
            pics[name] = button(120, 96, label, (32, 96, 200), pressed=switch)
        elif "_unha_" in name:
            dot = Canvas(20, 20)
            dot.fill_circle(10, 10, 8, WHITE if name.endswith("_02.png") else GREY)
            pics[name] = dot
        elif "_bg" in name:
            pics[name] = panel(640, 960 if name.endswith("_bg.png") else 320, _shade(SKY, 0.8), "")
        else:
            label = name[len("Ui/stage/ui_"):-len(".png")].upper().replace("_", " ")
            pics[name] = panel(120, 60, NAVY, label)
    return pics


STAGE_PICTURES = (
    ["Ui/stage/ui_map_bg.png", "Ui/stage/ui_sc_had_bg.png"]
    + ["Ui/stage/ui_sc_had_st%02d_bg01.png" % w for w in range(1, 6)]
    + ["Ui/stage/ui_sc_had_stg%s_clo.png" % w for w in ("00", "02", "03")]
    + ["Ui/stage/ui_sc_had_stg04_%02d.png" % i for i in range(1, 4)] + ["Ui/stage/ui_sc_had_stg04_clo.png"]
    + ["Ui/stage/ui_sc_had_stg05_bobl_%02d.png" % i for i in range(1, 12)] + ["Ui/stage/ui_sc_had_stg05_clo.png"]
    + ["Ui/stage/ui_sc_img_%s.png" % n for n in ("edge", "line", "onekill", "page01", "page02", "score", "stage")]
    + ["Ui/stage/ui_sc_img_star%02d.png" % i for i in range(1, 8)]
    + ["Ui/stage/ui_sc_img_stg1.png"] + ["Ui/stage/ui_sc_img_stg%02d.png" % w for w in range(2, 6)]
    + ["Ui/stage/ui_sc_img_unha_01.png", "Ui/stage/ui_sc_img_unha_02.png", "Ui/stage/ui_sc_ori_bg.png"]
    + ["Ui/stage/ui_sc_ori_st%02d_bg01.png" % w for w in range(1, 6)]
    + ["Ui/stage/ui_sc_ori_stg00_01.png", "Ui/stage/ui_sc_ori_stg00_02.png", "Ui/stage/ui_sc_ori_stg00_clo.png"]
    + ["Ui/stage/ui_sc_ori_stg01_%02d.png" % i for i in range(1, 4)]
    + ["Ui/stage/ui_sc_ori_stg02_%02d.png" % i for i in range(1, 5)] + ["Ui/stage/ui_sc_ori_stg02_clo.png"]
    + ["Ui/stage/ui_sc_ori_stg03_%02d.png" % i for i in range(1, 12)] + ["Ui/stage/ui_sc_ori_stg03_clo.png"]
    + ["Ui/stage/ui_sc_ori_stg04_%02d.png" % i for i in range(1, 4)] + ["Ui/stage/ui_sc_ori_stg04_clo.png"]
    + ["Ui/stage/ui_sc_ori_stg05_%02d.png" % i for i in range(1, 6)] + ["Ui/stage/ui_sc_ori_stg05_clo.png"]
    + ["Ui/stage/ui_sc_img_side_l.png", "Ui/stage/ui_sc_img_side_r.png"]
    + ["Ui/btn/ui_sc_btn_back.png", "Ui/btn/ui_sc_btn_eage_01.png", "Ui/btn/ui_sc_btn_eage_02.png"]
    + ["Ui/btn/ui_sc_btn_hard_%02d.png" % i for i in range(1, 4)]
    + ["Ui/btn/ui_sc_btn_lock.png", "Ui/btn/ui_sc_btn_normal_01.png", "Ui/btn/ui_sc_btn_normal_02.png"]
    + ["Ui/btn/ui_sc_btn_stg_%02d.png" % i for i in range(1, 11)]
)


def build_ui(out):
    for path, canvas in sorted(ui_pictures().items()):
        out.write(path, png_bytes(canvas))


# Music ids 0-7 and effect ids 0-32 by file name (16 and 17 share one file). The music is
# plain PCM under its ".mp3" name too; the players read the format from the data.
MUSIC_FILES = [
    "Sounds/bgm_main_basic_00.mp3", "Sounds/bgm_main_hard_00.mp3", "Sounds/bgm_b_s_01.mp3",
    "Sounds/bgm_b_s_02.mp3", "Sounds/bgm_b_s_03.mp3", "Sounds/bgm_b_boss_01.mp3",
    "Sounds/bgm_b_snow_01.wav", "Sounds/bgm_b_end_01.mp3",
]
EFFECT_FILES = [
    "Sounds/fx_start_play_01.wav", "Sounds/fx_boss_snow_01.wav", "Sounds/fx_boss_laser_01.wav",
    "Sounds/fx_boss_body_01.wav", "Sounds/fx_boss_mouse_01.wav", "Sounds/fx_boss_death_01.wav",
    "Sounds/fx_boss_enemy_01.wav", "Sounds/fx_boss2_snow_01.wav", "Sounds/fx_boss2_enemy_00.wav",
    "Sounds/fx_boss2_enemy_01.wav", "Sounds/fx_boss3_snow_01.wav", "Sounds/fx_boss3_death_01.wav",
    "Sounds/fx_boss3_enemy_01.wav", "Sounds/fx_boss4_death_01.wav", "Sounds/fx_boss4_enemy_01.wav",
    "Sounds/fx_boss5_enemy_01.wav", "Sounds/fx_bonus_00_01.wav", "Sounds/fx_bonus_00_01.wav",
    "Sounds/fx_stage_boss_01.wav", "Sounds/fx_gameover_00_01.wav", "Sounds/fx_gameover_00_02.wav",
    "Sounds/fx_button_00_01.wav", "Sounds/fx_appear_00_01.wav", "Sounds/fx_death_00_01.wav",
    "Sounds/fx_enemy_kill_01.wav", "Sounds/fx_item_00_01.wav", "Sounds/fx_jump_00_01.wav",
    "Sounds/fx_laser_00_01.wav", "Sounds/fx_snow_boom_01.wav", "Sounds/fx_snow_bye_01.wav",
    "Sounds/fx_snow_hit_01.wav", "Sounds/fx_snow_kick_01.wav", "Sounds/fx_stage_next_01.wav",
]


def melody(root, seconds=2.0, volume=0.3):
    """A short loop of four notes over a major triad above root."""
    notes = (1.0, 1.25, 1.5, 1.25)
    per = seconds / len(notes)
    samples = []
    for k in notes:
        samples += tone(root * k, per, volume, fade=0.01)
    return samples


def build_sounds(out):
    for i, path in enumerate(MUSIC_FILES):
        out.write(path, wav_bytes(melody(220.0 * (1.0 + i / 8.0))))
    for i, path in enumerate(EFFECT_FILES):
        if path in EFFECT_FILES[:i]:
            continue
        samples = noise(0.08, 0.3, seed=i + 1) if "boom" in path or "hit" in path else tone(330.0 + 40.0 * i, 0.12, 0.4)
        out.write(path, wav_bytes(samples))


BUILDERS = [build_engine, build_databases, build_maps, build_stage_maps, build_ui, build_sounds]


def generate(root):
    os.makedirs(root, exist_ok=True)
    out = Output(root)
    for build in BUILDERS:
        build(out)
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="content folder to create or update")
    args = parser.parse_args(argv)
    out = generate(args.out)
    print("make_content: %d written, %d unchanged in %s"
          % (len(out.written), len(out.unchanged), out.root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
