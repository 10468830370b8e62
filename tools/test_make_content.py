#!/usr/bin/env python3
"""Self-check of the content generator: generates the tree once into a temp folder and
reads it back; the writers are checked on their own. (Determinism across processes is
checked apart, by test_content_determinism.py.)"""

import base64
import gzip
import io
import itertools
import math
import os
import plistlib
import re
import shutil
import struct
import sys
import tempfile
import unittest
import wave
import xml.etree.ElementTree as ET
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402
from content import audio, dbfile, font, maps, names, output, picture, sheet, xmldoc  # noqa: E402

# The tree every test reads, generated once for the module.
TREE = None


def setUpModule():
    global TREE
    TREE = tempfile.TemporaryDirectory()
    content.generate(os.path.join(TREE.name, "content"))


def tearDownModule():
    TREE.cleanup()


def tree_root():
    return os.path.join(TREE.name, "content")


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
    """Reading the module's generated tree back: paths, databases, sheets."""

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


class GeneratedTree(TreeReading, unittest.TestCase):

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

    def test_databases_parse_with_every_prefixed_key_on_all_three_difficulties(self):
        for name in ("sbdb.xml", "animationdb.xml", "effectdb.xml", "etcdb.xml", "bossdb.xml"):
            with self.subTest(database=name):
                records = self.load_database(name)
                self.assertTrue(records)
                for record_name, fields in records.items():
                    keys = {k for k, _ in fields}
                    for key in keys:
                        if key[:2] in ("n_", "e_", "h_"):
                            for prefix in ("n_", "e_", "h_"):
                                self.assertIn(prefix + key[2:], keys, record_name)
                    for key, text in fields:
                        if key[:2] in ("n_", "e_", "h_"):
                            key = key[2:]
                        if key[0] in "nf" and key[1:2].isupper():  # numeric by the key's type letter
                            float(text)

    def test_databases_hold_the_records_the_game_reads(self):
        characters = self.load_database("sbdb.xml")
        for sheet in ("chr_1up", "mob_bigno", "mob_beast", "mob_firebreath", "mob_ninja", "mob_sumo",
                      "mob_fireball", "mob_dash", "mob_owl", "mob_snow", "mob_jack", "mob_ghost",
                      "mob_gud10", "mob_gud20", "mob_gud30", "mob_gud40", "mob_gud40fire", "mob_gud50"):
            with self.subTest(character=sheet):
                keys = {k for k, _ in characters[sheet]}
                self.assertTrue({"n_nHP", "e_nMvSpd", "h_nSwRcv", "nSlope", "sDeadSound"} <= keys)
        # Every character sheet has its frame delays, and so does the princesses' sheet,
        # which has no character record.
        self.assertEqual(set(self.load_database("animationdb.xml")), set(characters) | {"chr#_prin"})

        trajectories = self.load_database("etcdb.xml")
        self.assertEqual(len(trajectories), 52)
        for name in ("snowbulletdef", "surikenbullet", "sumofirebullet_04", "owl_03", "boss10_06",
                     "boss40_01", "boss50_12", "dying01_01", "dying03_01"):
            self.assertIn(name, trajectories)
        for name in ("firebulletfront", "firebulletdown", "surikenbullet"):
            self.assertIn("n_fPower", dict(trajectories[name]), name)

        for name in ("sbdb.xml", "effectdb.xml"):
            for record_name, fields in self.load_database(name).items():
                for key, text in fields:
                    if key.startswith("s") and key.endswith("Sound"):
                        self.assertTrue(os.path.isfile(self.path(text)), "%s/%s: %s" % (record_name, key, text))

        bosses = self.load_database("bossdb.xml")
        for i in range(1, 6):
            self.assertIn("h_nHP", dict(bosses["boss%d0" % i]))
        for i in range(1, 11):
            pattern = dict(bosses["boss10_pattern%02d" % i])
            count = sum(("pX%02d" % n) in pattern for n in (1, 2, 3))
            self.assertGreaterEqual(count, 1)
            for n in range(1, count + 1):
                self.assertTrue({"pY%02d" % n, "floor%02d" % n, "type%02d" % n} <= set(pattern))


