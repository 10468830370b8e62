#!/usr/bin/env python3
"""The play field's heads-up display over the stage pictures: every level's first frame
and each boss fight put together from the generated pictures where the play field places
them, and the score, lives and stage-title digits read against the pixels around them;
the stage title's band crosses no block of the maps."""

import unittest
import xml.etree.ElementTree as ET

from content_tree import Png, TreeReading

FIELD = 672
BOSS_LEVELS = (9, 19, 29, 39, 49)
# Arenas whose shelves the boss fights are built on keep a block in the title's band; the
# title still reads there, as the contrast test shows. A deliberate exception, not a miss.
TITLE_OVER_A_SHELF = (9,)
# The number labels as the play field places them (field points, y up): picture, glyph
# width, first character, anchor, position.
SCORE = ("Ui/num/ui_game_num_sco.png", 18, "-", (1, 1), (313, 656))
LIFE = ("Ui/num/ui_game_num_stg.png", 22, "-", (0, 1), (113, 657))
TITLE = ("Ui/num/ui_game_num_stg.png", 22, "-", (0.5, 0.5), (336, 336))
ONE_P = ("Ui/ui_game_1p.png", (0, 1), (5, 657))
# The thorn ceiling of the last stage: centred at (336, 722) and creeping 180 down.
THORN_AT, THORN_CREEP = (336, 722), 180


def luminance(rgb):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


# Rows of the field (from the top) where the labels lie, with a margin: the top strip of
# the score, lives and 1P mark, and the stage title's band. Only they are put together.
HUD_ROWS = list(range(0, 60)) + list(range(312, 362))


class Frame:
    """The field's pixels (RGB, y down) in HUD_ROWS as the game draws them, picture over
    picture."""

    def __init__(self):
        self.pixels = {y: [(0, 0, 0)] * FIELD for y in HUD_ROWS}

    def draw(self, png, left, top, src=(0, 0, None, None)):
        sx, sy, sw, sh = src[0], src[1], src[2] or png.width, src[3] or png.height
        for fy in HUD_ROWS:
            y = fy - top
            if not 0 <= y < sh:
                continue
            row = self.pixels[fy]
            for x in range(max(0, -left), min(sw, FIELD - left)):
                r, g, b, a = png.get(sx + x, sy + y)
                if a == 255:
                    row[left + x] = (r, g, b)
                elif a:
                    k = a / 255.0
                    row[left + x] = tuple(int(round(c * k + u * (1 - k))) for c, u in zip((r, g, b), row[left + x]))


class HudReadability(TreeReading, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.pictures = {}

    def png(self, name):
        if name not in self.pictures:
            self.pictures[name] = Png.load(self.path(name))
        return self.pictures[name]

    def label(self, frame, placing, text):
        """Draws a number label; returns the pixels of its glyphs' own colour (the fill)."""
        name, glyph_w, first, (ax, ay), (x, y) = placing
        strip = self.png(name)
        left = int(round(x - ax * glyph_w * len(text)))
        top = FIELD - int(round(y + (1 - ay) * strip.height))
        fill = set()
        for i, ch in enumerate(text):
            index = ord(ch) - ord(first)
            if ch == " " or not 0 <= index < strip.width // glyph_w:
                continue
            src = (index * glyph_w, 0, glyph_w, strip.height)
            frame.draw(strip, left + i * glyph_w, top, src)
            fill |= self.fill_pixels(strip, src, left + i * glyph_w, top)
        return fill

    def picture(self, frame, placing):
        name, (ax, ay), (x, y) = placing
        png = self.png(name)
        left, top = int(round(x - ax * png.width)), FIELD - int(round(y + (1 - ay) * png.height))
        frame.draw(png, left, top)
        return self.fill_pixels(png, (0, 0, png.width, png.height), left, top)

    @staticmethod
    def fill_pixels(png, src, left, top):
        # The glyphs' colour: the lightest drawn colour of the picture part.
        sx, sy, sw, sh = src
        drawn = {(x, y): png.get(sx + x, sy + y) for y in range(sh) for x in range(sw)
                 if png.get(sx + x, sy + y)[3] == 255}
        if not drawn:
            return set()
        light = max(set(drawn.values()), key=luminance)
        return {(left + x, top + y) for (x, y), c in drawn.items() if c == light}

    def worst_contrast(self, frame, fill):
        """The least contrast between a glyph pixel and a pixel next to the glyphs."""
        around = {(x + dx, y + dy) for x, y in fill for dx in (-1, 0, 1) for dy in (-1, 0, 1)} - fill
        around = {(x, y) for x, y in around if 0 <= x < FIELD and y in frame.pixels}
        glyph_colours = {frame.pixels[y][x] for x, y in fill}
        near_colours = {frame.pixels[y][x] for x, y in around}
        return min(contrast(g, n) for g in glyph_colours for n in near_colours)

    def stage_frame(self, level, colour=False):
        world, stage = level // 10 + 1, level % 10 + 1
        png = self.png("TileMaps/%d_%d%s.png" % (world, stage, "_c" if colour else ""))
        frame = Frame()
        frame.draw(png, 0, FIELD - png.height)  # anchored at the field's bottom-left
        return frame

    def thorn(self, frame, n, creep):
        frames, atlas = self.sheet_frames("fx_50_thorn")
        x, y, w, h = frames["fx_50_thorn_%02d.png" % (n + 1)]
        cx, cy = THORN_AT[0], THORN_AT[1] - creep
        frame.draw(atlas, cx - w // 2, FIELD - (cy + h // 2), (x, y, w, h))

    def check_hud(self, frame, level, what):
        title = "%d - %d" % (level // 10 + 1, level % 10 + 1)
        for name, fill in (("score", self.label(frame, SCORE, "9876543")), ("lives", self.label(frame, LIFE, "2")),
                           ("1P", self.picture(frame, ONE_P)), ("stage title", self.label(frame, TITLE, title))):
            with self.subTest(level=level, frame=what, label=name):
                self.assertTrue(fill)
                self.assertGreaterEqual(self.worst_contrast(frame, fill), 4.5)

    def test_every_first_frame_reads(self):
        for level in range(50):
            self.check_hud(self.stage_frame(level), level, "first frame")

    def test_each_boss_fight_reads(self):
        # Once a fight begins the flash leaves the arena's colour picture shown; on the last
        # stage the thorn ceiling creeps down over the score.
        for level in BOSS_LEVELS:
            self.check_hud(self.stage_frame(level, colour=True), level, "fight")
        for n in (0, 1):
            for creep in range(0, THORN_CREEP + 1, 30):
                frame = self.stage_frame(49, colour=n == 1)
                self.thorn(frame, n, creep)
                self.check_hud(frame, 49, "thorns %d down, frame %d" % (creep, n + 1))

    def test_the_stage_title_band_crosses_no_block(self):
        # The title's cells at its widest ("5 - 10") span x 270-402 and rows 322-350 from the
        # field's top; no floor, platform or pillar of a map lies there.
        band = (270, 322, 402, 350)
        for level in range(50):
            if level in TITLE_OVER_A_SHELF:
                continue
            world, stage = level // 10 + 1, level % 10 + 1
            root = ET.parse(self.path("TileMaps/st%d_%d.tmx" % (world, stage))).getroot()
            for obj in root.iter("object"):
                x, y, w, h = (int(obj.get(k)) for k in ("x", "y", "width", "height"))
                with self.subTest(level=level, block=(x, y, w, h)):
                    self.assertFalse(x < band[2] and band[0] < x + w and y < band[3] and band[1] < y + h)


if __name__ == "__main__":
    unittest.main()