class WhatThePartsRead(TreeReading, unittest.TestCase):
    """Content the game's objects ask for by name: every picture a kind's state table shows,
    the score pictures, and flights that do what the movers expect of them."""

    # Sprite types each kind's sheet must carry: what its state-to-picture table and its
    # hooks show (dying and dead pictures included).
    SHOWN = {
        "chr_1up": [1, 4, 5, 6, 7, 8, 17, 22, 23, 28, 32, 33, 34, 36, 37, 38, 39, 40, 41, 42, 43, 52],
        "mob_bigno": [1, 4, 8, 17, 22, 23, 29, 32, 33, 34, 35, 43, 52],
        "mob_beast": [1, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 17, 20, 21, 22, 32, 33, 34, 35, 43, 52],
        "mob_dash": [1, 4, 8, 17, 22, 23, 29, 30, 31, 32, 33, 34, 43, 52],
        "mob_fireball": [1, 4, 6, 8, 9, 10, 11, 12, 14, 15, 17, 22, 23, 32, 33, 34, 38, 42, 43, 52],
        "mob_firebreath": [1, 4, 8, 17, 22, 23, 24, 32, 33, 34, 35, 43, 52],
        "mob_ghost": [1, 2, 3, 8, 22],
        "mob_jack": [1, 2, 3, 8, 22, 23],
        "mob_ninja": [1, 4, 8, 17, 22, 23, 25, 26, 27, 32, 33, 34, 43, 52],
        "mob_owl": [1, 4, 6, 8, 17, 22, 28, 29, 32, 33, 34, 38, 43],
        "mob_snow": [1, 3, 4, 8, 17, 22, 42, 44, 46, 48, 50],
        "mob_sumo": [1, 4, 22, 23],
        "mob_gud10": [1, 2, 4, 43, 52],
        "mob_gud20": [1, 2, 4, 5, 8, 18, 19, 29, 32, 33, 43],
        "mob_gud30": [1, 2, 4, 43, 52],
        "mob_gud40": [1, 4, 6, 8, 14, 17, 20, 22, 28, 29, 32, 35, 38, 42, 43, 52],
        "mob_gud40fire": [1, 2, 4, 8, 17, 29, 43],
        "mob_gud50": [1, 2, 4, 43, 52],
    }
    # Effect-sheet types the shots, snowballs and effects show.
    EFFECTS_SHOWN = [93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                     121, 122, 123, 124, 125]
    # The score pictures "Ui/num/ui_game_point_<name>.png" by the points they show.
    POINT_PICTURES = dict([("item_%d" % n, n) for n in (100, 200, 300, 400, 600, 800, 1000, 1200, 1500, 2000)]
                          + [("money_10000", 10000), ("money_20000", 20000)]
                          + [("kill_%d" % n, n) for n in (500, 1000, 2000, 3000, 4000, 6000, 8000)])

    def types_of(self, base, frames):
        """Sprite type -> frame count, from the frame names' words (frames named
        <base>_<motion>[_<variant>]_<NN>.png)."""
        words_to_type = {words: t for t, words in names.MOTION_WORDS.items()}
        counts = {}
        for name in frames:
            words = name[len(base) + 1:-len(".png")].split("_")[:-1]
            key = (words[0], words[1] if len(words) > 1 else None)
            self.assertIn(key, words_to_type, name)
            counts[words_to_type[key]] = counts.get(words_to_type[key], 0) + 1
        return counts

    def test_every_kind_sheet_has_each_picture_its_state_table_shows(self):
        characters = set(self.load_database("sbdb.xml"))
        self.assertEqual(set(self.SHOWN), characters)
        for base, shown in sorted(self.SHOWN.items()):
            with self.subTest(sheet=base):
                counts = self.types_of(base, self.sheet_frames(base)[0])
                self.assertEqual([t for t in shown if t not in counts], [])

    def test_the_players_jump_up_picture_lasts_the_rise(self):
        # The game sets its frame delay to a fifth of the rise.
        counts = self.types_of("chr_1up", self.sheet_frames("chr_1up")[0])
        self.assertEqual(counts[8], 5)

    def test_both_effect_sheets_carry_every_shot_and_effect_picture(self):
        for sheet, suffix in (("fx_01", ""), ("fx_02", "_b")):
            frames = self.sheet_frames(sheet)[0]
            for t in self.EFFECTS_SHOWN:
                with self.subTest(sheet=sheet, type=t):
                    self.assertIn(names.effect_frame_name(t, 1)[:-len(".png")] + suffix + ".png", frames)

    def test_each_score_picture_shows_its_number(self):
        seen = {}
        for name, points in sorted(self.POINT_PICTURES.items()):
            with self.subTest(picture=name):
                png = Png.load(self.path("Ui/num/ui_game_point_%s.png" % name))
                # Digits are runs of columns holding the number's colour, apart from one another
                # (an outline round them may join them up in its own colour).
                colours = {png.get(x, y) for y in range(png.height) for x in range(png.width)} - {CLEAR}
                runs = {}
                for colour in colours:
                    columns = [any(png.get(x, y) == colour for y in range(png.height)) for x in range(png.width)]
                    runs[colour] = sum(1 for x, ink in enumerate(columns) if ink and (x == 0 or not columns[x - 1]))
                self.assertEqual(max(runs.values()), len(str(points)))
                seen[png.pixels] = name
        self.assertEqual(len(seen), len(self.POINT_PICTURES), "two score pictures look the same")

    def ink(self, png):
        return {(x, y) for y in range(png.height) for x in range(png.width) if png.get(x, y)[3]}

    def test_control_pictures_fit_the_layout(self):
        # A button's touch radius is half its width: 76.5 for the default layout's spacing.
        for name in ("a_1", "a_2", "b_1", "b_2"):
            png = Png.load(self.path("Images/ui_control_btn_%s.png" % name))
            self.assertEqual((png.width, png.height), (153, 153), name)
        pad = Png.load(self.path("Images/ui_control_idle.png"))
        self.assertEqual((pad.width, pad.height), (244, 244))
        # Each arrow lies on its own side of the pad's centre, and lit differs from unlit.
        sides = {"r": lambda x, y: x > 122, "l": lambda x, y: x < 122,
                 "u": lambda x, y: y < 122, "d": lambda x, y: y > 122}
        for direction, side in sides.items():
            with self.subTest(arrow=direction):
                unlit, lit = (Png.load(self.path("Images/ui_control_btn_%s_%02d.png" % (direction, k)))
                              for k in (1, 2))
                self.assertEqual((unlit.width, unlit.height), (244, 244))
                points = self.ink(lit)
                self.assertTrue(points and all(side(x, y) for x, y in points))
                self.assertEqual(points, self.ink(unlit))
                self.assertNotEqual(lit.pixels, unlit.pixels)

    def test_frames_of_the_result_and_game_over_can_be_told_apart(self):
        for pattern, count in (("Ui/ui_game_clear_star_%02d.png", 3), ("Ui/ui_gameover01_%02d.png", 13),
                               ("Ui/ui_gameover02_%02d.png", 2)):
            frames = {Png.load(self.path(pattern % (i + 1))).pixels for i in range(count)}
            self.assertEqual(len(frames), count, pattern)

    def test_control_settings_pictures_fit_their_page(self):
        # The edit rows sit 150 points apart; the main page's lower pair 200 apart.
        for name, width_limit in (("back", 150), ("defa", 150), ("save", 150), ("size", 200), ("opa", 200),
                                  ("resume_02", 200)):
            png = Png.load(self.path("Ui/btn/ui_game_btn_%s.png" % name))
            self.assertLess(png.width, width_limit, name)
        track = Png.load(self.path("Ui/btn/ui_game_bar_def.png"))
        thumb = Png.load(self.path("Ui/btn/ui_game_cursor.png"))
        self.assertLess(track.height, 60)  # two landscape opacity rows are 60 apart
        self.assertGreater(thumb.height, track.height)
        for name in ("custo", "size", "ab", "move"):
            self.assertTrue(os.path.exists(self.path("Ui/btn/ui_game_%s.png" % name)), name)

    @staticmethod
    def flight_heights(record, facing_left, seconds=2.0, dt=1.0 / 60):
        """Heights above its start of a death flight, frame by frame, by the flight rule:
        y = -(P sin(a) t + G t^2 / 2), the angle mirrored for a left facing."""
        power, angle, gravity = (float(record[k]) for k in ("fPower", "fAngle", "fYResi1"))
        if facing_left:
            m = math.fmod(int(angle), 90)
            angle = angle - 2 * m
            if angle < 0:
                angle += 180
        a = angle * math.pi / 180
        return [-(power * math.sin(a) * t + gravity * t * t / 2)
                for t in (k * dt for k in range(1, int(seconds / dt)))]

    def test_death_flights_rise_past_the_end_of_tile_pass_through(self):
        # A knocked-out enemy passes through tiles until it is 96 above where it was struck.
        flights = {name: dict(fields) for name, fields in self.load_database("etcdb.xml").items()}
        for name in ["dying01_%02d" % i for i in (1, 2, 3)] + ["dying02_%02d" % i for i in (1, 2, 3, 4)]:
            for left in (False, True):
                with self.subTest(flight=name, left=left):
                    self.assertGreaterEqual(max(self.flight_heights(flights[name], left)), 100)
        for left in (False, True):
            # Relaunched down off the ceiling: rising would meet the ceiling again at once.
            self.assertLess(max(self.flight_heights(flights["dying03_01"], left)), 0)


class Rewriting(unittest.TestCase):
    def test_rerun_rewrites_only_changed_files(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = os.path.join(tmp, "content")
            shutil.copytree(tree_root(), root)
            rels = sorted(tree_files(root))
            old = 1_000_000_000
            for rel in rels:
                os.utime(os.path.join(root, rel), (old, old))
            damaged = "engine/test_sheet.plist"
            with open(os.path.join(root, damaged), "wb") as f:
                f.write(b"junk")
            os.utime(os.path.join(root, damaged), (old, old))

            again = content.generate(root)
            self.assertEqual(again.written, [damaged])
            self.assertEqual(sorted(again.written + again.unchanged), rels)
            for rel in rels:
                mtime = os.stat(os.path.join(root, rel)).st_mtime
                self.assertEqual(mtime != old, rel == damaged, rel)
            with open(os.path.join(root, damaged), "rb") as f:
                self.assertIn(b"<plist", f.read())
            self.assertFalse([n for n in os.listdir(os.path.join(root, "engine"))
                              if n.endswith(".tmp")])


class Writers(unittest.TestCase):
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

    def test_xml_writer_output_parses_with_escapes_and_order(self):
        x = xmldoc.XmlWriter()
        with x.element("KElo"):
            with x.element("Data", [("b", "2"), ("a", 'q"<&>')]):
                x.leaf("desc_", "chr_1up & <friends>")
                x.leaf("empty")
                x.leaf("n", 3, {"k": 1})
        data = x.bytes()
        root = ET.fromstring(data)
        record = root.find("Data")
        self.assertEqual(root.tag, "KElo")
        self.assertEqual(list(record.attrib.items()), [("b", "2"), ("a", 'q"<&>')])
        self.assertEqual([c.tag for c in record], ["desc_", "empty", "n"])
        self.assertEqual(record.find("desc_").text, "chr_1up & <friends>")
        self.assertIsNone(record.find("empty").text)
        self.assertEqual((record.find("n").text, record.find("n").get("k")), ("3", "1"))
        self.assertLess(data.index(b'b="2"'), data.index(b"a="))

        open_one = xmldoc.XmlWriter()
        open_one.start("KElo")
        with self.assertRaises(ValueError):
            open_one.bytes()

    def test_database_writer_spreads_tiered_values_and_skips_empty_ones(self):
        data = dbfile.database_bytes([
            ("r1", {"nHP": dbfile.Tiered(3, 2, 4), "sSound": "", "fDly": 0.25, "nSlope": 40}),
            ("r2", {"fPower": dbfile.tiered(100.0), "nJump": dbfile.same(7)}),
        ])
        root = ET.fromstring(data)
        got = [[(c.tag, c.text) for c in d] for d in root]
        self.assertEqual(got, [
            [("desc_", "r1"), ("n_nHP", "3"), ("e_nHP", "2"), ("h_nHP", "4"), ("fDly", "0.25"), ("nSlope", "40")],
            [("desc_", "r2"), ("n_fPower", "100"), ("e_fPower", "85"), ("h_fPower", "120"),
             ("n_nJump", "7"), ("e_nJump", "7"), ("h_nJump", "7")],
        ])
        with self.assertRaises(ValueError):
            dbfile.database_bytes([("a", {}), ("a", {})])
        with self.assertRaises(TypeError):
            dbfile.database_bytes([("a", {"bFlag": True})])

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

    def test_drawing_clips_at_the_edges_without_wrapping(self):
        ink = (1, 1, 1)
        patch = picture.Canvas(3, 3, ink)
        cases = [
            ("rect past the right edge", lambda c: c.fill_rect(2, 0, 10, 1, ink),
             ["..##", "....", "...."]),
            ("rect past left and bottom", lambda c: c.fill_rect(-5, 1, 6, 5, ink),
             ["....", "#...", "#..."]),
            ("blit past top and right", lambda c: c.blit(patch, 3, -2),
             ["...#", "....", "...."]),
            ("blit past left and bottom", lambda c: c.blit(patch, -2, 1),
             ["....", "#...", "#..."]),
            ("ellipse past top-left", lambda c: c.fill_ellipse(-3, -3, 6, 6, ink),
             ["###.", "###.", "##.."]),
            ("ellipse past the right edge", lambda c: c.fill_ellipse(2, 0, 6, 3, ink),
             ["...#", "..##", "...#"]),
            ("outline wholly outside", lambda c: c.outline_rect(-10, -10, 2, 2, ink),
             ["....", "....", "...."]),
        ]
        for label, draw, rows in cases:
            with self.subTest(case=label):
                c = picture.Canvas(4, 3)
                draw(c)
                got = ["".join("#" if c.get(x, y)[3] else "." for x in range(4)) for y in range(3)]
                self.assertEqual(got, rows)

    def test_ellipse_is_symmetric_and_fills_its_box(self):
        for w, h in [(20, 20), (7, 5), (1, 1), (16, 4)]:
            with self.subTest(size=(w, h)):
                c = picture.Canvas(w, h)
                c.fill_ellipse(0, 0, w, h, (1, 2, 3))
                ink = {(x, y) for y in range(h) for x in range(w) if c.get(x, y)[3]}
                self.assertEqual(ink, {(w - 1 - x, y) for x, y in ink})
                self.assertEqual(ink, {(x, h - 1 - y) for x, y in ink})
                self.assertEqual({x for x, _ in ink}, set(range(w)))
                self.assertEqual({y for _, y in ink}, set(range(h)))
                if w > 2 and h > 2:
                    self.assertNotIn((0, 0), ink)

    def test_text_size_matches_what_is_drawn(self):
        for text, scale, spacing in [("0", 3, 1), ("AB 19", 1, 1), ("WXYZ", 2, 2)]:
            with self.subTest(text=text):
                w, h = font.text_size(text, scale, spacing)
                c = picture.Canvas(w + 4, h + 4)
                font.draw_text(c, 2, 2, text, (9, 9, 9), scale, spacing)
                ink = [(x, y) for y in range(c.height) for x in range(c.width) if c.get(x, y)[3]]
                self.assertEqual(min(x for x, _ in ink), 2)
                self.assertEqual(max(x for x, _ in ink), w + 1)
                self.assertEqual((min(y for _, y in ink), max(y for _, y in ink)), (2, h + 1))
        with self.assertRaises(KeyError):
            font.draw_text(picture.Canvas(10, 10), 0, 0, "#", (1, 1, 1))

    def test_wav_clips_and_noise_repeats(self):
        data = audio.wav_bytes([2.0, -2.0, 0.5, 0.0])
        with wave.open(io.BytesIO(data), "rb") as w:
            self.assertEqual(struct.unpack("<4h", w.readframes(4)), (32767, -32767, 16384, 0))
        a, b = audio.noise(0.05, seed=3), audio.noise(0.05, seed=4)
        self.assertEqual(a, audio.noise(0.05, seed=3))
        self.assertNotEqual(a, b)
        self.assertTrue(all(-0.5 <= s <= 0.5 for s in a))

    def test_output_paths_stay_inside_the_tree(self):
        out = output.Output(tempfile.gettempdir())
        for bad in ["../x.png", "/abs.png", "a//b.png", "a/./b.png", "a/../../b.png", ""]:
            with self.subTest(path=bad):
                with self.assertRaises(ValueError):
                    out.path(bad)


class StageMapTestContent(unittest.TestCase):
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


class GameSheetHelpers(unittest.TestCase):
    def test_frame_names_are_composed_of_the_words_the_game_reads(self):
        for got, want in [(names.motion_frame_name("mob_bigno", 4, 2), "mob_bigno_mov_def_02.png"),
                          (names.motion_frame_name("chr#_prin", 55, 1), "chr#_prin_end01_01.png"),
                          (names.effect_frame_name(124, 3), "fx_bullet_boom_fire01_03.png"),
                          (names.effect_frame_name(93, 1), "fx_snow_def_01.png"),
                          (names.item_frame_name(147, 2), "itm_p10000_02.png"),
                          (names.boss_frame_name(61, 1), "bos_10_center_01.png"),
                          (names.boss_frame_name(73, 3), "bos_10_out_hit_03.png")]:
            self.assertEqual(got, want)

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

    def test_triangles_fill_between_their_corners(self):
        c = picture.Canvas(10, 10)
        picture.fill_triangle(c, (0, 0), (10, 0), (0, 10), (255, 255, 255))
        self.assertEqual(c.get(1, 1)[3], 255)
        self.assertEqual(c.get(8, 0)[3], 255)
        self.assertEqual(c.get(8, 8)[3], 0)
        self.assertEqual(c.get(0, 9)[3], 255)


class MenuPictures(TreeReading, unittest.TestCase):
    """The menus' pictures at the sizes their placement implies, each state told apart."""

    def load(self, rel):
        return Png.load(self.path(rel))

    def test_the_seven_ratings_light_ever_more_star(self):
        lit = []
        for f in range(1, 8):
            png = self.load("Ui/stage/ui_sc_img_star%02d.png" % f)
            lit.append(sum(1 for y in range(png.height) for x in range(png.width)
                           if png.get(x, y) == OPAQUE((250, 200, 40))))
        self.assertEqual(lit[0], 0)
        self.assertEqual(lit, sorted(set(lit)), "each half star adds light")

    def test_pages_and_edge_cover_the_screen_and_leave_its_middle_open(self):
        for rel in ("Ui/stage/ui_sc_img_unha_01.png", "Ui/stage/ui_sc_img_unha_02.png",
                    "Ui/stage/ui_sc_img_edge.png", "Ui/stage/ui_map_bg.png"):
            png = self.load(rel)
            self.assertEqual((png.width, png.height), (640, 960), rel)
        edge = self.load("Ui/stage/ui_sc_img_edge.png")
        self.assertEqual(edge.get(320, 480), CLEAR)
        self.assertEqual(edge.get(0, 0)[3], 255)
        page = self.load("Ui/stage/ui_sc_img_unha_01.png")
        self.assertLess(page.get(320, 480)[3], 255, "the map shows through a page")
        self.assertEqual(page.get(4, 480), CLEAR, "the edge shows beside a page")

    def test_every_state_has_its_own_picture(self):
        groups = [
            ["Ui/stage/ui_sc_ori_clear.png", "Ui/stage/ui_sc_had_clear.png"],
            ["Ui/stage/ui_sc_ori_prin_01.png", "Ui/stage/ui_sc_ori_prin_02.png"],
            ["Ui/stage/ui_sc_ori_bg.png", "Ui/stage/ui_sc_had_bg.png"],
            ["Ui/btn/ui_sc_btn_eage_01.png", "Ui/btn/ui_sc_btn_eage_02.png", "Ui/btn/ui_sc_btn_hard_03.png"],
            ["Ui/btn/ui_sc_btn_hard_01.png", "Ui/btn/ui_sc_btn_hard_02.png"],
            ["Ui/btn/ui_sc_btn_stg_%02d.png" % k for k in range(1, 11)] + ["Ui/btn/ui_sc_btn_lock.png"],
            ["Ui/btn/ui_title_btn_%d_1.png" % n for n in (20, 60, 150, 400)],
            ["Ui/stage/ui_sc_img_page01.png", "Ui/stage/ui_sc_img_page02.png"],
            ["Ui/stage/ui_sc_ori_stg%02d_clo.png" % w for w in (0, 2, 3, 4, 5)]
            + ["Ui/stage/ui_sc_had_stg%02d_clo.png" % w for w in (0, 2, 3, 4, 5)],
        ]
        for group in groups:
            with self.subTest(first=group[0]):
                self.assertEqual(len({self.load(rel).pixels for rel in group}), len(group))

    def test_level_buttons_fit_their_page_with_room_for_the_ratings(self):
        # Buttons stand 175 apart across and 174 apart down; the stars hang 28 above a
        # button's bottom from x 42, the badge 174 above it.
        button = self.load("Ui/btn/ui_sc_btn_stg_01.png")
        lock = self.load("Ui/btn/ui_sc_btn_lock.png")
        stars = self.load("Ui/stage/ui_sc_img_star01.png")
        badge = self.load("Ui/stage/ui_sc_img_onekill.png")
        self.assertEqual((lock.width, lock.height), (button.width, button.height))
        self.assertLess(button.width, 175)
        self.assertLess(button.height, 174)
        self.assertLessEqual(42 + stars.width, button.width)
        self.assertLessEqual(badge.width, button.width)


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
                self.assertEqual((png.width, png.height), (672, 672), name)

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
                    # Below the snow cap, inside the first tile.
                    self.assertEqual(png.get(x + 20, 672 - top + 30), block, (x, top))
                # Above the highest platform the backdrop shows.
                self.assertNotEqual(png.get(300, 20), block)


if __name__ == "__main__":
    unittest.main()
